// Asks an X window to close as a window manager's close button does
// (WM_DELETE_WINDOW), for scripts that close the game's window:
//   x_close_window <window id, decimal or 0x hex>
// Exit code 1 when the display cannot be opened.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/wait_until.h"
#include "tests/support/x_display.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x_close_window <window id>\n");
    return 2;
  }
  std::string error;
  Display* display = testsupport::OpenDisplayWithin(nullptr, testsupport::kEventWait, error);
  if (!display) {
    std::fprintf(stderr, "x_close_window: %s\n", error.c_str());
    return 1;
  }
  testsupport::SendDeleteWindow(display, std::strtoul(argv[1], nullptr, 0));
  XCloseDisplay(display);
  return 0;
}
