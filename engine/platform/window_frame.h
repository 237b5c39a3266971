#pragma once
// What the desktop is told of the main window's frame (internal to
// engine/platform).
#include <SDL.h>

namespace platform {

// Sets the window's minimum client size (`minimum` x `minimum`) and, where
// the desktop lets a program say so, takes the maximise box away. Call again
// whenever SDL may have made the window anew (a renderer of another kind);
// full screen and back keeps them.
void ApplyWindowFrameHints(SDL_Window* window, int minimum);

}  // namespace platform
