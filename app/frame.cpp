/*
 * Drives each frame: HandleFrameRender runs a frame and paces the next; RunFrame updates sound and
 * input, clears the screen and, inside one sprite batch, runs the game state's handler, draws the
 * transition and runs the exit dialog. DispatchGameState takes the handler from the table given to
 * SetStateHandlers, or from the game's own table built once by MakeGameTable. The previous frame
 * start, the saved polling mode and the table pointer are file-level state kept across frames.
 */
#include "app/frame.h"

#include <exception>

#include "app/application.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/graphics/image_loader.h"
#include "engine/gui/frame_state.h"
#include "engine/gui/sprite_render.h"
#include "engine/gui/widget_focus.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "engine/platform/log.h"
#include "engine/platform/main_window.h"

namespace app {
namespace {

// Minimum milliseconds between frame starts: 1000 / 16 gives at most 62.5 frames a second.
constexpr uint32_t kFrameInterval = 16;
uint32_t previousFrameStart = 0;
// The input polling mode from before the dialog opened, put back when the dialog ends.
int savedPollingMode = 0;
const StateHandlerTable* stateHandlers = nullptr;

StateHandlerTable MakeGameTable() {
  using core::GameState;
  StateHandlerTable t{};
  // Entries never set stay null, and DispatchGameState skips them.
  const auto set = [&t](GameState state, StateHandler handler) { t[core::StateIndex(state)] = handler; };
  for (GameState s : {GameState::kStory, GameState::kStoryBacklog, GameState::kStory5, GameState::kStory8,
                      GameState::kStory11}) {
    set(s, UpdateStoryState);
  }
  for (GameState s : {GameState::kSaveMenu, GameState::kTitle7, GameState::kTitle}) set(s, UpdateTitleState);
  set(GameState::kConfig, UpdateConfigState);
  set(GameState::kRoute, UpdateRouteState);
  set(GameState::kCamp, UpdateCampState);
  set(GameState::kParty, UpdatePartyState);
  set(GameState::kEquip, UpdateEquipState);
  set(GameState::kMap, UpdateMapState);
  set(GameState::kBattle, UpdateBattleState);
  set(GameState::kShop, UpdateShopState);
  set(GameState::kBook, UpdateBookState);
  return t;
}

// Closes the sprite batch however the frame ends.
class BatchScope {
public:
  explicit BatchScope(platform::SpriteBatch& sprite) : sprite_(sprite) { sprite_.Begin(); }
  ~BatchScope() { End(); }
  // open_ lets End be called early while the destructor still ends the batch exactly once, also
  // when an exception leaves the frame.
  void End() {
    if (open_) sprite_.End();
    open_ = false;
  }

private:
  platform::SpriteBatch& sprite_;
  bool open_ = true;
};

// After the dialog has closed: the shared hover and capture still name the
// dialog's widgets (or a press made before it opened), so the scene below
// would act on them. Forget them and hit-test the scene at the cursor again.
void ReturnMouseToActiveScene() {
  gui::ResetWidgetFocus();
  platform::MainWindow* window = platform::GetMainWindow();
  gui::Scene* scene = *gui::GetActiveScene();
  if (window == nullptr || scene == nullptr) return;
  platform::Point cursor = window->CursorPosition();
  gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::mouseMove, scene, cursor);
}

void RunExitDialog(Application& application, int frameMs) {
  gui::ExitConfirmDialog* dialog = app::Get<gui::ExitConfirmDialog>(application);
  platform::DirectInput& input = application.GetDirectInput();
  if (gui::GetExitRequest()) {
    gui::RequestExitDialog(false);
    if (dialog) {
      // The mode is saved only when no dialog was open, so a repeated request while it is open
      // does not overwrite it with the 0 set below.
      if (gui::GetExitDialogState() == gui::ExitDialogState::kNone) savedPollingMode = input.GetPollingMode();
      gui::SetExitDialogState(gui::ExitDialogState::kOpen);
      input.SetPollingMode(0);
      dialog->Reset();
      dialog->Activate(gui::GetOverlayScene(), gui::GetOverlayHandlers());
    }
  }
  // A Run result of 1 is taken as the dialog's end; either answer restores the saved polling mode
  // first.
  if (gui::GetExitDialogState() != gui::ExitDialogState::kNone && dialog && dialog->Run(frameMs) == 1) {
    input.SetPollingMode(savedPollingMode);
    if (dialog->IsYesSelected()) {
      // On yes the image loaders are destroyed before the close request is posted.
      graphics::DestroyImageLoaders();
      platform::PostCloseRequest();
      gui::SetExitDialogState(gui::ExitDialogState::kConfirmed);
    } else {
      gui::SetExitDialogState(gui::ExitDialogState::kNone);
      ReturnMouseToActiveScene();
    }
  }
}

}  // namespace

const StateHandlerTable& GameStateHandlers() {
  // Built on first use and shared by every later call.
  static const StateHandlerTable table = MakeGameTable();
  return table;
}

void SetStateHandlers(const StateHandlerTable* table) { stateHandlers = table; }

void HandleFrameRender(double elapsedSeconds) {
  RunFrame(static_cast<int>(elapsedSeconds * 1000.0));
  // Unsigned subtraction: a start of 0xFFFFFFF0 and a time of 0x00000004 give 20, so pacing holds
  // when the millisecond counter wraps; after ResetFramePacing the start is 0 and the whole clock
  // time counts.
  uint32_t elapsed = platform::TimeGetTime() - previousFrameStart;  // right across the wrap
  // A frame that took 10 ms sleeps the remaining 6 ms.
  if (elapsed < kFrameInterval) platform::Sleep(kFrameInterval - elapsed);
  // Read after the sleep, so the next interval covers the next RunFrame's own work.
  previousFrameStart = platform::TimeGetTime();
}

void ResetFramePacing() { previousFrameStart = 0; }

int RunFrame(int frameMs) {
  // The one frame time that the scenes and the sprite drawing read.
  platform::SetFrameTime(frameMs);
  Application* application = GetApplication();
  platform::RenderDevice* device = platform::GetD3DDevice();
  // Without an application or device nothing runs, but the frame time above is already stored.
  if (!application || !device) return 0;
  try {
    application->GetSoundPlayer().UpdateStreams();
    application->GetDirectInput().Update();
    device->Clear(0xFF000000u);
    platform::SpriteBatch& sprite = device->Sprite();
    {
      BatchScope batch(sprite);
      DispatchGameState(frameMs);
      application->GetTransition().Draw(sprite, frameMs);
      RunExitDialog(*application, frameMs);
      // Ended explicitly so the back buffer is captured after the batch closes; the destructor's
      // End then does nothing.
      batch.End();
    }
    application->GetTransition().CaptureBackBuffer();
  } catch (const std::exception& e) {
    platform::WriteLog(std::string("RunFrame ") + e.what());
  } catch (...) {
    platform::WriteLog("RunFrame");
  }
  return 0;
}

void DispatchGameState(int frameMs) {
  Application* application = GetApplication();
  if (!application) return;
  const StateHandlerTable& table = stateHandlers ? *stateHandlers : GameStateHandlers();
  // A state number outside the table (only a bad store can make one) does nothing.
  const int state = static_cast<int>(application->GetGameState());
  // Both bounds are checked, so a negative state is rejected as well as one past the table's end.
  if (state < 0 || state >= static_cast<int>(table.size()) || !table[static_cast<size_t>(state)]) return;
  table[static_cast<size_t>(state)](frameMs);
}

}  // namespace app
