#pragma once
// The program's one window: resizable (200 x 200 at least), showing the
// 640 x 480 picture letterboxed, with its drawing device and event pump.
// Main thread only, except where a function says otherwise.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/geometry.h"
#include "engine/platform/render_device.h"

namespace platform {

// Close asks the player first; Terminate ends without asking (a terminating
// signal, or a close request confirmed by a fatal error's box).
enum class WindowEventKind { MouseMove, LeftDown, LeftUp, RightDown, RightUp, Wheel, Close, Terminate };

// One event of the window, in picture coordinates (pixels of the 640 x 480
// picture; negative or beyond 640 x 480 while the left button is held
// outside it). Wheel: 120 per notch away from the user, -120 towards.
struct WindowEvent {
  WindowEventKind kind = WindowEventKind::MouseMove;
  Point point;
  int wheelDelta = 0;
};

// Receives the window's events (the game's window procedure).
class WindowEventHandler {
public:
  virtual ~WindowEventHandler() = default;
  virtual void OnWindowEvent(const WindowEvent& event) = 0;
};

class MainWindow {
public:
  // Opens the window titled `titleCp932` with a 640 x 480 client area and its
  // device; nullptr with `error` (the failing SDL call) when it cannot. A
  // display that is named (DISPLAY, WAYLAND_DISPLAY) but cannot be opened
  // fails so too, and so does SDL's X11 or Wayland driver asked for by name
  // when its display cannot be reached, `error` naming the display. Where
  // the display went away while the window was being made, the game ends as
  // for a lost display (display_loss.h); so too, once made, where another
  // program destroys the window (display_watch.h).
  static std::unique_ptr<MainWindow> Create(std::string_view titleCp932, std::string& error);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  RenderDevice& Device();
  // Delivers the waiting events. The close box and PostCloseRequest (any
  // thread) become one Close event; a termination request (termination.h)
  // or a confirmed close request one Terminate event; a second start of the
  // program raises the window. Boxes other threads asked for are shown first.
  void PumpEvents(WindowEventHandler& handler);
  // Shows the back buffer.
  void Present();
  // Closes the window; the main loop ends after the current step.
  void Destroy();
  bool IsOpen() const;
  // Shows the window (hidden or minimised, it asks the window manager to map
  // it again) and raises it, without waiting for the window manager: once
  // the window is shown, a later RaiseWhenAsked finishes the raise. The map
  // is asked for again each second; after 30 s the raise gives up, saying so
  // on standard error and in the log.
  void Raise();
  // Raises the window when a second start of the program asked since the
  // last call (single_instance.h), and goes on with a raise under way. The
  // start is told what came of it: raised once the window is shown and
  // raised, else, before it stops waiting, that the window is not shown yet.
  // True when a start asked, or the window was just raised. Every wait on
  // the main thread that shows the window calls it (the pump, the box in the
  // window), and none waits in it for the window manager.
  bool RaiseWhenAsked();
  // Switches between windowed and full screen; returns true when windowed afterwards.
  bool ToggleFullScreen();
  bool IsWindowed() const;
  std::string TitleUtf8() const;
  // The mouse position in picture coordinates.
  Point CursorPosition() const;
  // A point of the window (SDL window coordinates) in picture coordinates.
  Point ToPicture(int windowX, int windowY) const;

  // The backend's state (opaque outside engine/platform).
  struct Impl;
  Impl& GetImpl() { return *impl_; }

private:
  explicit MainWindow(std::unique_ptr<Impl> impl);
  static std::unique_ptr<MainWindow> Open(std::string_view titleCp932, std::string& error);
  std::unique_ptr<Impl> impl_;
};

// The window in use, or null (set by whoever owns it).
MainWindow* GetMainWindow();
void SetMainWindow(MainWindow* window);

// The framework's main loop: pump events, then, while the window is open,
// one frame with the seconds since the previous frame began (read from the
// clock service, less the time spent in message boxes), then present.
// Returns the exit code (0) once the window is gone.
int RunMainLoop(MainWindow& window, WindowEventHandler& handler, const std::function<void(double elapsedSeconds)>& frame);

}  // namespace platform
