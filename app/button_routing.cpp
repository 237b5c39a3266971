/*
 * Implements the input manager's button sink through the frame state. Each button phase picks a
 * handler member of the scene table. Active calls use the active scene's table, and overlay calls
 * always use the overlay's button-down handler. Exit dialog state and requests pass straight
 * through.
 */
#include "app/button_routing.h"

#include "engine/gui/frame_state.h"
#include "engine/gui/scene.h"

namespace app {
namespace {

// Down selects buttonDown; any other phase selects buttonUp.
gui::HandlerSlot<gui::ButtonHandler> SlotOf(platform::ButtonPhase phase) {
  return phase == platform::ButtonPhase::Down ? &gui::SceneHandlerTable::buttonDown : &gui::SceneHandlerTable::buttonUp;
}

}  // namespace

bool ButtonRouting::ActiveAccepts(platform::ButtonPhase phase) const {
  return *gui::GetActiveScene() != nullptr && (*gui::GetActiveHandlers()).*SlotOf(phase) != nullptr;
}

void ButtonRouting::SendToActive(platform::ButtonPhase phase, platform::ButtonEvent& event) {
  gui::CallHandler(*gui::GetActiveHandlers(), SlotOf(phase), *gui::GetActiveScene(), event);
}

void ButtonRouting::SendToOverlay(platform::ButtonEvent& event) {
  gui::CallHandler(*gui::GetOverlayHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetOverlayScene(), event);
}

int ButtonRouting::GetExitDialogState() const { return static_cast<int>(gui::GetExitDialogState()); }

void ButtonRouting::RequestExitDialog(bool request) { gui::RequestExitDialog(request); }

}  // namespace app
