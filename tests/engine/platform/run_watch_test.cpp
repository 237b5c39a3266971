// The run watch: a termination request or a lost display that the main
// thread cannot take while it starts (held inside a library), a request the
// main loop does not take, and an end the main thread does not finish, all
// still end the process; a main thread that takes its requests and finishes
// its end in time is left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/abrupt_end.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/files.h"
#include "engine/platform/replacing_write.h"
#include "engine/platform/run_watch.h"
#include "engine/platform/termination.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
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

void SayWritten() { std::fputs("settings written\n", stderr); }

class RunWatchTest : public ::testing::Test {
protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  void TearDown() override {
    TakeTerminationRequest();
    SetDisplayLostQuery(nullptr);
  }
};

TEST_F(RunWatchTest, ARequestThatStartUpCannotTakeEndsWithCodeZeroAndTheEndWrite) {
  EXPECT_EXIT(
      {
        RunWatch watch;
        SetEndWrite(SayWritten);
        PostTerminationRequest();
        HeldForGood();
      },
      ::testing::ExitedWithCode(0), "settings written");
}

// A request already posted when the watch begins (a signal during the static
// initialisers, before main) counts the same.
TEST_F(RunWatchTest, ARequestBeforeTheWatchBeganEndsWithNothingWritten) {
  EXPECT_EXIT(
      {
        PostTerminationRequest();
        RunWatch watch;
        HeldForGood();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(RunWatchTest, ADisplayLostDuringStartUpEndsAsLostWithoutTheEndWrite) {
  EXPECT_EXIT(
      {
        SetDisplayLostQuery([] { return true; });
        RunWatch watch;
        SetEndWrite(SayWritten);
        HeldForGood();
      },
      ::testing::ExitedWithCode(kDisplayLostExitCode),
      AllOf(HasSubstr(kDisplayLostLine), Not(HasSubstr("settings written"))));
}

// The main loop held (a frame that waits on a display that does not answer)
// with a request it has not taken: the watch ends the game as start-up's
// does, and says so.
TEST_F(RunWatchTest, ARequestTheMainLoopDoesNotTakeEndsWithCodeZeroAndTheEndWrite) {
  EXPECT_EXIT(
      {
        RunWatch watch({.running = 200ms});
        SetEndWrite(SayWritten);
        FinishStartup();
        PostTerminationRequest();
        HeldForGood();
      },
      ::testing::ExitedWithCode(0),
      AllOf(HasSubstr("settings written"), HasSubstr("did not take the request to end within 0.2 s")));
}

// An end the main thread began (its files written) and does not finish ends
// with the run's code and nothing more written; a termination request
// meanwhile changes nothing.
TEST_F(RunWatchTest, AnEndTheMainThreadDoesNotFinishEndsWithTheRunsCode) {
  EXPECT_EXIT(
      {
        RunWatch watch({.running = 100ms, .ending = 500ms});
        SetEndWrite(SayWritten);
        FinishStartup();
        BeginEnding(3);
        PostTerminationRequest();
        HeldForGood();
      },
      ::testing::ExitedWithCode(3),
      AllOf(HasSubstr("The game did not finish ending within 0.5 s: it ended without closing its window"),
            Not(HasSubstr("settings written"))));
}

// Start-up reaches the main loop: start-up's bound and display watch stop,
// and the loop takes requests. A request it took no longer counts, so a
// later one gets the loop's whole bound.
TEST_F(RunWatchTest, AMainLoopThatTakesItsRequestsIsLeftAlone) {
  RunWatch watch({.startup = 100ms, .running = 3s});
  SetEndWrite([] { std::_Exit(92); });
  FinishStartup();
  // Both would end start-up within its bound.
  PostTerminationRequest();
  SetDisplayLostQuery([] { return true; });
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(TakeTerminationRequest());
  std::this_thread::sleep_for(3500ms);
  PostTerminationRequest();
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(TakeTerminationRequest());
}

// A replacing write in progress on the main thread when the watch ends the
// game: it may finish within the watch's grace; otherwise its temporary file
// goes. Either way the file is whole, old or new, and nothing else is left.
// The end write runs after that and reports what it finds.
class HeldWrite : public ReplacingWriteSteps {
public:
  explicit HeldWrite(std::chrono::milliseconds hold) : hold_(hold) { SetReplacingWriteSteps(this); }
  ~HeldWrite() override { SetReplacingWriteSteps(nullptr); }
  long Write(int fd, std::string_view bytes) override {
    PostTerminationRequest();  // the write is surely in progress when the watch ends the game
    std::this_thread::sleep_for(hold_);
    return ReplacingWriteSteps::Write(fd, bytes);
  }

private:
  std::chrono::milliseconds hold_;
};

void ReportFolder() {
  int temporaries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    temporaries += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
  }
  const auto bytes = ReadWholeFile("save.dat");
  std::fprintf(stderr, "save.dat: %s, temporaries: %d\n",
               bytes ? std::string(bytes->begin(), bytes->end()).c_str() : "(none)", temporaries);
}

TEST_F(RunWatchTest, AnEndByTheWatchLeavesNoWriteHalfDone) {
  struct Case {
    const char* name;
    std::chrono::milliseconds hold;   // how long the main thread's write is held
    std::chrono::milliseconds grace;  // the watch's grace for it
    const char* found;
  };
  const Case cases[] = {
      {"finishes within the grace", 300ms, std::chrono::duration_cast<std::chrono::milliseconds>(testsupport::kEventWait),
       "save.dat: new, temporaries: 0"},
      {"held past the grace", 60s, 200ms, "save.dat: old, temporaries: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    dir.Write("save.dat", "old");
    EXPECT_EXIT(
        {
          RunWatch watch({.running = 100ms, .writes = c.grace});
          SetEndWrite(ReportFolder);
          FinishStartup();
          HeldWrite held(c.hold);
          WriteFileReplacing("save.dat", "new");
          HeldForGood();
        },
        ::testing::ExitedWithCode(0), c.found);
  }
}

// Two ends from two threads at once: the second waits, and the first one's
// write completes. The first end's write goes on only once the second end
// has arrived.
TEST_F(RunWatchTest, ASecondEndWaitsForTheFirstOnesWrite) {
  EXPECT_EXIT(
      {
        RunWatch watch({.startup = 10ms});
        SetDisplayLostHook([] {
          PostTerminationRequest();  // the watch's end, on its own thread
          if (!testsupport::WaitUntil([] { return ThreadsWaitingForAbruptEnd() == 1; })) {
            std::fputs("the second end did not wait\n", stderr);
          }
          SayWritten();
        });
        EndForLostDisplay();
      },
      ::testing::ExitedWithCode(kDisplayLostExitCode),
      AllOf(HasSubstr("settings written"), HasSubstr(kDisplayLostLine), Not(HasSubstr("did not wait"))));
}

}  // namespace
}  // namespace platform
