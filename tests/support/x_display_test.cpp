// The bounded opening of an X display, against servers of our own that never
// answer or are not there.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "tests/support/wait_until.h"
#include "tests/support/x_display.h"

namespace testsupport {
namespace {

// Listens as X display `number` (an abstract socket) and never accepts: a
// client's connection waits in the queue, its set-up unanswered.
int ListenSilently(int number) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, path.data(), path.size());
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(fd, 8) == 0) return fd;
  close(fd);
  return -1;
}

TEST(OpenDisplayWithin, ASilentServerIsAFailureWithItsReason) {
  int number = 700, listener = -1;
  for (; number < 1000 && listener < 0; ++number) listener = ListenSilently(number);
  ASSERT_GE(listener, 0) << "no free display number";
  const std::string name = ":" + std::to_string(number - 1);
  std::string error;
  EXPECT_EQ(OpenDisplayWithin(name.c_str(), std::chrono::milliseconds(300), error), nullptr);
  EXPECT_EQ(error, "the X server at " + name + " did not answer within 300 ms");
  close(listener);  // the abandoned opening meets the end and finishes

  // Nobody listens there now: refused, a failure of its own.
  error.clear();
  EXPECT_EQ(OpenDisplayWithin(name.c_str(), kEventWait, error), nullptr);
  EXPECT_EQ(error, "cannot open the X display " + name);
}

}  // namespace
}  // namespace testsupport
