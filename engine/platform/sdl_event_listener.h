#pragma once
// The hook through which the input module sees the window's raw SDL events
// (internal to engine/platform). The main window's pump hands every keyboard,
// joystick, game-controller, text-input and focus event to the listener,
// on the main thread, before it handles the event itself.
#include <SDL.h>

namespace platform {

class SdlEventListener {
public:
  virtual ~SdlEventListener() = default;
  virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

// Installs `listener` (not owned; nullptr removes it).
void SetSdlEventListener(SdlEventListener* listener);
SdlEventListener* GetSdlEventListener();

}  // namespace platform
