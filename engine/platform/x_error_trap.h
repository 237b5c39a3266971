#pragma once
// X protocol errors (internal to engine/platform). Xlib's own handler ends
// the process on any error; a step that a broken driver can make fail
// (making a GL renderer) should fail alone, and an error elsewhere (a
// request on a window the window manager has just unmapped) should not end
// the game.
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

// Once SDL's x11 video driver is up (it sets its own handler, which ends the
// process), after WatchDisplayFromStart (display_watch.h): every X protocol error outside CatchXErrors, on any connection,
// is told on standard error and in the log, named as above but extension
// requests by number only ("X error BadMatch (invalid parameter attributes)
// on X_SetInputFocus (request 42); the game goes on"), and the game goes on;
// an error of a kind told already is only counted (x_error_tally.h), and
// TellRepeatedXErrors tells the counts. A lost connection is no protocol
// error: display_watch.h ends the game for it. Nothing under other drivers.
// Stays until SDL's video subsystem quits.
void GoOnAfterXErrors();
// Once SDL's video subsystem has quit (no X error can come): for each kind
// of X error that came again after it was told, says how many more times
// it came, on standard error and in the log; the count starts again.
void TellRepeatedXErrors();

}  // namespace platform
