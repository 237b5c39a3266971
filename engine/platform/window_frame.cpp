#include "engine/platform/window_frame.h"

#include <SDL_syswm.h>

namespace platform {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Motif window-manager hints, which most X window managers read for the
// functions and decorations a window offers.
constexpr unsigned long kHintsFunctions = 1ul << 0;
constexpr unsigned long kHintsDecorations = 1ul << 1;
constexpr unsigned long kFuncResize = 1ul << 1;
constexpr unsigned long kFuncMove = 1ul << 2;
constexpr unsigned long kFuncMinimize = 1ul << 3;
constexpr unsigned long kFuncClose = 1ul << 5;
constexpr unsigned long kDecorBorder = 1ul << 1;
constexpr unsigned long kDecorResizeHandle = 1ul << 2;
constexpr unsigned long kDecorTitle = 1ul << 3;
constexpr unsigned long kDecorMenu = 1ul << 4;
constexpr unsigned long kDecorMinimize = 1ul << 5;

// Everything but maximise.
void OfferNoMaximiseOnX11(Display* display, Window window) {
  unsigned long hints[5] = {kHintsFunctions | kHintsDecorations,
                            kFuncResize | kFuncMove | kFuncMinimize | kFuncClose,
                            kDecorBorder | kDecorResizeHandle | kDecorTitle | kDecorMenu | kDecorMinimize, 0, 0};
  const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, atom, atom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
  XFlush(display);
}
#endif

void OfferNoMaximise(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) OfferNoMaximiseOnX11(info.info.x11.display, info.info.x11.window);
#endif
  // Elsewhere (Wayland's client-side frames) the maximised state is undone
  // when it comes (MainWindow::PumpEvents).
}

}  // namespace

void ApplyWindowFrameHints(SDL_Window* window, int minimum) {
  // SDL keeps the minimum but does not hand it to an X window it makes anew.
  SDL_SetWindowMinimumSize(window, minimum, minimum);
  OfferNoMaximise(window);
}

}  // namespace platform
