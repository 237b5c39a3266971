// The main window on SDL's real video drivers. On an X server (CTest runs
// this program under an Xvfb of its own): the size hints a window manager
// reads, whatever renderer the window got, close requests sent the way a
// window manager sends them, and SDL's own box. Without a display: the
// driver SDL falls back to.
#include <SDL.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Debian 12's glibc declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

#include "engine/platform/child_processes.h"
#include "engine/platform/close_request.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/log.h"
#include "engine/platform/main_window.h"
#include "engine/platform/run_watch.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/sdl_message_box.h"
#include "engine/platform/termination.h"
#include "engine/platform/window_message_box.h"
#include "engine/util/sjis.h"
#include "tests/support/reported_end_write.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/engine/platform/x11_server.h"
#include "tests/support/x_display.h"

namespace platform {
namespace {

// Motif window-manager hints: which functions and decorations a window offers.
constexpr unsigned long kMwmHintsFunctions = 1ul << 0;
constexpr unsigned long kMwmHintsDecorations = 1ul << 1;
constexpr unsigned long kMwmFuncAll = 1ul << 0;
constexpr unsigned long kMwmFuncResize = 1ul << 1;
constexpr unsigned long kMwmFuncMaximize = 1ul << 4;
constexpr unsigned long kMwmFuncClose = 1ul << 5;
constexpr unsigned long kMwmDecorAll = 1ul << 0;
constexpr unsigned long kMwmDecorMaximize = 1ul << 6;

// How process `pid` (one thread) takes SIGTERM, SIGINT and SIGHUP where it
// does not take their default action ("SIGTERM caught"), from /proc.
std::string TerminationSignalsNotDefault(long pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string out;
  for (std::string line; std::getline(status, line);) {
    for (const auto& [field, how] : {std::pair{"SigBlk:", "blocked"}, {"SigIgn:", "ignored"}, {"SigCgt:", "caught"}}) {
      if (line.rfind(field, 0) != 0) continue;
      const unsigned long long mask = std::stoull(line.substr(std::strlen(field)), nullptr, 16);
      for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}) {
        if (mask & (1ull << (signal - 1))) out += std::string(out.empty() ? "" : ", ") + name + " " + how;
      }
    }
  }
  return out;
}

// A window manager's own connection to the server.
class X11Test : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* why = WhyNoX11Server()) SKIP_OR_FAIL(why);
    std::string error;
    wm.reset(testsupport::OpenDisplayWithin(nullptr, testsupport::kEventWait, error));
    ASSERT_TRUE(wm) << error;
  }
  void TearDown() override { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }

  std::unique_ptr<MainWindow> Open() {
    std::string error;
    auto window = MainWindow::Create(SJ("翠嶺奇譚　～宵霞夢譚～").View(), error);
    EXPECT_TRUE(window) << error;
    return window;
  }

  // The window's Motif hints (flags, functions, decorations), empty when unset.
  std::vector<unsigned long> MotifHints(Window w) {
    const Atom atom = XInternAtom(wm.get(), "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(wm.get(), w, atom, 0, 5, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32) {
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      out.assign(values, values + count);
    }
    if (data) XFree(data);
    return out;
  }

  void SendDeleteWindow(Window w) { testsupport::SendDeleteWindow(wm.get(), w); }

  // The window of that name (UTF-8) below `under` (the root: also inside a
  // window manager's frames), or 0.
  Window WindowNamed(const char* name, Window under = 0, int depth = 0) {
    if (!under) {
      // A window may go while the tree is walked: that error means nothing here.
      XSync(wm.get(), False);
      const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
      const Window found = WindowNamed(name, DefaultRootWindow(wm.get()), 0);
      XSync(wm.get(), False);
      XSetErrorHandler(previous);
      return found;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(wm.get(), under, &root, &parent, &children, &count)) {
      const Atom netName = XInternAtom(wm.get(), "_NET_WM_NAME", False);
      for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long length = 0, after = 0;
        unsigned char* title = nullptr;
        if (XGetWindowProperty(wm.get(), children[i], netName, 0, 64, False, AnyPropertyType, &type, &format, &length,
                               &after, &title) == Success &&
            title && std::string(reinterpret_cast<const char*>(title), length) == name) {
          found = children[i];
        }
        if (title) XFree(title);
        if (!found && depth < 2) found = WindowNamed(name, children[i], depth + 1);
      }
    }
    if (children) XFree(children);
    return found;
  }

  // Waits for the window of that name to be there or gone.
  bool WaitForWindow(const char* name, bool there) {
    return testsupport::WaitUntil([&] { return (WindowNamed(name) != 0) == there; }, testsupport::kEventWait,
                                  std::chrono::milliseconds(10));
  }

  OwnedDisplay wm;
};

