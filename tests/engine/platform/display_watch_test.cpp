// The watch of the display's connection. CTest runs this program under an
// Xvfb of its own. A display lost while the game starts: a relay in front of
// the server lets each client connect (the server's setup reply goes
// through) and then ends the connection, as a server that ends at that
// moment does, at the same step on every run. The game's own closing of the
// display, with a look under way: no loss.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/main_window.h"
#include "engine/platform/run_watch.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/termination.h"
#include "engine/util/sjis.h"
#include "tests/support/reported_end_write.h"
#include "tests/support/wait_until.h"
#include "tests/engine/platform/x11_server.h"
#include "tests/support/x_display.h"

namespace platform {
namespace {

// The socket of X display `number`: the abstract name Xlib tries first, or the file.
int ConnectToDisplay(int number) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  for (const bool abstract : {true, false}) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), size) == 0) return fd;
    close(fd);
  }
  return -1;
}

// Listens as X display `number` (an abstract socket, so a number in use is
// refused at once) and passes each client's connection set-up through to
// display `server`; then the client reads the end of the connection.
class CuttingRelay {
public:
  explicit CuttingRelay(int server) : server_(server) {
    for (number_ = 700; number_ < 1000 && listener_ < 0; ++number_) listener_ = testsupport::ListenAsXDisplay(number_);
    --number_;
    if (listener_ >= 0) thread_ = std::thread([this] { Serve(); });
  }
  ~CuttingRelay() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    for (const int fd : open_) close(fd);
    if (listener_ >= 0) close(listener_);
  }
  bool Listening() const { return listener_ >= 0; }
  int Number() const { return number_; }

private:
  void Serve() {
    while (!stop_.load()) {
      pollfd ready{listener_, POLLIN, 0};
      if (poll(&ready, 1, 50) <= 0) continue;
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      open_.push_back(client);
      const int server = ConnectToDisplay(server_);
      if (server < 0) continue;
      open_.push_back(server);
      PassSetUp(client, server);
      // The client reads the end; what it still writes is taken, so it never meets a closed socket.
      shutdown(client, SHUT_WR);
    }
  }

  // Relays both ways until the server's set-up reply (8 bytes, then the
  // 4-byte units its bytes 6 and 7 count) has reached the client whole.
  void PassSetUp(int client, int server) {
    std::vector<unsigned char> reply;
    size_t replySize = 8;
    unsigned char byteOrder = 0;  // the client's first byte: 'l' little-endian, 'B' big
    while (reply.size() < replySize && !stop_.load()) {
      pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (poll(fds, 2, 50) <= 0) continue;
      unsigned char buffer[4096];
      if (fds[0].revents) {
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0 || write(server, buffer, static_cast<size_t>(got)) != got) return;
        if (!byteOrder) byteOrder = buffer[0];
      }
      if (fds[1].revents) {
        const ssize_t want = static_cast<ssize_t>(std::min(sizeof buffer, replySize - reply.size()));
        const ssize_t got = read(server, buffer, static_cast<size_t>(want));
        if (got <= 0 || write(client, buffer, static_cast<size_t>(got)) != got) return;
        reply.insert(reply.end(), buffer, buffer + got);
        if (reply.size() >= 8 && replySize == 8) {
          const unsigned units = byteOrder == 'B' ? (reply[6] << 8) | reply[7] : reply[6] | (reply[7] << 8);
          replySize = 8 + 4 * static_cast<size_t>(units);
        }
      }
    }
  }

  int server_;
  int number_ = 0;
  int listener_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<int> open_;
};

int DisplayNumber(const char* display) {
  const char* colon = display ? std::strchr(display, ':') : nullptr;
  return colon ? std::atoi(colon + 1) : -1;
}

// The display goes as SDL opens it, before there is a window: the game ends
// as it does for a display lost later, with the line and the code.
TEST(DisplayWatch, ADisplayLostAsSdlOpensItEndsTheGameAsLost) {
  // Ahead of the death test, in the parent: a skip or failure inside the child would read as its exit.
  if (const char* why = WhyNoX11Server()) SKIP_OR_FAIL(why);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int server = DisplayNumber(std::getenv("DISPLAY"));
  EXPECT_EXIT(
      {
        CuttingRelay relay(server);
        if (!relay.Listening()) std::_Exit(90);
        setenv("DISPLAY", (":" + std::to_string(relay.Number())).c_str(), 1);
        std::string error;
        auto window = MainWindow::Create(SJ("翠嶺奇譚").View(), error);
        std::fprintf(stderr, "the game went on: %s\n", window ? "a window was made" : error.c_str());
        std::_Exit(91);
      },
      ::testing::ExitedWithCode(kDisplayLostExitCode), kDisplayLostLine);
}

