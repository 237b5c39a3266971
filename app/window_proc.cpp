#include "app/window_proc.h"

#include "engine/graphics/image_loader.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace app {
namespace {

using platform::WindowEventKind;

void CloseWindow() {
  graphics::DestroyImageLoaders();  // before the window goes
  if (platform::MainWindow* window = platform::GetMainWindow()) window->Destroy();
}

void OnClose() {
  switch (gui::GetExitDialogState()) {
    case gui::kExitDialogNone:
      if (platform::ShowMessageBox(SJ("終了してもよいですか？").View(), SJ("終了確認").View(),
                                   platform::MessageBoxButtons::YesNo) == platform::MessageBoxResult::Yes) {
        CloseWindow();
      }
      break;
    case gui::kExitDialogConfirmed:
      CloseWindow();
      break;
    default:  // the exit dialog is shown: it decides
      break;
  }
}

gui::HandlerSlot MouseSlot(WindowEventKind kind) {
  switch (kind) {
    case WindowEventKind::LeftDown:
      return gui::kMouseDownSlot;
    case WindowEventKind::LeftUp:
      return gui::kMouseUpSlot;
    case WindowEventKind::RightDown:
      return gui::kRightDownSlot;
    case WindowEventKind::RightUp:
      return gui::kRightUpSlot;
    default:
      return gui::kMouseMoveSlot;
  }
}

}  // namespace

void WindowProc::OnWindowEvent(const platform::WindowEvent& event) {
  const bool dialogShown = gui::GetExitDialogState() != gui::kExitDialogNone;
  switch (event.kind) {
    case WindowEventKind::Close:
      OnClose();
      return;
    case WindowEventKind::Terminate:  // nobody there to answer a box
      CloseWindow();
      return;
    case WindowEventKind::Wheel:
      if (!dialogShown) {
        int delta = event.wheelDelta;
        gui::CallHandler(*gui::GetActiveHandlers(), gui::kWheelSlot, *gui::GetActiveScene(), &delta);
      }
      return;
    default: {
      platform::Point point = event.point;
      if (dialogShown) {
        gui::CallHandler(*gui::GetOverlayHandlers(), MouseSlot(event.kind), *gui::GetOverlayScene(), &point);
      } else {
        gui::CallHandler(*gui::GetActiveHandlers(), MouseSlot(event.kind), *gui::GetActiveScene(), &point);
      }
      return;
    }
  }
}

}  // namespace app
