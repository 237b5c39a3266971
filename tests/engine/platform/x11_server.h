#pragma once
// What the window tests on a real X server share. Include after the
// project's headers: Xlib's macros (None, Bool, Status) clash with them.
#include "tests/support/skip_or_fail.h"
// After GoogleTest, which Xlib's macros would break.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using OwnedDisplay = std::unique_ptr<Display, DisplayCloser>;

// Why this program cannot reach an X server through SDL's X11 driver, or
// null when it can (CTest runs it under Xvfb). Callers hand it to SKIP_OR_FAIL.
inline const char* WhyNoX11Server() {
  const char* video = std::getenv("SDL_VIDEODRIVER");
  if (!video || std::strcmp(video, "x11") != 0 || !std::getenv("DISPLAY")) {
    return "needs an X server and SDL_VIDEODRIVER=x11 (CTest runs it under Xvfb)";
  }
  return nullptr;
}

// The X window behind an SDL window, or 0 under another driver.
inline Window XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

}  // namespace platform
