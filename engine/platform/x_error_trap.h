#pragma once
// X protocol errors caught around one step (internal to engine/platform).
// Xlib's own handler ends the process on any error; a step that a broken
// driver can make fail (making a GL renderer) should fail alone.
#include <SDL.h>

#include <functional>
#include <string>

namespace platform {

// Runs `step` with the X protocol errors on `window`'s connection caught in
// place of the handler set there (SDL's, or Xlib's, which exits): the
// requests the step made are flushed before that handler is put back.
// Answers the first error caught, named ("X error BadValue (integer
// parameter out of range for operation) on X_GLXCreateContext (request
// 150.3)"), or "" when none came. Off SDL's x11 driver it only runs `step`.
std::string CatchXErrors(SDL_Window* window, const std::function<void()>& step);

}  // namespace platform
