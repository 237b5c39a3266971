#pragma once
// Opening an X display with a bound. XOpenDisplay waits for the server's
// answer with no limit: a server that hangs would hold a test until CTest's
// own limit ends it, saying nothing. Include after GoogleTest and the
// project's headers: Xlib's macros (None, Bool, Status) clash with them.
#include <X11/Xlib.h>

#include <chrono>
#include <string>

namespace testsupport {

// Opens the display `name` (null: $DISPLAY), waiting up to `limit` for its
// server. Null, with `error` saying why, when it cannot be opened or the
// server has not answered in time; a connection that comes later is closed
// unused. The caller owns what it returns.
Display* OpenDisplayWithin(const char* name, std::chrono::steady_clock::duration limit, std::string& error);

// Listens as X display `number` (its abstract socket, as Xvfb has it), for
// stand-ins of a server; the listening descriptor, or -1 when the number is taken.
int ListenAsXDisplay(int number);

// Asks `window` to close as a window manager does (WM_DELETE_WINDOW), and
// waits until the server has it.
void SendDeleteWindow(Display* display, Window window);

}  // namespace testsupport
