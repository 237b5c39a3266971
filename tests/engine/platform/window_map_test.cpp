// Showing the main window while the window manager drops its map requests,
// as one does that starts or is replaced as the window appears, at start-up
// and when a second start asks for the window. CTest runs this program
// under an Xvfb of its own; the window manager is the test program
// test_window_manager, told which requests to drop.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/single_instance.h"
#include "engine/platform/window_map.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "engine/platform/x11_window.h"
#include "tests/engine/platform/x11_server.h"
#include "tests/support/x_display.h"

extern char** environ;

namespace platform {
namespace {

// test_window_manager, running until the object goes; what it says is read
// as the test asks.
class DroppingWindowManager {
public:
  // `drops`: how many map requests it drops, or "every".
  explicit DroppingWindowManager(const char* drops) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(TEST_WINDOW_MANAGER), const_cast<char*>(drops), nullptr};
    if (posix_spawn(&pid_, TEST_WINDOW_MANAGER, &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    output_ = out[0];
  }
  ~DroppingWindowManager() {
    Stop();
    if (output_ >= 0) close(output_);
  }
  DroppingWindowManager(const DroppingWindowManager&) = delete;
  DroppingWindowManager& operator=(const DroppingWindowManager&) = delete;

  // Waits until it holds the redirect; false when it ended first.
  bool Managing() { return WaitForSaid("managing\n"); }
  // Ends it; its redirect goes with its connection.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  // Waits until it has said `line` (without its newline) `times` times;
  // false when it did not within the limit of a hang.
  bool WaitForSaid(const std::string& line, int times = 1) {
    const std::string whole = line.back() == '\n' ? line : line + "\n";
    const auto until = std::chrono::steady_clock::now() + testsupport::kEventWait;
    while (Count(whole) < times) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !Read(static_cast<int>(left.count()))) return false;
    }
    return true;
  }
  // What it said of each map request ("dropped <id>", "mapped <id>"), so far.
  std::vector<std::string> Requests() {
    while (Read(0)) {
    }
    std::vector<std::string> lines;
    std::istringstream in(said_);
    for (std::string line; std::getline(in, line);) {
      if (line != "managing") lines.push_back(line);
    }
    return lines;
  }

private:
  int Count(const std::string& whole) const {
    int count = 0;
    for (size_t at = said_.find(whole); at != std::string::npos; at = said_.find(whole, at + 1)) {
      count += at == 0 || said_[at - 1] == '\n' ? 1 : 0;
    }
    return count;
  }
  // Reads what it said within `ms`; false when nothing came (or it ended).
  bool Read(int ms) {
    if (output_ < 0) return false;
    pollfd readable{output_, POLLIN, 0};
    if (poll(&readable, 1, ms) <= 0) return false;
    char buffer[256];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) return false;
    said_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  pid_t pid_ = 0;
  int output_ = -1;
  std::string said_;
};

struct Recorder final : WindowEventHandler {
  void OnWindowEvent(const WindowEvent&) override {}
};

// Of this process: the cases run side by side.
const std::string kLock = "lumeweave-raise-" + std::to_string(getpid());

// The single-instance lock of the running game, answering a start within
// three quarters of `answerWait`.
class Instance {
public:
  explicit Instance(std::chrono::milliseconds answerWait) {
    SingleInstance::Outcome outcome;
    lock_ = SingleInstance::Acquire(kLock, outcome, answerWait);
    SetSingleInstance(lock_.get());
  }
  ~Instance() { SetSingleInstance(nullptr); }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  bool Held() const { return lock_ != nullptr; }

private:
  std::unique_ptr<SingleInstance> lock_;
};

