#include "engine/platform/main_window.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/termination.h"
#include "engine/platform/codepage.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/log.h"
#include "engine/platform/renderer_choice.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/sdl_ptrs.h"
#include "engine/platform/sdl_render_device_impl.h"
#include "engine/platform/single_instance.h"
#include "engine/platform/wayland_display_name.h"
#include "engine/platform/window_frame.h"
#include "engine/platform/window_map.h"
#include "engine/platform/window_message_box.h"
#include "engine/platform/x_error_trap.h"

namespace platform {
namespace {

std::atomic<MainWindow*> currentWindow{nullptr};
constexpr int kMinimumSize = 200;

// Keeps SDL's video subsystem up while a window exists. Quitting it closes
// the display's connection: the watch lets go of it first.
struct VideoSubsystem {
  bool up = false;
  ~VideoSubsystem() {
    if (!up) return;
    UnwatchDisplayConnection();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    TellRepeatedXErrors();
  }
};

// Window events after which the window's content may be gone or stale.
bool SpoilsPicture(Uint8 event) {
  switch (event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return true;
    default:
      return false;
  }
}

// Without a display SDL falls back to a driver that shows nothing. Where
// DISPLAY or WAYLAND_DISPLAY names a display, that one could not be opened
// (a typing error, a session without forwarding): a game nobody sees would
// only hold the one-copy lock, so no window can be made (false, `error`
// naming the display). Where none is named the game runs unseen, saying so.
// A driver asked for by name is the caller's choice (tests, headless runs).
bool SayWhenNothingShows(std::string& error) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const char* driver = SDL_GetCurrentVideoDriver();
  if ((asked && *asked) || !driver || VideoDriverShowsWindows()) return true;
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    named += (named.empty() ? "\"" : " or \"") + std::string(value) + "\" (" + variable + ")";
  }
  if (!named.empty()) {
    error = "cannot open display " + named;
    return false;
  }
  std::fprintf(stderr,
               "No display: SDL fell back to its \"%s\" video driver, so the game runs without a window "
               "(start it on a desktop, or set DISPLAY or WAYLAND_DISPLAY)\n",
               driver);
  return true;
}

// SDL's X11 or Wayland driver asked for by name says only that it is "not
// available" when its display cannot be reached: that display is named
// then, as above.
void NameUnreachableDisplay(std::string& error) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!asked) return;
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  if (SDL_strcasecmp(asked, "wayland") == 0 && !WaylandDisplayAnswers()) {
    error = "cannot open display " + WaylandDisplayName();
  }
#endif
#if defined(SDL_VIDEO_DRIVER_X11)
  // The driver is not available exactly when Xlib cannot open the display.
  if (SDL_strcasecmp(asked, "x11") == 0 && error.find("not available") != std::string::npos) {
    const char* display = std::getenv("DISPLAY");
    error = display ? "cannot open display \"" + std::string(display) + "\" (DISPLAY)"
                    : "cannot open display (DISPLAY not set)";
  }
#endif
}

}  // namespace

struct MainWindow::Impl {
  VideoSubsystem video;  // declared first: goes last
  sdl::OwnedWindow window;
  std::unique_ptr<sdl::SdlRenderDevice> device;
  bool open = true;
  // A raise waiting for the window manager to show the window.
  std::optional<WindowMapRequest> raising;

  Point ToPicture(int windowX, int windowY) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    SDL_GetRendererOutputSize(device->Renderer(), &ow, &oh);
    float ox = static_cast<float>(windowX) * static_cast<float>(ow) / static_cast<float>(ww > 0 ? ww : 1);
    float oy = static_cast<float>(windowY) * static_cast<float>(oh) / static_cast<float>(wh > 0 ? wh : 1);
    PointF p = device->OutputToPicture(ox, oy);
    return Point{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
  }
};

