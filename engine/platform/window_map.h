#pragma once
// Mapping the main window on X11 without waiting on the window manager for
// ever (internal to engine/platform). SDL's X11 driver, when it shows or
// restores a window, waits for the map without a limit; a window manager
// that drops the map request (one starting, or being replaced, as the window
// appears) would hold the game there for ever. Mapped first (MapWindowInTime
// at start-up, WindowMapRequest from the main loop), the window is found
// mapped and SDL waits for nothing.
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

// A map of `window` asked for without waiting for it, for a window shown
// from the main loop (raised for a second start): the request goes out at
// once, and each Check looks whether the window is mapped, asking again
// each WindowMapTiming::retry, and gives up after WindowMapTiming::limit.
// The map's event stays in the queue for SDL's pump. Mapped at once under
// other video drivers, or when the window is mapped already.
class WindowMapRequest {
public:
  enum class State { Mapped, Waiting, GaveUp };
  explicit WindowMapRequest(SDL_Window* window);
  // Never waits for the window manager. GaveUp with `error` (as
  // MapWindowInTime says it) once the limit has passed without the map.
  State Check(std::string& error);

private:
  SDL_Window* window_;
  std::chrono::steady_clock::time_point asked_;
  std::chrono::steady_clock::time_point giveUp_;
  int requests_ = 0;
  bool mapped_ = false;
};

}  // namespace platform
