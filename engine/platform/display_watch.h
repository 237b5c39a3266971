#pragma once
// Watching the display connection of the main window (internal to
// engine/platform; see display_loss.h for what happens when it is lost).
#include <SDL.h>

#include <functional>
#include <optional>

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
// For the display's error handlers, which run on whichever thread reads the
// connection: true in the process that called WatchDisplayFromStart (not in
// SDL's box, a child forked since, whose log lock may have been held at the
// fork) and before exit() has begun (the log's objects may be gone).
bool DisplayHandlersMayLog();
// Notes the connection `window` lives on (X11, Wayland), for DisplayLost. On
// Wayland SDL tells of the compositor's end with SDL_QUIT (OnQuitEvent).
void WatchDisplayConnection(SDL_Window* window);
// Stops watching before the game closes the connection itself (SDL's video
// subsystem quits: X11 shuts the socket down and closes it, Wayland frees
// its wl_display): a look under way ends first, and no look after it sees
// the connection. The game's own closing is no loss of the display.
void UnwatchDisplayConnection();
// Notes `window` as the game's window, once it and its renderer are made (a
// GL renderer may make it anew), main thread. On X11 another program that
// destroys it (its DestroyNotify, read by any loop that takes SDL's events;
// or an X error that says so, IsGameWindowGoneError) ends the game through
// EndForDestroyedWindow (display_loss.h). Null: the game is about to
// destroy it itself, which ends nothing.
void WatchGameWindow(SDL_Window* window);
// For the X error handler, any thread: true when an X error (its code and
// the resource it names) names the watched window as no window or drawable
// (BadWindow, BadDrawable, GLX's GLXBadDrawable), in the process that
// watches it (not in SDL's box, a child).
bool IsGameWindowGoneError(int errorCode, unsigned long resource);
// True when the watched display has gone: its connection closed by the
// display's end (X11, Wayland), or the Wayland client library failed on it.
// Also for waits that read nothing from the connection meanwhile (SDL's own
// box). Any thread; it holds a lock only around a look that never blocks
// and calls nothing of Xlib's, so an I/O error handler may call it too.
bool DisplayLost();
// The same look for a thread that must never wait on another (the run
// watch's): nullopt when another thread holds the look's lock (its own look,
// or a test setting its stand-in); look again later.
std::optional<bool> DisplayLostIfFree();
// True when the Wayland compositor SDL's Wayland driver would connect to
// (WAYLAND_DISPLAY, else wayland-0) takes a connection now; it is left at
// once. False where SDL_VIDEODRIVER asks for another driver, and where
// WAYLAND_SOCKET hands over a connection (a look would take it from SDL).
bool WaylandDisplayAnswers();
// SDL_QUIT taken from the event queue: SDL's Wayland driver sends it when
// the compositor goes away, and the game then ends through
// EndForLostDisplay; otherwise the desktop asks the game to quit, which is
// the close request.
void OnQuitEvent();
// Tests: answers DisplayLost() in place of the watched display. Null: the display's own state.
void SetDisplayLostQuery(std::function<bool()> query);
// Tests: runs inside each look at a watched connection, before it looks. Null: none.
void SetDisplayLookHook(std::function<void()> hook);

}  // namespace platform
