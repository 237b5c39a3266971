#include "engine/platform/window_map.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>

#include "engine/platform/x11_window.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

WindowMapTiming timing;

#if defined(SDL_VIDEO_DRIVER_X11)
Bool IsMapNotifyOf(Display*, XEvent* event, XPointer window) {
  return event->type == MapNotify && event->xmap.window == *reinterpret_cast<Window*>(window);
}

// As SDL tells a mapped window: viewable, or mapped inside a frame not yet shown.
bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped;
}

// Takes the map event of `window` from the queue once it comes; false when
// it has not come by `until`.
bool TakeMapNotify(Display* display, Window window, Clock::time_point until) {
  for (;;) {
    XEvent event;
    if (XCheckIfEvent(display, &event, &IsMapNotifyOf, reinterpret_cast<XPointer>(&window))) return true;
    const Clock::time_point now = Clock::now();
    if (now >= until) return false;
    // Wakes when the server sends something; the cap only bounds a wake-up missed.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    poll(&readable, 1, static_cast<int>(std::min<long long>(left, 50)));
  }
}

// Each map of an unmapped window is a new request to the window manager.
void AskForMap(Display* display, Window window) {
  XMapRaised(display, window);
  XFlush(display);
}

std::string NotShownError(int requests) {
  char said[200];
  std::snprintf(said, sizeof said,
                "XMapRaised: the window was not shown within %.1f s: the window manager took %d requests to map it "
                "and answered none",
                static_cast<double>(timing.limit.count()) / 1000.0, requests);
  return said;
}

bool MapOnX11(Display* display, Window window, std::string& error) {
  if (IsMapped(display, window)) return true;
  const Clock::time_point giveUp = Clock::now() + timing.limit;
  int asked = 0;
  for (;;) {
    AskForMap(display, window);
    ++asked;
    if (TakeMapNotify(display, window, std::min(Clock::now() + timing.retry, giveUp))) return true;
    if (IsMapped(display, window)) return true;  // mapped, its event unseen
    if (Clock::now() >= giveUp) break;
  }
  error = NotShownError(asked);
  return false;
}
#endif

}  // namespace

bool MapWindowInTime(SDL_Window* window, std::string& error) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (const std::optional<X11Window> x11 = X11WindowOf(window)) return MapOnX11(x11->display, x11->window, error);
#else
  (void)window;
  (void)error;
#endif
  return true;
}

void SetWindowMapTiming(WindowMapTiming newTiming) { timing = newTiming; }

WindowMapRequest::WindowMapRequest(SDL_Window* window) : window_(window) {
  asked_ = Clock::now();
  giveUp_ = asked_ + timing.limit;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (const std::optional<X11Window> x11 = X11WindowOf(window)) {
    if (IsMapped(x11->display, x11->window)) {
      mapped_ = true;
    } else {
      AskForMap(x11->display, x11->window);
      ++requests_;
    }
    return;
  }
#endif
  mapped_ = true;
}

WindowMapRequest::State WindowMapRequest::Check(std::string& error) {
  if (mapped_) return State::Mapped;
#if defined(SDL_VIDEO_DRIVER_X11)
  const std::optional<X11Window> x11 = X11WindowOf(window_);
  if (!x11 || IsMapped(x11->display, x11->window)) {
    mapped_ = true;
    return State::Mapped;
  }
  const Clock::time_point now = Clock::now();
  if (now >= giveUp_) {
    error = NotShownError(requests_);
    return State::GaveUp;
  }
  if (now - asked_ >= timing.retry) {
    AskForMap(x11->display, x11->window);
    ++requests_;
    asked_ = now;
  }
#else
  (void)error;
#endif
  return State::Waiting;
}

}  // namespace platform
