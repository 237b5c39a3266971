// A window manager for tests that drops map requests, as one does that
// starts or is replaced while a window asks to be shown:
//   test_window_manager DROPS
// DROPS is how many map requests (of any window) it drops before it maps
// the later ones as asked, or "every" (it maps none), or "first-only" (it
// maps the first and drops every later one: a window shown once, then
// hidden, is never shown again). It prints "managing"
// once it holds the root's redirect, so that a window asked to show after
// that line meets it, then "dropped <id>" or "mapped <id>" (decimal window
// ids) for each map request. Configure requests go through as asked. It
// ends when its display ends, or on SIGTERM; exit code 1 when another
// window manager holds the redirect.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/wait_until.h"
#include "tests/support/x_display.h"

namespace {

bool refused = false;

int OnError(Display*, XErrorEvent* error) {
  // BadAccess on the root's redirect: another window manager runs. Other
  // errors (a window gone before its request was served) mean nothing here.
  if (error->error_code == BadAccess) refused = true;
  return 0;
}

void Say(const char* what, Window window) {
  std::printf("%s %lu\n", what, window);
  std::fflush(stdout);
}

void Configure(Display* display, const XConfigureRequestEvent& request) {
  XWindowChanges changes{};
  changes.x = request.x;
  changes.y = request.y;
  changes.width = request.width;
  changes.height = request.height;
  changes.border_width = request.border_width;
  changes.sibling = request.above;
  changes.stack_mode = request.detail;
  XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
}

}  // namespace

int main(int argc, char** argv) {
  const bool dropEvery = argc == 2 && std::strcmp(argv[1], "every") == 0;
  const bool firstOnly = argc == 2 && std::strcmp(argv[1], "first-only") == 0;
  char* end = nullptr;
  long drops = argc == 2 && !dropEvery && !firstOnly ? std::strtol(argv[1], &end, 10) : -1;
  if (!dropEvery && !firstOnly && (drops < 0 || !end || *end)) {
    std::fprintf(stderr, "usage: test_window_manager <map requests to drop, or \"every\", or \"first-only\">\n");
    return 2;
  }
  bool mappedOne = false;
  std::string error;
  Display* display = testsupport::OpenDisplayWithin(nullptr, testsupport::kEventWait, error);
  if (!display) {
    std::fprintf(stderr, "test_window_manager: %s\n", error.c_str());
    return 1;
  }
  XSetErrorHandler(&OnError);
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(display, False);
  if (refused) {
    std::fprintf(stderr, "test_window_manager: another window manager holds the redirect\n");
    return 1;
  }
  std::puts("managing");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);  // Xlib ends the program when the display ends
    switch (event.type) {
      case MapRequest:
        if (dropEvery || drops > 0 || (firstOnly && mappedOne)) {
          --drops;
          Say("dropped", event.xmaprequest.window);
        } else {
          XMapWindow(display, event.xmaprequest.window);
          XFlush(display);
          mappedOne = true;
          Say("mapped", event.xmaprequest.window);
        }
        break;
      case ConfigureRequest:
        Configure(display, event.xconfigurerequest);
        XFlush(display);
        break;
      case CirculateRequest:
        if (event.xcirculaterequest.place == PlaceOnTop) {
          XRaiseWindow(display, event.xcirculaterequest.window);
        } else {
          XLowerWindow(display, event.xcirculaterequest.window);
        }
        XFlush(display);
        break;
      default:
        break;
    }
  }
}