namespace {

// Hidden or minimised, the window is mapped again first, without waiting:
// SDL would wait for that without a limit, and the window manager may never
// show it. A raise under way goes on.
void AskForRaise(MainWindow::Impl& impl) {
  if (impl.open && !impl.raising) impl.raising.emplace(impl.window.get());
}

enum class RaiseState { None, Waiting, Raised, GaveUp };

// Raises the window once the window manager has shown it; gives up after
// the map's limit, saying so.
RaiseState FinishRaise(MainWindow::Impl& impl) {
  if (!impl.raising) return RaiseState::None;
  if (!impl.open) {
    impl.raising.reset();
    return RaiseState::None;
  }
  std::string error;
  const WindowMapRequest::State map = impl.raising->Check(error);
  if (map == WindowMapRequest::State::Waiting) return RaiseState::Waiting;
  impl.raising.reset();
  if (map == WindowMapRequest::State::GaveUp) {
    SayAndLog("Raising the window: " + error);
    return RaiseState::GaveUp;
  }
  SDL_ShowWindow(impl.window.get());
  if (SDL_GetWindowFlags(impl.window.get()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(impl.window.get());
  SDL_RaiseWindow(impl.window.get());
  impl.device->ForceNextPresent();
  return RaiseState::Raised;
}

}  // namespace

MainWindow::MainWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MainWindow::~MainWindow() {
  WatchGameWindow(nullptr);  // the window goes with the game's own end
  SetCloseRequestWaker(nullptr);
  MainWindow* self = this;
  currentWindow.compare_exchange_strong(self, nullptr);
}

std::unique_ptr<MainWindow> MainWindow::Create(std::string_view titleCp932, std::string& error) {
  // A compositor that answered before SDL started its video subsystem and
  // answers no more has gone meanwhile: the failure is the display's loss,
  // not the window's. (On X11 the I/O error handler ends the game so.)
  const bool waylandAnswered = WaylandDisplayAnswers();
  std::unique_ptr<MainWindow> window = Open(titleCp932, error);
  if (!window && waylandAnswered && !WaylandDisplayAnswers()) EndForLostDisplay();
  return window;
}

std::unique_ptr<MainWindow> MainWindow::Open(std::string_view titleCp932, std::string& error) {
  auto impl = std::make_unique<Impl>();
  // Closing the window asks the player first; SDL must not quit on its own.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  WatchDisplayFromStart();  // SDL opens the display as its video subsystem starts
  GoOnAfterXErrorsFromStart();
  const bool videoUp = sdl::InitSubsystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
  KeepDisplayWatchOnX11();
  KeepGoingOnAfterXErrorsOnX11();  // in place of SDL's handler, which ends the process on any X error
  if (!videoUp) {
    NameUnreachableDisplay(error);
    return nullptr;
  }
  impl->video.up = true;
  if (!SayWhenNothingShows(error)) return nullptr;
  std::string title = Cp932ToUtf8(titleCp932);
  // Shown once its frame hints are set: some window managers read them only when a window appears.
  impl->window =
      sdl::MakeWindow(title.c_str(), kScreenWidth, kScreenHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN, error);
  if (!impl->window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    error = "no window can be made on SDL's \"" + std::string(driver ? driver : "") + "\" video driver (" + error + ")";
    return nullptr;
  }
  WatchDisplayConnection(impl->window.get());  // a window made anew for its renderer keeps the connection

  sdl::OwnedRenderer renderer = MakeWindowRenderer(impl->window.get(), error);
  if (!renderer) return nullptr;
  ApplyWindowFrameHints(impl->window.get(), kMinimumSize);  // after the renderer: it may have made the window anew
  if (!MapWindowInTime(impl->window.get(), error)) return nullptr;
  SDL_ShowWindow(impl->window.get());
  impl->device = sdl::SdlRenderDevice::Create(std::move(renderer), nullptr, error);
  if (!impl->device) return nullptr;
  WatchGameWindow(impl->window.get());

  SetCloseRequestWaker([] {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);  // thread-safe; only wakes the pump
  });
  return std::unique_ptr<MainWindow>(new MainWindow(std::move(impl)));
}

RenderDevice& MainWindow::Device() { return *impl_->device; }

void MainWindow::PumpEvents(WindowEventHandler& handler) {
  ServeQueuedMessageBoxes();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent out;
    switch (e.type) {
      case SDL_QUIT:  // the desktop asks the application to quit (our signal handlers come first)
        OnQuitEvent();
        continue;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        impl_->device->RendererReset(e.type == SDL_RENDER_DEVICE_RESET);
        continue;
      case SDL_WINDOWEVENT:
        if (SpoilsPicture(e.window.event)) impl_->device->ForceNextPresent();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) PostCloseRequest();
        // The window has no maximised state; the picture keeps its size unless resized by hand.
        if (e.window.event == SDL_WINDOWEVENT_MAXIMIZED) SDL_RestoreWindow(impl_->window.get());
        continue;
      case SDL_MOUSEMOTION:
        out.kind = WindowEventKind::MouseMove;
        out.point = impl_->ToPicture(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // The second press of a double click is a double-click message, which no scene takes.
        if (down && e.button.clicks >= 2 && e.button.clicks % 2 == 0) continue;
        if (e.button.button == SDL_BUTTON_LEFT) {
          out.kind = down ? WindowEventKind::LeftDown : WindowEventKind::LeftUp;
          SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          out.kind = down ? WindowEventKind::RightDown : WindowEventKind::RightUp;
        } else {
          continue;
        }
        out.point = impl_->ToPicture(e.button.x, e.button.y);
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (e.wheel.y == 0) continue;
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        out.kind = WindowEventKind::Wheel;
        out.wheelDelta = notches * 120;
        break;
      }
      default:
        continue;
    }
    handler.OnWindowEvent(out);
  }
  if (impl_->open && TakeTerminationRequest()) {
    WindowEvent terminate;
    terminate.kind = WindowEventKind::Terminate;
    handler.OnWindowEvent(terminate);
  }
  if (const CloseRequestKind close = TakeCloseRequestKind(); close != CloseRequestKind::None && impl_->open) {
    WindowEvent event;
    event.kind = close == CloseRequestKind::Confirmed ? WindowEventKind::Terminate : WindowEventKind::Close;
    handler.OnWindowEvent(event);
  }
  RaiseWhenAsked();
}

