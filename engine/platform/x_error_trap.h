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

// Every X protocol error outside CatchXErrors, on any connection, is told
// on standard error and in the log, named as above but extension requests by
// number only ("X error BadMatch (invalid parameter attributes) on
// X_SetInputFocus (request 42); the game goes on"), and the game goes on;
// an error of a kind told already is only counted (x_error_tally.h), and
// TellRepeatedXErrors tells the counts. An error that names the game's
// window (display_watch.h) as no window or drawable ends the game through
// EndForDestroyedWindow. A lost connection is no protocol error:
// display_watch.h ends the game for it.
// SDL's x11 driver notes the handler in place as it starts and puts it back
// as it quits, just before it closes its connection (whose last requests'
// errors come then): GoOnAfterXErrorsFromStart puts ours in place before
// SDL's video subsystem starts, so that ours stays through SDL's video
// shutdown. Once SDL has chosen its driver, KeepGoingOnAfterXErrorsOnX11
// puts ours back in place of SDL's own, which ends the process on any X
// error; under any other driver it gives back the handler ours replaced.
// Other builds: nothing.
void GoOnAfterXErrorsFromStart();
void KeepGoingOnAfterXErrorsOnX11();
// Once SDL's video subsystem has quit (no X error can come): for each kind
// of X error that came again after it was told, says how many more times
// it came, on standard error and in the log; the count starts again.
void TellRepeatedXErrors();

}  // namespace platform
