#pragma once
// Watching the display connection of the main window (internal to
// engine/platform; see display_loss.h for what happens when it is lost).
#include <SDL.h>

namespace platform {

// On X11, Xlib's I/O error handler ends the game through EndForLostDisplay in
// place of Xlib's exit(), whose static destructors would wait on the dead
// connection for ever. It is process-wide, so it goes in before SDL's video
// subsystem starts (WatchDisplayFromStart): a display lost while SDL opens it
// or makes the window ends the game the same way. Once SDL has chosen its
// driver, KeepDisplayWatchOnX11 gives Xlib's own handler back under any other
// driver (no connection there is the game's display). Other builds: nothing.
void WatchDisplayFromStart();
void KeepDisplayWatchOnX11();
// Notes the connection `window` lives on, for DisplayConnectionClosed.
void WatchDisplayConnection(SDL_Window* window);
// True when the watched connection was closed by the display's end. For
// waits that read nothing from the connection meanwhile (SDL's own box).
bool DisplayConnectionClosed();

}  // namespace platform
