#include "engine/platform/display_watch.h"

// Before Xlib's headers, whose None is a macro.
#include "engine/platform/close_request.h"

#include <SDL_syswm.h>
#include <sys/socket.h>
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
#include <wayland-client-core.h>
#endif
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "engine/platform/display_loss.h"

namespace platform {
namespace {

// The watched connection's socket (-1: none), and the process that watches
// it: SDL shows its own box on X11 in a forked child, which inherits Xlib's
// handler and must leave the ending to its parent.
std::atomic<int> watchedSocket{-1};
std::atomic<pid_t> watchingProcess{0};
// Set once exit() has begun (registered after the objects the log needs, so
// it runs before their destructors).
std::atomic<bool> exitBegun{false};
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
std::atomic<wl_display*> watchedWayland{nullptr};
#endif

std::function<bool()>& Query() {
  static std::function<bool()> query;
  return query;
}

bool ConnectionClosed() {
  const int socket = watchedSocket.load();
  if (socket < 0) return false;
  // Peeks: whatever waits there stays for the display's library to read.
  char byte = 0;
  const ssize_t got = recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (got == 0) return true;
  return got < 0 && (errno == ECONNRESET || errno == EPIPE || errno == ENOTCONN);
}

#if defined(SDL_VIDEO_DRIVER_X11)
int OnDisplayIoError(Display*) {
  if (getpid() != watchingProcess.load()) _exit(kDisplayLostExitCode);
  EndForLostDisplay(exitBegun.load());
}

// The handler ours replaced (Xlib's own: null), put back off X11.
XIOErrorHandler replacedHandler = nullptr;
#endif

}  // namespace

void WatchDisplayFromStart() {
#if defined(SDL_VIDEO_DRIVER_X11)
  static const bool atExit = std::atexit([] { exitBegun.store(true); }) == 0;
  (void)atExit;
  watchingProcess.store(getpid());
  const XIOErrorHandler previous = XSetIOErrorHandler(&OnDisplayIoError);
  if (previous != &OnDisplayIoError) replacedHandler = previous;
#endif
}

void KeepDisplayWatchOnX11() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && SDL_strcmp(driver, "x11") == 0) return;
  XSetIOErrorHandler(replacedHandler);
#endif
}

void WatchDisplayConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) watchedSocket.store(ConnectionNumber(info.info.x11.display));
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  if (info.subsystem == SDL_SYSWM_WAYLAND) {
    watchedWayland.store(info.info.wl.display);
    watchedSocket.store(wl_display_get_fd(info.info.wl.display));
  }
#endif
}

bool DisplayLost() {
  if (const std::function<bool()>& query = Query()) return query();
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  // Set once a read or write on the connection failed (the compositor's end: ECONNRESET, EPIPE).
  if (wl_display* display = watchedWayland.load(); display && wl_display_get_error(display) != 0) return true;
#endif
  return ConnectionClosed();
}

void OnQuitEvent() {
  if (DisplayLost()) EndForLostDisplay();
  PostCloseRequest();
}

void SetDisplayLostQuery(std::function<bool()> query) { Query() = std::move(query); }

}  // namespace platform