void MainWindow::Present() {
  if (impl_->open) impl_->device->Present();
}

void MainWindow::Destroy() {
  if (!impl_->open) return;
  impl_->open = false;
  SDL_HideWindow(impl_->window.get());
  AnswerQueuedMessageBoxes();  // nobody will show them now
}

bool MainWindow::IsOpen() const { return impl_->open; }

void MainWindow::Raise() {
  AskForRaise(*impl_);
  FinishRaise(*impl_);
}

bool MainWindow::RaiseWhenAsked() {
  SingleInstance* instance = GetSingleInstance();
  const bool asked = instance && instance->TakeRaiseRequest();
  // The start that asked is told whether a window comes up: under a driver that shows nothing there is none.
  if (asked && !(impl_->open && VideoDriverShowsWindows())) {
    instance->AnswerRaiseRequests(SingleInstance::RaiseAnswer::NoWindow);
  }
  if (asked) AskForRaise(*impl_);
  const RaiseState state = FinishRaise(*impl_);
  if (instance) {
    // Told only what came of it; a start still waiting when it would stop hears that the window is not shown yet.
    if (state == RaiseState::Raised) instance->AnswerRaiseRequests(SingleInstance::RaiseAnswer::Raised);
    if (state == RaiseState::GaveUp) instance->AnswerRaiseRequests(SingleInstance::RaiseAnswer::NotShownYet);
    instance->AnswerOverdueRaiseRequests();
  }
  return asked || state == RaiseState::Raised;
}

bool MainWindow::ToggleFullScreen() {
  Uint32 flags = IsWindowed() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (SDL_SetWindowFullscreen(impl_->window.get(), flags) != 0) {
    SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "%s", sdl::Failure("SDL_SetWindowFullscreen").c_str());
  }
  impl_->device->ForceNextPresent();  // the output changed size, whatever events follow
  return IsWindowed();
}

bool MainWindow::IsWindowed() const {
  return (SDL_GetWindowFlags(impl_->window.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) == 0;
}

std::string MainWindow::TitleUtf8() const { return SDL_GetWindowTitle(impl_->window.get()); }

Point MainWindow::CursorPosition() const {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  return impl_->ToPicture(x, y);
}

Point MainWindow::ToPicture(int windowX, int windowY) const { return impl_->ToPicture(windowX, windowY); }

MainWindow* GetMainWindow() { return currentWindow.load(); }

SDL_Window* MainSdlWindow() {
  MainWindow* window = currentWindow.load();
  return window ? window->GetImpl().window.get() : nullptr;
}
SDL_Renderer* MainSdlRenderer() {
  MainWindow* window = currentWindow.load();
  return window && window->GetImpl().device ? window->GetImpl().device->Renderer() : nullptr;
}
void SetMainWindow(MainWindow* window) { currentWindow.store(window); }

int RunMainLoop(MainWindow& window, WindowEventHandler& handler, const std::function<void(double)>& frame) {
  Clock& clock = GetClock();
  int64_t previous = clock.Counter();
  int64_t previousInBoxes = CounterTicksInMessageBoxes();
  for (;;) {
    window.PumpEvents(handler);
    if (!window.IsOpen()) break;
    int64_t now = clock.Counter();
    // A box held the game still: that time is no part of the frame.
    const int64_t inBoxes = CounterTicksInMessageBoxes();
    const int64_t ticks = std::max<int64_t>(0, now - previous - (inBoxes - previousInBoxes));
    double elapsed = static_cast<double>(ticks) / static_cast<double>(clock.Frequency());
    previous = now;
    previousInBoxes = inBoxes;
    frame(elapsed);
    window.Present();
  }
  return 0;
}

}  // namespace platform
