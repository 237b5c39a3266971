// The start-up watch: a termination request or a lost display that the main
// thread cannot take while it starts (held inside a library) still ends the
// process, and a start-up that reaches the main loop takes the request itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/startup_watch.h"
#include "engine/platform/termination.h"

namespace platform {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// The main thread held for good: only the watch can end the process. A
// minute later the child says the watch did not.
[[noreturn]] void HeldForGood() {
  std::this_thread::sleep_for(std::chrono::seconds(60));
  std::fputs("the watch did not end the process\n", stderr);
  std::_Exit(91);
}

class StartupWatchTest : public ::testing::Test {
protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  void TearDown() override {
    TakeTerminationRequest();
    SetDisplayLostQuery(nullptr);
  }
};

TEST_F(StartupWatchTest, ARequestThatStartUpCannotTakeEndsWithCodeZeroAndTheEndWrite) {
  EXPECT_EXIT(
      {
        StartupWatch watch;
        SetStartupEndWrite([] { std::fputs("settings written\n", stderr); });
        PostTerminationRequest();
        HeldForGood();
      },
      ::testing::ExitedWithCode(0), "settings written");
}

// A request already posted when the watch begins (a signal during the static
// initialisers, before main) counts the same.
TEST_F(StartupWatchTest, ARequestBeforeTheWatchBeganEndsWithNothingWritten) {
  EXPECT_EXIT(
      {
        PostTerminationRequest();
        StartupWatch watch;
        HeldForGood();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(StartupWatchTest, ADisplayLostDuringStartUpEndsAsLostWithoutTheEndWrite) {
  EXPECT_EXIT(
      {
        SetDisplayLostQuery([] { return true; });
        StartupWatch watch;
        SetStartupEndWrite([] { std::fputs("settings written\n", stderr); });
        HeldForGood();
      },
      ::testing::ExitedWithCode(kDisplayLostExitCode),
      AllOf(HasSubstr(kDisplayLostLine), Not(HasSubstr("settings written"))));
}

// Start-up reaches the main loop within the grace: the watch leaves the
// request to the loop's pump and stops, also for a display lost afterwards.
TEST_F(StartupWatchTest, AStartUpThatFinishesLeavesTheRequestToTheMainLoop) {
  StartupWatch watch;
  SetStartupEndWrite([] { std::_Exit(92); });
  PostTerminationRequest();
  FinishStartup();
  SetDisplayLostQuery([] { return true; });
  std::this_thread::sleep_for(kStartupGrace * 2);
  EXPECT_TRUE(TakeTerminationRequest());
}

}  // namespace
}  // namespace platform
