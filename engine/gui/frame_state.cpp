/*
 * Keeps the shared frame state in one function-local static, built on first use, behind plain
 * getters and setters. ResetFrameState overwrites it with a default-built value, so busy returns
 * to true, both scene pointers to null and the dialog state to kNone.
 */
#include "engine/gui/frame_state.h"

#include "engine/platform/clock.h"

namespace gui {
namespace {

struct FrameState {
  Scene* activeScene = nullptr;
  SceneHandlerTable activeHandlers{};
  Scene* overlayScene = nullptr;
  SceneHandlerTable overlayHandlers{};
  bool exitRequest = false;
  ExitDialogState exitDialogState = ExitDialogState::kNone;
  int lastActivityTime = 0;
  // Starts true, so TouchActivity records nothing until SetBusy(false) is called.
  bool busy = true;
  utility::String debugText[4];
};

FrameState& State() {
  static FrameState state;
  return state;
}

}  // namespace

// Returns the field's address so Scene::Activate can write the receiver in place; the address
// stays valid for the whole process because the state is static.
Scene** GetActiveScene() { return &State().activeScene; }
SceneHandlerTable* GetActiveHandlers() { return &State().activeHandlers; }
Scene** GetOverlayScene() { return &State().overlayScene; }
SceneHandlerTable* GetOverlayHandlers() { return &State().overlayHandlers; }

void RequestExitDialog(bool request) { State().exitRequest = request; }
bool GetExitRequest() { return State().exitRequest; }

ExitDialogState GetExitDialogState() { return State().exitDialogState; }
void SetExitDialogState(ExitDialogState state) { State().exitDialogState = state; }

int GetLastActivityTime() { return State().lastActivityTime; }
void SetLastActivityTime(int ms) { State().lastActivityTime = ms; }

int TouchActivity() {
  if (!State().busy) State().lastActivityTime = static_cast<int>(platform::TimeGetTime());
  return 0;
}

void SetBusy(bool busy) { State().busy = busy; }
bool IsBusy() { return State().busy; }

utility::String GetDebugText(int index) {
  // Indices outside 0 to 3 read as empty text, and SetDebugText ignores them.
  if (index < 0 || index > 3) return {};
  return State().debugText[index];
}

void SetDebugText(int index, const utility::String& text) {
  if (index >= 0 && index <= 3) State().debugText[index] = text;
}

void ResetFrameState() { State() = FrameState{}; }

}  // namespace gui
