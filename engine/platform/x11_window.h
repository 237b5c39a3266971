#pragma once
// The X11 side of an SDL window (internal to engine/platform), for the few
// steps that talk to Xlib themselves. Include after the project's headers:
// Xlib's macros (None, Bool, Status) clash with them.
#include <SDL_syswm.h>

#include <optional>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)
struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

// `window`'s X connection and window; empty under other video drivers, or without a window.
inline std::optional<X11Window> X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}
#endif

}  // namespace platform
