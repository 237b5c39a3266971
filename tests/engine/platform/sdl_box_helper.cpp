// Shows SDL's own box (title "sdl box") on the X server of $DISPLAY as the
// game does before its window can show one, with the game's termination
// signals, and ends abruptly (_exit with code 3, from another thread, as the
// run watch or a lost display ends the game) once a line or end of
// file comes on standard input. Exit code 1: the box was answered; 2: SDL
// could not start.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "engine/platform/sdl_message_box.h"
#include "engine/platform/termination.h"

int main() {
  platform::InstallTerminationSignals();  // as the game, before any thread
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_box_helper: SDL_Init: %s\n", SDL_GetError());
    return 2;
  }
  // Made before the box: while SDL forks it, this thread only waits in read
  // and allocates nothing (a fork while another thread holds an allocator's
  // lock, AddressSanitizer's say, leaves the child stuck on it).
  std::thread([] {
    char line = 0;
    (void)!read(STDIN_FILENO, &line, 1);
    _exit(3);
  }).detach();
  platform::SdlMessageBox boxes;
  boxes.Show({"sdl box", "text", platform::MessageBoxButtons::OkCancel});
  return 1;
}
