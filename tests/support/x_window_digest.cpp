// Prints a digest of what an X window shows (its pixels as the X server
// holds them), so that a script can wait until a window's picture changes:
//   x_window_digest <window id, decimal or 0x hex>
// Exit code 1 when the display or the window cannot be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x_window_digest <window id>\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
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
