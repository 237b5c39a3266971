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
#include <mutex>
#include <optional>

#include "engine/platform/display_loss.h"
#include "engine/platform/x11_window.h"

namespace platform {
namespace {

// The process that watches the display: SDL shows its own box on X11 in a
// forked child, which inherits Xlib's handler and must leave the ending to
// its parent.
std::atomic<pid_t> watchingProcess{0};
// Set once exit() has begun (registered after the objects the log needs, so
// it runs before their destructors).
std::atomic<bool> exitBegun{false};

// The watched connection. Each look and the unwatch hold the mutex: a look
// never meets the connection while the game closes it.
std::mutex watchMutex;
int watchedSocket = -1;  // -1: none
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
wl_display* watchedWayland = nullptr;
#endif

// A test's stand-in for the look; set and read under its own mutex, since
// the run watch's thread asks while a test's main thread may set it.
std::mutex queryMutex;
std::function<bool()> lostQuery;
std::function<void()> lookHook;  // read under watchMutex

bool ConnectionClosed(int socket) {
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

// The game's X window (0: none watched), and GLX's GLXBadDrawable on its
// connection (0: no GLX there).
std::atomic<Window> gameWindow{0};
std::atomic<int> glxBadDrawable{0};
// GLXBadDrawable counted from GLX's first error (the GLX protocol's number).
constexpr int kGlxBadDrawable = 2;

bool IsWatchedWindow(unsigned long resource) {
  const Window window = gameWindow.load();
  return window != 0 && resource == window && getpid() == watchingProcess.load();
}

// Sees each X event as SDL reads it, whichever loop takes SDL's events.
int OnSdlEvent(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || !event->syswm.msg || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 1;
  const XEvent& x = event->syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && IsWatchedWindow(x.xdestroywindow.window)) EndForDestroyedWindow();
  return 1;
}
#endif

}  // namespace

bool DisplayHandlersMayLog() { return getpid() == watchingProcess.load() && !exitBegun.load(); }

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
  std::lock_guard<std::mutex> lock(watchMutex);
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) watchedSocket = ConnectionNumber(info.info.x11.display);
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  if (info.subsystem == SDL_SYSWM_WAYLAND) {
    watchedWayland = info.info.wl.display;
    watchedSocket = wl_display_get_fd(info.info.wl.display);
  }
#endif
}

void WatchGameWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const std::optional<X11Window> x11 = X11WindowOf(window);
  int opcode = 0, firstEvent = 0, firstError = 0;
  const bool glx = x11 && XQueryExtension(x11->display, "GLX", &opcode, &firstEvent, &firstError);
  glxBadDrawable.store(glx ? firstError + kGlxBadDrawable : 0);
  gameWindow.store(x11 ? x11->window : 0);
  SDL_DelEventWatch(&OnSdlEvent, nullptr);
  // SDL gives X's events only while asked to (SDL_SYSWMEVENT); the loops pass over them.
  SDL_EventState(SDL_SYSWMEVENT, x11 ? SDL_ENABLE : SDL_DISABLE);
  if (x11) SDL_AddEventWatch(&OnSdlEvent, nullptr);
#else
  (void)window;
#endif
}

bool IsGameWindowGoneError(int errorCode, unsigned long resource) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const int glx = glxBadDrawable.load();
  return (errorCode == BadWindow || errorCode == BadDrawable || (glx != 0 && errorCode == glx)) &&
         IsWatchedWindow(resource);
#else
  (void)errorCode;
  (void)resource;
  return false;
#endif
}

void UnwatchDisplayConnection() {
  std::lock_guard<std::mutex> lock(watchMutex);
  watchedSocket = -1;
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  watchedWayland = nullptr;
#endif
}

namespace {

// The look itself, under watchMutex.
bool LookAtWatchedConnection() {
  const int socket = watchedSocket;
  if (socket < 0) return false;
  if (lookHook) lookHook();
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  // Set once a read or write on the connection failed (the compositor's end: ECONNRESET, EPIPE).
  if (wl_display* const display = watchedWayland; display && wl_display_get_error(display) != 0) return true;
#endif
  return ConnectionClosed(socket);
}

}  // namespace

bool DisplayLost() {
  std::function<bool()> standIn;
  {
    std::lock_guard<std::mutex> lock(queryMutex);
    standIn = lostQuery;
  }
  if (standIn) return standIn();
  std::lock_guard<std::mutex> lock(watchMutex);
  return LookAtWatchedConnection();
}

std::optional<bool> DisplayLostIfFree() {
  {
    std::unique_lock<std::mutex> lock(queryMutex, std::try_to_lock);
    if (!lock) return std::nullopt;
    if (lostQuery) return lostQuery();
  }
  std::unique_lock<std::mutex> lock(watchMutex, std::try_to_lock);
  if (!lock) return std::nullopt;
  return LookAtWatchedConnection();
}

bool WaylandDisplayAnswers() {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && *asked && SDL_strcasecmp(asked, "wayland") != 0) return false;
  if (const char* handed = std::getenv("WAYLAND_SOCKET"); handed && *handed) return false;
  // Without a runtime folder a name cannot be found, and the client library would say so on standard error.
  const char* name = std::getenv("WAYLAND_DISPLAY");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if ((!name || name[0] != '/') && (!runtime || runtime[0] != '/')) return false;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  wl_display_disconnect(display);
  return true;
#else
  return false;
#endif
}

void OnQuitEvent() {
  if (DisplayLost()) EndForLostDisplay();
  PostCloseRequest();
}

void SetDisplayLostQuery(std::function<bool()> query) {
  std::lock_guard<std::mutex> lock(queryMutex);
  lostQuery = std::move(query);
}

void SetDisplayLookHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(watchMutex);  // the looks read it under that
  lookHook = std::move(hook);
}

}  // namespace platform
