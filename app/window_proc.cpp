#include "app/window_proc.h"

#include "app/application.h"
#include "engine/graphics/image_loader.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/close_request.h"
#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace app {
namespace {

using platform::WindowEventKind;

void CloseWindow() {
  // Every end comes here: the settings first, since closing the window can
  // wait on a display that no longer answers.
  if (Application* application = GetApplication()) application->BeginEnd();
  graphics::DestroyImageLoaders();  // before the window goes
  if (platform::MainWindow* window = platform::GetMainWindow()) window->Destroy();
}

bool PlayerAgreesToClose() {
  const platform::CloseQuestionScope asking;  // the close box pressed again meanwhile asks nothing more
  return platform::ShowMessageBox(SJ("終了してもよいですか？").View(), SJ("終了確認").View(),
                                  platform::MessageBoxButtons::YesNo) == platform::MessageBoxResult::Yes;
}

void OnClose() {
  switch (gui::GetExitDialogState()) {
    case gui::ExitDialogState::kNone:
      if (PlayerAgreesToClose()) CloseWindow();
      break;
    case gui::ExitDialogState::kConfirmed:
      CloseWindow();
      break;
    default:  // the exit dialog is shown: it decides
      break;
  }
}

gui::HandlerSlot<gui::PointHandler> MouseSlot(WindowEventKind kind) {
  switch (kind) {
    case WindowEventKind::LeftDown:
      return &gui::SceneHandlerTable::mouseDown;
    case WindowEventKind::LeftUp:
      return &gui::SceneHandlerTable::mouseUp;
    case WindowEventKind::RightDown:
      return &gui::SceneHandlerTable::rightDown;
    case WindowEventKind::RightUp:
      return &gui::SceneHandlerTable::rightUp;
    default:
      return &gui::SceneHandlerTable::mouseMove;
  }
}

}  // namespace

void WindowProc::OnWindowEvent(const platform::WindowEvent& event) {
  const bool dialogShown = gui::GetExitDialogState() != gui::ExitDialogState::kNone;
  switch (event.kind) {
    case WindowEventKind::Close:
      OnClose();
      return;
    case WindowEventKind::Terminate:  // nobody there to answer a box
      CloseWindow();
      return;
    case WindowEventKind::Wheel:
      if (!dialogShown) {
        gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::wheel, *gui::GetActiveScene(), event.wheelDelta);
      }
      return;
    default: {
      if (dialogShown) {
        gui::CallHandler(*gui::GetOverlayHandlers(), MouseSlot(event.kind), *gui::GetOverlayScene(), event.point);
      } else {
        gui::CallHandler(*gui::GetActiveHandlers(), MouseSlot(event.kind), *gui::GetActiveScene(), event.point);
      }
      return;
    }
  }
}

}  // namespace app