// The window keeps its 200 x 200 minimum and offers no maximise, on the
// renderer SDL picks and on each one asked for by name (some make the X
// window anew), and after full screen and back.
TEST_F(X11Test, MinimumSizeAndNoMaximiseOnEveryRenderer) {
  for (const char* driver : {"", "software", "opengl", "opengles2"}) {
    SCOPED_TRACE(*driver ? driver : "picked by SDL");
    if (*driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    auto window = Open();
    ASSERT_TRUE(window);
    SetMainWindow(window.get());
    const Window w = XWindowOf(MainSdlWindow());
    ASSERT_NE(w, 0u);
    for (const char* when : {"opened", "back from full screen"}) {
      SCOPED_TRACE(when);
      XSizeHints hints{};
      long supplied = 0;
      ASSERT_TRUE(XGetWMNormalHints(wm.get(), w, &hints, &supplied));
      ASSERT_TRUE(hints.flags & PMinSize);
      EXPECT_EQ(hints.min_width, 200);
      EXPECT_EQ(hints.min_height, 200);
      EXPECT_FALSE(hints.flags & PMaxSize) << "the window stays resizable";

      const std::vector<unsigned long> motif = MotifHints(w);
      ASSERT_GE(motif.size(), 3u);
      EXPECT_TRUE(motif[0] & kMwmHintsFunctions);
      EXPECT_TRUE(motif[0] & kMwmHintsDecorations);
      EXPECT_EQ(motif[1] & (kMwmFuncAll | kMwmFuncMaximize), 0u);
      EXPECT_EQ(motif[1] & (kMwmFuncResize | kMwmFuncClose), kMwmFuncResize | kMwmFuncClose);
      EXPECT_EQ(motif[2] & (kMwmDecorAll | kMwmDecorMaximize), 0u);
      window->ToggleFullScreen();
      window->ToggleFullScreen();
    }
    SetMainWindow(nullptr);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }
}

struct CloseCounter final : WindowEventHandler {
  void OnWindowEvent(const WindowEvent& e) override { closes += e.kind == WindowEventKind::Close ? 1 : 0; }
  int closes = 0;
};

// The close box pressed twice (two WM_DELETE_WINDOW messages) while the
// close question is open asks nothing more once it is answered No; while
// another box is open the request waits for the game.
TEST_F(X11Test, CloseRequestsDuringTheCloseQuestionAreDropped) {
  auto window = Open();
  ASSERT_TRUE(window);
  SetMainWindow(window.get());
  const Window w = XWindowOf(MainSdlWindow());
  ASSERT_NE(w, 0u);
  for (const bool closeQuestion : {true, false}) {
    SCOPED_TRACE(closeQuestion ? "the close question" : "another box");
    WindowMessageBox boxes;
    bool pressed = false;
    boxes.SetShownHook([&](const std::vector<uint32_t>&) {
      if (pressed) return;
      pressed = true;
      SendDeleteWindow(w);
      SendDeleteWindow(w);
      // Both reach SDL's queue before the answer does.
      EXPECT_TRUE(testsupport::WaitUntil([] {
        SDL_PumpEvents();
        SDL_Event seen[8];
        const int n = SDL_PeepEvents(seen, 8, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        int closes = 0;
        for (int i = 0; i < n; ++i) closes += seen[i].window.event == SDL_WINDOWEVENT_CLOSE ? 1 : 0;
        return closes == 2;
      })) << "the close requests reach SDL";
      SDL_Event escape{};
      escape.type = SDL_KEYDOWN;
      escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      SDL_PushEvent(&escape);
    });
    MessageBoxResult answer;
    {
      std::unique_ptr<CloseQuestionScope> asking;
      if (closeQuestion) asking = std::make_unique<CloseQuestionScope>();
      answer = boxes.Show({std::string(SJ("終了確認").View()), std::string(SJ("終了してもよいですか？").View()),
                           MessageBoxButtons::YesNo});
    }
    EXPECT_TRUE(pressed) << "the box was shown in the window";
    EXPECT_EQ(answer, MessageBoxResult::No);
    CloseCounter counter;
    window->PumpEvents(counter);
    EXPECT_EQ(counter.closes, closeQuestion ? 0 : 1);
  }
  SetMainWindow(nullptr);
}

// SDL's own box (shown when the game's font is missing) runs a loop no
// signal reaches: a termination request still closes it, with its default
// answer, and takes it off the screen.
TEST_F(X11Test, ATerminationRequestClosesSdlsOwnBox) {
  if (!testsupport::OnPath("xwininfo")) SKIP_OR_FAIL("no xwininfo (Debian package x11-utils; ./setup.sh installs it)");
  auto window = Open();
  ASSERT_TRUE(window);
  SetMainWindow(window.get());
  TakeTerminationRequest();
  // The box is looked for from a process started before it: SDL forks the
  // box from a thread of its own, and under AddressSanitizer a fork while
  // another thread allocates (as a look through the window tree does) can
  // leave the child stuck on the allocator's lock.
  const char* finder[] = {"timeout", "120", "sh", "-c",
                          "until xwininfo -name 'sdl box' >/dev/null 2>&1; do sleep 0.05; done", nullptr};
  pid_t finding = 0;
  ASSERT_EQ(posix_spawnp(&finding, finder[0], nullptr, nullptr, const_cast<char* const*>(finder), environ), 0);
  std::atomic<bool> waiting{false};
  bool appeared = false;
  std::thread signal([&] {
    waiting.store(true);
    int status = 0;
    appeared = waitpid(finding, &status, 0) == finding && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    PostTerminationRequest();
    // Left open, the box is closed as a window manager would (its Escape answer) so that the test ends.
    if (!WaitForWindow("sdl box", false)) SendDeleteWindow(WindowNamed("sdl box"));
  });
  while (!waiting.load()) std::this_thread::yield();
  SdlMessageBox boxes;
  const MessageBoxResult answer = boxes.Show({"sdl box", "text", MessageBoxButtons::OkCancel});
  signal.join();
  EXPECT_TRUE(appeared) << "xwininfo did not find the box (Debian package x11-utils; ./setup.sh installs it)";
  EXPECT_EQ(answer, MessageBoxResult::Ok);
  EXPECT_FALSE(WindowNamed("sdl box"));
  TakeTerminationRequest();
  SetMainWindow(nullptr);
}

// SDL's own box is a process of its own on X11. When the process that shows
// it ends abruptly while it is up (the run watch ends the game while
// the main thread is held, or the display is lost), the box goes with it,
// window and process; meanwhile it takes a termination signal's default
// action, not the game's handlers (which only post a request there).
TEST_F(X11Test, SdlsOwnBoxEndsWithTheProcessThatShowsIt) {
  // The helper ends once the line comes or this end of its input closes.
  struct Helper {
    pid_t pid = 0;
    int input = -1;
    ~Helper() {
      if (input >= 0) close(input);
      if (pid > 0) waitpid(pid, nullptr, 0);
    }
  } helper;
  int input[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  helper.input = input[1];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  char* const argv[] = {const_cast<char*>(SDL_BOX_HELPER), nullptr};
  const int spawned = posix_spawn(&helper.pid, SDL_BOX_HELPER, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  ASSERT_EQ(spawned, 0) << SDL_BOX_HELPER;

  ASSERT_TRUE(WaitForWindow("sdl box", true)) << "SDL's box did not show";
  const std::vector<long> boxes = ChildProcessesNamed(helper.pid, "sdl message box");
  ASSERT_EQ(boxes.size(), 1u) << "the box is no process of its own";
  const int box = pidfd_open(static_cast<pid_t>(boxes[0]), 0);
  ASSERT_GE(box, 0) << std::strerror(errno);
  EXPECT_EQ(TerminationSignalsNotDefault(boxes[0]), "");

  ASSERT_EQ(write(helper.input, "\n", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(helper.pid, &status, 0), helper.pid);
  helper.pid = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "wait status " << status;
  pollfd ended{box, POLLIN, 0};
  const bool gone = poll(&ended, 1, static_cast<int>(std::chrono::milliseconds(testsupport::kEventWait).count())) == 1;
  EXPECT_TRUE(gone) << "the box's process outlived the process that showed it";
  if (!gone) pidfd_send_signal(box, SIGKILL, nullptr, 0);  // left behind otherwise
  close(box);
  EXPECT_TRUE(WaitForWindow("sdl box", false)) << "the box's window stayed";
}

// In start-up (a box about a missing font), a termination request that
// closes SDL's own box ends the game as the run watch does: code 0, with the
// end write; never as the failed start-up that follows the box.
TEST_F(X11Test, ATerminationRequestThatClosesSdlsBoxInStartUpEndsAsTheWatchDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // Start-up's own bound ends nothing here: only the box's end can.
        RunWatch watch({.startup = std::chrono::minutes(10)});
        testsupport::ReportedEndWrite reported;
        SetEndWrite("global.dat", "settings", "");
        auto window = Open();
        SetMainWindow(window.get());
        PostTerminationRequest();
        SdlMessageBox boxes;
        boxes.Show({"sdl box", "text", MessageBoxButtons::Ok});
        std::fputs("start-up failed\n", stderr);
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "end write: settings");
  TakeTerminationRequest();
}

// Another program destroys the game's window (xdotool windowclose does):
// the game ends as for a lost display, writing what a normal end writes,
// with a line of its own. Whichever comes first notices: the window's
// DestroyNotify, taken by the pump (alone where the window was unmapped
// before, as a window manager does to minimise it: SDL then makes no
// request on it), or an error on a request that names the window, as each
// renderer's next frame shown makes.
TEST_F(X11Test, AWindowDestroyedByAnotherProgramEndsTheGame) {
  enum class Then { Pump, UnmapPump, Show };
  struct Case {
    const char* name;
    const char* renderer;  // null: the one SDL gives
    Then then;
  };
  const Case cases[] = {
      {"the pump", nullptr, Then::Pump},
      {"the pump, the window unmapped before", nullptr, Then::UnmapPump},
      {"a frame shown, the renderer SDL gives", nullptr, Then::Show},
      {"a frame shown, software", "software", Then::Show},
      {"a frame shown, OpenGL", "opengl", Then::Show},
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          if (c.renderer) SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.renderer);
          auto window = Open();
          SetMainWindow(window.get());
          const Window w = XWindowOf(MainSdlWindow());
          CloseCounter counter;
          const auto pump = [&] {
            for (int frame = 0; frame < 100; ++frame) {  // 1 s: the events come at once
              window->PumpEvents(counter);
              SDL_Delay(10);
            }
          };
          if (c.then == Then::UnmapPump) {
            XUnmapWindow(wm.get(), w);
            XSync(wm.get(), False);
            pump();
          }
          SetDisplayLostHook([] { std::fputs("settings written\n", stderr); });
          XDestroyWindow(wm.get(), w);
          XSync(wm.get(), False);
          if (c.then == Then::Show) {
            window->Device().ForceNextPresent();
            window->Present();
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            SDL_GetWindowWMInfo(MainSdlWindow(), &info);
            XSync(info.info.x11.display, False);  // its errors read, its events left to the pump
          } else {
            pump();
          }
          std::fputs("the game went on\n", stderr);
          std::_Exit(3);
        },
        ::testing::ExitedWithCode(kDisplayLostExitCode),
        ::testing::HasSubstr(std::string("settings written\n") + kWindowDestroyedLine + "\n"));
  }
}

// On X11 SDL's software renderer writes the window's own pixels, with no GL
// texture under it.
TEST_F(X11Test, TheSoftwareRendererWritesTheWindowsOwnPixels) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto window = Open();
  ASSERT_TRUE(window);
  SetMainWindow(window.get());
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(MainSdlRenderer(), &info), 0);
  EXPECT_STREQ(info.name, "software");
  const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  ASSERT_NE(hint, nullptr);
  EXPECT_STREQ(hint, "0");
  SetMainWindow(nullptr);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

