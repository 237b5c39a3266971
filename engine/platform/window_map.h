#pragma once
// Mapping the main window on X11 with a bounded wait (internal to
// engine/platform). SDL's X11 driver, when it shows or restores a window,
// waits for the map without a limit; a window manager that drops the map
// request (one starting, or being replaced, as the window appears) would
// hold the game there for ever. Mapped first by MapWindowInTime, the window
// is found mapped and SDL waits for nothing.
#include <SDL.h>

#include <chrono>
#include <string>

namespace platform {

// Maps `window` on SDL's X11 driver and waits until it is mapped, asking
// again (a new map request) each WindowMapTiming::retry; false with `error`
// once WindowMapTiming::limit has passed without it. The map's event is
// taken from the queue, as SDL takes it. True at once under other video
// drivers, or when the window is mapped already.
bool MapWindowInTime(SDL_Window* window, std::string& error);

struct WindowMapTiming {
  std::chrono::milliseconds retry{1000};
  // Only a broken window manager leaves a window unmapped this long.
  std::chrono::milliseconds limit{30000};
};
// Tests: other waits (main thread, before the window is shown).
void SetWindowMapTiming(WindowMapTiming timing);

}  // namespace platform
