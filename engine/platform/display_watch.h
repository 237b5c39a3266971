#pragma once
// Watching the display connection of the main window (internal to
// engine/platform; see display_loss.h for what happens when it is lost).
#include <SDL.h>

#include <functional>

namespace platform {

// Watches the display connection `window` lives on, for the rest of the
// process: on X11, Xlib's I/O error handler ends the game through
// EndForLostDisplay in place of Xlib's exit(), whose static destructors
// would wait on the dead connection for ever. On Wayland the connection is
// only remembered: SDL tells of its end with SDL_QUIT (OnQuitEvent).
// Other drivers: nothing.
void WatchDisplayConnection(SDL_Window* window);
// True when the watched display has gone: its connection closed by the
// display's end (X11, Wayland), or the Wayland client library failed on it.
// Also for waits that read nothing from the connection meanwhile (SDL's own box).
bool DisplayLost();
// SDL_QUIT taken from the event queue: SDL's Wayland driver sends it when
// the compositor goes away, and the game then ends through
// EndForLostDisplay; otherwise the desktop asks the game to quit, which is
// the close request.
void OnQuitEvent();
// Tests: answers DisplayLost() in place of the watched display. Null: the display's own state.
void SetDisplayLostQuery(std::function<bool()> query);

}  // namespace platform