// SDL_RENDER_DRIVER naming no renderer of SDL's asks for nothing: the
// window takes what it takes by default (SDL's software renderer where
// OpenGL runs on a software rasteriser, as under Xvfb), and the player and
// the log are told once.
TEST_F(X11Test, ARendererNameSdlLacksLeavesTheDefaultChoice) {
  const auto rendererName = [this] {
    auto window = Open();
    if (!window) return std::string("none");
    SetMainWindow(window.get());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(MainSdlRenderer(), &info);
    const std::string name = info.name ? info.name : "none";
    SetMainWindow(nullptr);
    return name;
  };
  const std::string byDefault = rendererName();
  testsupport::TempDir dir;
  OpenLog("system.log");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "nonesuch");
  testing::internal::CaptureStderr();
  const std::string taken = rendererName();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(taken, byDefault);
  const std::string line = "SDL_RENDER_DRIVER names no renderer SDL has (\"nonesuch\"): the default choice is made";
  const size_t at = said.find(line + "\n");
  ASSERT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said once: " << said;
  EXPECT_NE(dir.Read("system.log").find(line + "\r\n"), std::string::npos) << dir.Read("system.log");
}

// Sets environment variables (null: unset) while it lives.
class ScopedEnv {
public:
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      const char* was = std::getenv(name);
      saved_.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// An X display with no server: neither its abstract socket nor its file is there.
std::string NoServerDisplay() {
  for (int number = 800; number < 1000; ++number) {
    const int held = testsupport::ListenAsXDisplay(number);
    if (held < 0) continue;
    close(held);
    if (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) != 0) return ":" + std::to_string(number);
  }
  return "";
}

