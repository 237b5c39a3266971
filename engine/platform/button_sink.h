#pragma once
// Where the input manager delivers button events: the application wires it
// to the active scene and its handler table, or to the overlay scene (the
// exit-confirmation dialog) and its table, and to the exit request.
#include "engine/platform/buttons.h"

namespace platform {

enum class ButtonPhase { Down, Up };

class ButtonSink {
public:
  virtual ~ButtonSink() = default;
  // True when there is an active scene and the active handler table holds a
  // handler for `phase` (button-down slot or button-up slot).
  virtual bool ActiveAccepts(ButtonPhase phase) const = 0;
  // Calls the active scene's handler for `phase` with the event.
  virtual void SendToActive(ButtonPhase phase, ButtonEvent& event) = 0;
  // Calls the overlay scene's button-down handler, if there is one.
  virtual void SendToOverlay(ButtonEvent& event) = 0;
  // The exit-dialog state: 0 none, 1 dialog open, 2 exit confirmed.
  virtual int GetExitDialogState() const = 0;
  // Stores the exit request that the next frame acts on.
  virtual void RequestExitDialog(bool request) = 0;
};

}  // namespace platform
