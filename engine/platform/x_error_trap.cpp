#include "engine/platform/x_error_trap.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/log.h"
#include "engine/platform/x_error_tally.h"
#include "engine/platform/x11_window.h"

namespace platform {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The first error caught while a trap is set (the handler runs on the
// thread that reads the connection: the one that runs the step).
struct Caught {
  bool any = false;
  Display* display = nullptr;
  std::string text;  // Xlib's text for the error code
  int major = 0;
  int minor = 0;
};
Caught caught;

// Asks nothing of the server: safe inside an error handler.
Caught Record(Display* display, const XErrorEvent& event) {
  char text[256] = "";
  XGetErrorText(display, event.error_code, text, sizeof text);
  return Caught{true, display, text, event.request_code, event.minor_code};
}

int OnXError(Display* display, XErrorEvent* event) {
  if (!caught.any) caught = Record(display, *event);
  return 0;
}

std::string RequestText(Display* display, const std::string& key) {
  char text[256] = "";
  XGetErrorDatabaseText(display, "XRequest", key.c_str(), "", text, sizeof text);
  return text;
}

// The extension whose requests carry major opcode `major`, or "". Asks the
// server: only done once an error came.
std::string ExtensionNamed(Display* display, int major) {
  int count = 0;
  char** names = XListExtensions(display, &count);
  std::string found;
  for (int i = 0; i < count && found.empty(); ++i) {
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (XQueryExtension(display, names[i], &opcode, &firstEvent, &firstError) && opcode == major) found = names[i];
  }
  if (names) XFreeExtensionList(names);
  return found;
}

// "X error <text> on <request name> (request <major>[.<minor>])"; core
// requests (major below 128) have no minor code. An extension's request is
// named only on the `trapped` connection (null: by number only).
std::string Describe(const Caught& error, Display* trapped) {
  const bool core = error.major < 128;
  const std::string numbers = std::to_string(error.major) + (core ? "" : "." + std::to_string(error.minor));
  std::string name;
  if (core) {
    name = RequestText(error.display, std::to_string(error.major));
  } else if (error.display == trapped) {
    const std::string extension = ExtensionNamed(trapped, error.major);
    if (!extension.empty()) name = RequestText(trapped, extension + "." + std::to_string(error.minor));
  }
  return "X error " + error.text + " on " + (name.empty() ? "" : name + " (") + "request " + numbers +
         (name.empty() ? "" : ")");
}

// The kinds told so far; the handler runs on whichever thread reads a connection.
std::mutex tallyMutex;
XErrorTally tally;

// The handler ours replaced (Xlib's own at first), given back off X11.
XErrorHandler replacedHandler = nullptr;

// Runs on whichever thread reads the connection, and makes no request: the
// connection is busy inside Xlib.
int OnXErrorGoOn(Display* display, XErrorEvent* event) {
  // A request on the game's window after another program destroyed it: the
  // first such error ends the game, before its window's DestroyNotify is read.
  if (IsGameWindowGoneError(event->error_code, event->resourceid)) EndForDestroyedWindow();
  const XErrorKind kind{event->error_code, event->request_code, event->minor_code};
  {
    std::lock_guard<std::mutex> lock(tallyMutex);
    if (!tally.Count(kind)) return 0;
  }
  const std::string told = Describe(Record(display, *event), nullptr);
  {
    std::lock_guard<std::mutex> lock(tallyMutex);
    tally.Describe(kind, told);
  }
  const std::string line = told + "; the game goes on";
  std::fprintf(stderr, "%s\n", line.c_str());
  if (DisplayHandlersMayLog()) WriteLog(line);
  return 0;
}

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && SDL_strcmp(driver, "x11") == 0;
}
#endif

}  // namespace

std::string CatchXErrors(SDL_Window* window, const std::function<void()>& step) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) {
    step();
    return "";
  }
  Display* display = x11->display;
  XSync(display, False);  // earlier requests' errors go where they went before
  caught = Caught{};
  const XErrorHandler previous = XSetErrorHandler(&OnXError);
  step();
  XSync(display, False);
  XSetErrorHandler(previous);
  return caught.any ? Describe(caught, display) : "";
#else
  (void)window;
  step();
  return "";
#endif
}

void GoOnAfterXErrorsFromStart() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const XErrorHandler previous = XSetErrorHandler(&OnXErrorGoOn);
  if (previous != &OnXErrorGoOn) replacedHandler = previous;
#endif
}

void KeepGoingOnAfterXErrorsOnX11() {
#if defined(SDL_VIDEO_DRIVER_X11)
  XSetErrorHandler(OnX11() ? &OnXErrorGoOn : replacedHandler);
#endif
}

void TellRepeatedXErrors() {
#if defined(SDL_VIDEO_DRIVER_X11)
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(tallyMutex);
    lines = tally.TakeSummary();
  }
  for (const std::string& line : lines) SayAndLog(line);
#endif
}

}  // namespace platform