// A second start of the game, on a thread of its own, waiting `answerWait`
// for the running game's answer.
class SecondStart {
public:
  explicit SecondStart(std::chrono::milliseconds answerWait)
      : thread_([this, answerWait] {
          SingleInstance::Acquire(kLock, outcome_, answerWait);
          done_ = true;
        }) {}
  ~SecondStart() { thread_.join(); }
  SecondStart(const SecondStart&) = delete;
  SecondStart& operator=(const SecondStart&) = delete;
  bool Done() const { return done_.load(); }
  SingleInstance::Outcome Outcome() const { return done_ ? outcome_ : SingleInstance::Outcome::First; }

private:
  SingleInstance::Outcome outcome_ = SingleInstance::Outcome::First;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

class WindowMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* why = WhyNoX11Server()) SKIP_OR_FAIL(why);
    std::string error;
    x.reset(testsupport::OpenDisplayWithin(nullptr, testsupport::kEventWait, error));
    ASSERT_TRUE(x) << error;
  }
  void TearDown() override { SetWindowMapTiming({}); }

  int MapState(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(x.get(), window, &attributes) ? attributes.map_state : -1;
  }

  // Unmaps the main window from the test's connection, as a window manager
  // minimises it, once the server has served the requests SDL made when it
  // showed the window (its focus request fails on an unmapped window); the
  // window, or 0 when SDL did not see it minimised.
  Window Minimise() {
    const std::optional<X11Window> own = X11WindowOf(MainSdlWindow());
    if (!own) return 0;
    XSync(own->display, False);
    XUnmapWindow(x.get(), own->window);
    XSync(x.get(), False);
    const bool seen = testsupport::WaitUntil([] {
      SDL_PumpEvents();
      return (SDL_GetWindowFlags(MainSdlWindow()) & SDL_WINDOW_MINIMIZED) != 0;
    });
    return seen ? own->window : 0;
  }

  // Runs `step`, which shows a window while `wm` drops its map requests.
  // Should the step hang in a wait for the map, a watchdog maps each window
  // `wm` dropped past it (override-redirect) after the limit of a hang, so
  // that the step returns and the test ends; whether it had to.
  static bool NeededRescue(DroppingWindowManager& wm, const std::function<void()>& step) {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    bool rescued = false;
    std::thread watchdog([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (changed.wait_for(lock, testsupport::kEventWait, [&] { return done; })) return;
      rescued = true;
      std::string error;
      OwnedDisplay own(testsupport::OpenDisplayWithin(nullptr, testsupport::kEventWait, error));
      if (!own) return;
      for (const std::string& request : wm.Requests()) {
        if (request.rfind("dropped ", 0) != 0) continue;
        const Window window = std::stoul(request.substr(8));
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        XChangeWindowAttributes(own.get(), window, CWOverrideRedirect, &attributes);
        XMapWindow(own.get(), window);
      }
      XSync(own.get(), False);
    });
    step();
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    changed.notify_all();
    watchdog.join();
    return rescued;
  }

  OwnedDisplay x;
};

// A window manager that drops the window's first map request: asked again,
// it maps the window, and the game starts.
TEST_F(WindowMapTest, TheWindowShowsWhenTheFirstMapRequestIsDropped) {
  DroppingWindowManager wm("1");
  ASSERT_TRUE(wm.Managing()) << "the test window manager did not start";
  std::string error;
  std::unique_ptr<MainWindow> window;
  ASSERT_FALSE(NeededRescue(wm, [&] { window = MainWindow::Create("map wait", error); }))
      << "the window's show waited without a limit for a map that never came";
  ASSERT_TRUE(window) << error;
  SetMainWindow(window.get());
  const Window id = XWindowOf(MainSdlWindow());
  ASSERT_NE(id, 0u);
  const std::string said = std::to_string(id);
  ASSERT_TRUE(wm.WaitForSaid("mapped " + said));
  EXPECT_EQ(wm.Requests(), (std::vector<std::string>{"dropped " + said, "mapped " + said}));
  EXPECT_EQ(MapState(id), IsViewable);
  SetMainWindow(nullptr);
}

// A window manager that maps nothing: the window is asked for again and
// again, and after the limit the window cannot be made, saying why.
TEST_F(WindowMapTest, AWindowNeverMappedFailsWithinTheLimit) {
  DroppingWindowManager wm("every");
  ASSERT_TRUE(wm.Managing()) << "the test window manager did not start";
  SetWindowMapTiming({std::chrono::milliseconds(200), std::chrono::milliseconds(1000)});
  std::string error;
  std::unique_ptr<MainWindow> window;
  const auto started = std::chrono::steady_clock::now();
  ASSERT_FALSE(NeededRescue(wm, [&] { window = MainWindow::Create("map wait", error); }))
      << "the window's show waited without a limit";
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
  EXPECT_FALSE(window);
  const std::string took = "the window was not shown within 1.0 s: the window manager took ";
  const size_t at = error.find(took);
  ASSERT_NE(at, std::string::npos) << error;
  const size_t asked = std::stoul(error.substr(at + took.size()));
  EXPECT_GE(asked, 2u) << "asked again";
  EXPECT_TRUE(testsupport::WaitUntil([&] { return wm.Requests().size() >= asked; }));
  const std::vector<std::string> requests = wm.Requests();
  EXPECT_EQ(requests.size(), asked);
  for (const std::string& request : requests) EXPECT_EQ(request.rfind("dropped ", 0), 0u) << request;
}

