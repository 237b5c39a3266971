#pragma once
// Watching the display connection of the main window (internal to
// engine/platform; see display_loss.h for what happens when it is lost).
#include <SDL.h>

namespace platform {

// Watches the display connection `window` lives on, for the rest of the
// process: on X11, Xlib's I/O error handler ends the game through
// EndForLostDisplay in place of Xlib's exit(), whose static destructors
// would wait on the dead connection for ever. Other drivers: nothing.
void WatchDisplayConnection(SDL_Window* window);
// True when the watched connection was closed by the display's end. For
// waits that read nothing from the connection meanwhile (SDL's own box).
bool DisplayConnectionClosed();

}  // namespace platform