// Whether thread `task` of this process waits on a lock (a futex), read
// from /proc; false when it does not or cannot be told.
bool WaitsOnALock(pid_t task) {
  const std::string path = "/proc/self/task/" + std::to_string(task) + "/syscall";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char said[32] = {};
  const ssize_t got = read(fd, said, sizeof said - 1);
  close(fd);
  // "running", or the number of the call it waits in, then its arguments.
  return got > 0 && std::isdigit(static_cast<unsigned char>(said[0])) && std::strtol(said, nullptr, 10) == SYS_futex;
}

// Puts a socket whose peer has gone on descriptor `fd`, free since the
// display's connection there was closed: the next file the game opens may
// take the number, and a look there would read the end of a connection.
void PutDeadSocketOn(int fd) {
  ASSERT_EQ(fcntl(fd, F_GETFD), -1) << "the display's connection is still open";
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  close(pair[1]);
  if (pair[0] == fd) return;  // the lowest free number: it is there already
  ASSERT_EQ(dup2(pair[0], fd), fd);
  close(pair[0]);
}

// The game closes the display itself (a start-up that fails, the end: SDL
// shuts the socket down, then closes it) while the watch looks at it: the
// closing waits for the look, and no look afterwards sees the connection,
// even where its descriptor's number now holds a connection that ended.
TEST(DisplayWatch, TheGamesOwnClosingOfTheDisplayIsNoLoss) {
  if (const char* why = WhyNoX11Server()) SKIP_OR_FAIL(why);
  // The closing then waits on no lock but the watch's (a GL driver's threads are joined).
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  std::string error;
  std::unique_ptr<MainWindow> window = MainWindow::Create(SJ("翠嶺奇譚").View(), error);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  ASSERT_TRUE(window) << error;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SetMainWindow(window.get());
  const bool known = SDL_GetWindowWMInfo(MainSdlWindow(), &info);
  SetMainWindow(nullptr);
  ASSERT_TRUE(known) << SDL_GetError();
  const int fd = ConnectionNumber(info.info.x11.display);

  std::atomic<pid_t> closing{0};
  std::atomic<bool> closed{false};
  std::thread closer;
  SetDisplayLookHook([&] {
    if (closer.joinable()) return;
    closer = std::thread([&] {
      closing.store(static_cast<pid_t>(syscall(SYS_gettid)));
      window.reset();
      closed.store(true);
    });
    // Until the closing is done, or held back by this look.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return closed.load() || (closing.load() && WaitsOnALock(closing.load())); }));
    if (closed.load()) PutDeadSocketOn(fd);
  });
  EXPECT_FALSE(DisplayLost()) << "a look while the game closes the display";
  if (closer.joinable()) closer.join();
  SetDisplayLookHook(nullptr);
  ASSERT_TRUE(closed.load()) << "the look did not begin";
  if (fcntl(fd, F_GETFD) == -1) PutDeadSocketOn(fd);  // unless the look put it there
  EXPECT_FALSE(DisplayLost()) << "a look after the game closed the display";
  close(fd);
}

// The main thread held inside its own look at the display (as in the wait
// beside SDL's box, which looks every 50 ms) while start-up has a termination
// request waiting: the watch's looks only try the look's lock, and start-up's
// bound ends the game with the end write.
TEST(DisplayWatch, AMainThreadHeldInsideALookDoesNotHoldTheRunWatch) {
  if (const char* why = WhyNoX11Server()) SKIP_OR_FAIL(why);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        RunWatch watch;
        testsupport::ReportedEndWrite reported;
        SetEndWrite("global.dat", "settings", "");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        std::string error;
        std::unique_ptr<MainWindow> window = MainWindow::Create(SJ("翠嶺奇譚").View(), error);
        if (!window) {
          std::fprintf(stderr, "no window: %s\n", error.c_str());
          std::_Exit(90);
        }
        SetDisplayLookHook([] {
          if (syscall(SYS_gettid) != getpid()) return;  // the watch's own looks go on
          PostTerminationRequest();
          std::this_thread::sleep_for(std::chrono::seconds(60));
          std::fputs("the watch did not end the process\n", stderr);
          std::_Exit(91);
        });
        DisplayLost();
        std::fputs("the look was not held\n", stderr);
        std::_Exit(92);
      },
      ::testing::ExitedWithCode(0), "end write: settings");
  TakeTerminationRequest();
}

}  // namespace
}  // namespace platform
