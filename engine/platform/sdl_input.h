#pragma once
// The SDL backend of the input devices. The keyboard keeps the game's own
// 256-key state and event buffer, and the pad the state of the first SDL
// joystick that opens; both are fed by an SDL event watch, so every key and
// joystick event that enters SDL's queue counts (also one a test pushes with
// SDL_PushEvent), whoever pumps the queue, except the presses made while a
// message box is open (they answer the box). Events are read on the main thread.
#include <memory>

#include "engine/platform/input_device.h"

namespace platform {

// Starts SDL's joystick and event subsystems and the event watch; null when
// they cannot start. Controllers are looked for once, when the pad is made.
std::unique_ptr<InputSystem> CreateSdlInputSystem();

// Puts a press (down) or release of key number `key` into SDL's queue, as
// the keyboard would (headless runs drive the game with it); false when the
// key has no scancode or the queue refuses it.
bool PushKeyEvent(int key, bool down);

// An SDL axis position (-32768 to 32767) on the game's scale (-1000 to 1000).
int ScaleAxis(int sdlValue);

}  // namespace platform
