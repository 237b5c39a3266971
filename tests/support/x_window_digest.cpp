// Prints a digest of what an X window shows (its pixels as the X server
// holds them), so that a script can wait until a window's picture changes:
//   x_window_digest <window id, decimal or 0x hex>
// Exit code 1 when the display or the window cannot be read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/wait_until.h"
#include "tests/support/x_display.h"
// After the headers above, which Xlib's macros would break.
#include <X11/Xutil.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x_window_digest <window id>\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  std::string error;
  Display* display = testsupport::OpenDisplayWithin(nullptr, testsupport::kEventWait, error);
  if (!display) {
    std::fprintf(stderr, "x_window_digest: %s\n", error.c_str());
    return 1;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return 1;
  uint64_t digest = 14695981039346656037ull;  // FNV-1a over the pixels
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      for (int byte = 0; byte < 4; ++byte) {
        digest = (digest ^ ((pixel >> (8 * byte)) & 0xff)) * 1099511628211ull;
      }
    }
  }
  std::printf("%016llx\n", static_cast<unsigned long long>(digest));
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
