// The bounded opening of an X display, against servers of our own that never
// answer or are not there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/wait_until.h"
#include "tests/support/x_display.h"

namespace testsupport {
namespace {

TEST(OpenDisplayWithin, ASilentServerIsAFailureWithItsReason) {
  // Never accepted: the client's set-up goes unanswered.
  int number = 700, listener = -1;
  for (; number < 1000 && listener < 0; ++number) listener = ListenAsXDisplay(number);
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