// Without a display and with no driver asked for, SDL falls back to one that
// shows nothing. Where none is named, the game runs unseen and the player is
// told so on standard error. Where DISPLAY or WAYLAND_DISPLAY names one, it
// could not be opened: no window is made, and the error names it. A driver
// asked for by name is the caller's choice and goes without a word.
TEST(MainWindow, ADisplayNamedButNotOpenedMakesNoWindowAndNoneNamedIsSaid) {
  const std::string x = NoServerDisplay();
  ASSERT_NE(x, "") << "no free X display number";
  const testsupport::TempDir runtime;  // no compositor's socket there
  const std::string wayland = "wayland-nonesuch";
  struct Case {
    const char* display;
    const char* wayland;
    std::string error;  // empty: the window is made
  };
  const Case cases[] = {
      {nullptr, nullptr, ""},
      {x.c_str(), nullptr, "cannot open display \"" + x + "\" (DISPLAY)"},
      {nullptr, wayland.c_str(), "cannot open display \"wayland-nonesuch\" (WAYLAND_DISPLAY)"},
      {x.c_str(), wayland.c_str(),
       "cannot open display \"" + x + "\" (DISPLAY) or \"wayland-nonesuch\" (WAYLAND_DISPLAY)"},
      {"", "", ""},  // set empty: none named
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") +
                 " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)"));
    const ScopedEnv env{{"SDL_VIDEODRIVER", nullptr},
                        {"DISPLAY", c.display},
                        {"WAYLAND_DISPLAY", c.wayland},
                        {"XDG_RUNTIME_DIR", runtime.Path().c_str()}};
    std::string error;
    testing::internal::CaptureStderr();
    auto window = MainWindow::Create("unseen", error);
    const std::string said = testing::internal::GetCapturedStderr();
    if (window && VideoDriverShowsWindows()) {
      EXPECT_EQ(said, "") << SDL_GetCurrentVideoDriver();  // a console display SDL can draw on
      continue;
    }
    // SDL's probing of other drivers may write lines of its own.
    if (!c.error.empty()) {
      EXPECT_FALSE(window);
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(said.find("No display"), std::string::npos) << said;
      continue;
    }
    ASSERT_TRUE(window) << error;
    const std::string driver = SDL_GetCurrentVideoDriver();
    const size_t line = said.find("No display: SDL fell back to its \"" + driver + "\" video driver");
    ASSERT_NE(line, std::string::npos) << said;
    EXPECT_EQ(said.find("No display", line + 1), std::string::npos) << "said once";
  }
  testing::internal::CaptureStderr();
  const ScopedEnv headless{{"SDL_VIDEODRIVER", "dummy"}, {"DISPLAY", x.c_str()}};
  std::string error;
  auto asked = MainWindow::Create("headless", error);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(asked) << error;
}

}  // namespace
}  // namespace platform