// Minimised (unmapped, as a window manager minimises it), then asked for
// by a second start while a window manager that has just started drops its
// first map request: the raise asks for the map and returns, the loop asks
// again later, and the window shows again. The start is told it was raised
// only once it was.
TEST_F(WindowMapTest, RaisingAMinimisedWindowAsksAgainForTheMap) {
  // Only a hang holds a call between the first request and its check this long.
  SetWindowMapTiming({std::chrono::milliseconds(2000), std::chrono::milliseconds(30000)});
  std::string error;
  std::unique_ptr<MainWindow> window = MainWindow::Create("map wait", error);
  ASSERT_TRUE(window) << error;
  SetMainWindow(window.get());
  const Window id = Minimise();
  ASSERT_NE(id, 0u);
  Instance holder(std::chrono::minutes(2));
  ASSERT_TRUE(holder.Held());

  DroppingWindowManager replaced("1");
  ASSERT_TRUE(replaced.Managing()) << "the test window manager did not start";
  SecondStart second(std::chrono::minutes(2));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return window->RaiseWhenAsked(); })) << "the request did not come";
  EXPECT_NE(MapState(id), IsViewable) << "the raise waited for the window manager";
  EXPECT_FALSE(second.Done()) << "told before the window showed";

  Recorder events;
  ASSERT_TRUE(testsupport::WaitUntil([&] {
    window->PumpEvents(events);
    return second.Done();
  })) << "the start was never answered";
  EXPECT_EQ(second.Outcome(), SingleInstance::Outcome::Raised);
  EXPECT_EQ(MapState(id), IsViewable);
  const std::string said = std::to_string(id);
  ASSERT_TRUE(replaced.WaitForSaid("mapped " + said));
  EXPECT_EQ(replaced.Requests(), (std::vector<std::string>{"dropped " + said, "mapped " + said}));
  SetMainWindow(nullptr);
}

// A window manager that shows the window once and never again: raised for a
// second start, the window is asked for each retry while the loop goes on;
// the start hears, before it stops waiting, that the window is not shown
// yet, and after the limit the raise gives up, saying so.
TEST_F(WindowMapTest, ARaiseNeverShownGivesUpWhileTheLoopGoesOn) {
  // The window's first show asks once: a second request would be dropped too.
  SetWindowMapTiming({testsupport::kEventWait, testsupport::kEventWait});
  testsupport::TempDir dir;
  OpenLog("system.log");
  DroppingWindowManager wm("first-only");
  ASSERT_TRUE(wm.Managing()) << "the test window manager did not start";
  std::string error;
  std::unique_ptr<MainWindow> window;
  ASSERT_FALSE(NeededRescue(wm, [&] { window = MainWindow::Create("map wait", error); }));
  ASSERT_TRUE(window) << error;
  SetMainWindow(window.get());
  const std::string said = std::to_string(XWindowOf(MainSdlWindow()));
  ASSERT_TRUE(wm.WaitForSaid("mapped " + said));
  const Window id = Minimise();
  ASSERT_NE(id, 0u);
  SetWindowMapTiming({std::chrono::milliseconds(200), std::chrono::milliseconds(4000)});
  // It answers a start within 300 ms, long before the raise gives up.
  Instance holder(std::chrono::milliseconds(400));
  ASSERT_TRUE(holder.Held());

  SecondStart second(std::chrono::minutes(2));
  const std::string gaveUp = "Raising the window: XMapRaised: the window was not shown within 4.0 s: ";
  int pumpsAfterTheAnswer = 0;  // while the raise still waited
  Recorder events;
  ASSERT_TRUE(testsupport::WaitUntil([&] {
    window->PumpEvents(events);
    const bool over = dir.Read("system.log").find(gaveUp) != std::string::npos;
    if (second.Done() && !over) ++pumpsAfterTheAnswer;
    return second.Done() && over;
  })) << "the raise did not give up";
  EXPECT_EQ(second.Outcome(), SingleInstance::Outcome::NotShownYet);
  EXPECT_GT(pumpsAfterTheAnswer, 0) << "the loop waited in the raise";
  EXPECT_NE(MapState(id), IsViewable);

  const std::string log = dir.Read("system.log");
  const std::string took = gaveUp + "the window manager took ";
  const size_t asked = std::stoul(log.substr(log.find(took) + took.size()));
  EXPECT_GE(asked, 2u) << "asked again";
  ASSERT_TRUE(wm.WaitForSaid("dropped " + said, static_cast<int>(asked)));
  const std::vector<std::string> requests = wm.Requests();
  ASSERT_EQ(requests.size(), asked + 1);
  EXPECT_EQ(requests.front(), "mapped " + said);
  for (size_t i = 1; i < requests.size(); ++i) EXPECT_EQ(requests[i], "dropped " + said);
  SetMainWindow(nullptr);
}

}  // namespace
}  // namespace platform
