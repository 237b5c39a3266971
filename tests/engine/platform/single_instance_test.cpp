// The single-instance lock: a second start asks the running copy to raise
// its window and hears what came of it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/single_instance.h"
#include "tests/support/wait_until.h"

namespace platform {
namespace {

TEST(SingleInstance, SecondHolderIsTurnedAwayAndRaisesTheFirst) {
  SingleInstance::Outcome outcome;
  // The holder answers a start it could not answer otherwise within three quarters of this.
  constexpr std::chrono::milliseconds kHolderWait{400};
  auto first = SingleInstance::Acquire("lumeweave-test-lock", outcome, kHolderWait);
  ASSERT_TRUE(first);
  EXPECT_EQ(outcome, SingleInstance::Outcome::First);
  EXPECT_FALSE(first->TakeRaiseRequest());

  // The second start waits for the holder's answer and reports it.
  using Answer = SingleInstance::RaiseAnswer;
  struct Case {
    const char* name;
    bool takes;                   // the holder takes the request
    std::optional<Answer> answer;  // and answers it at once
    SingleInstance::Outcome expected;
  };
  for (const Case& c : {Case{"a window", true, Answer::Raised, SingleInstance::Outcome::Raised},
                        Case{"no window", true, Answer::NoWindow, SingleInstance::Outcome::RunningWithoutWindow},
                        Case{"still raising", true, std::nullopt, SingleInstance::Outcome::NotShownYet},
                        Case{"no answer", false, std::nullopt, SingleInstance::Outcome::NoAnswer}}) {
    SCOPED_TRACE(c.name);
    SingleInstance::Outcome secondOutcome = SingleInstance::Outcome::First;
    std::atomic<bool> done{false};
    // A holder that never answers leaves the start to its bound; one that does answers long before it.
    const auto wait = c.takes ? std::chrono::milliseconds(120000) : std::chrono::milliseconds(200);
    const auto started = std::chrono::steady_clock::now();
    std::thread second([&] {
      EXPECT_FALSE(SingleInstance::Acquire("lumeweave-test-lock", secondOutcome, wait));
      done = true;
    });
    bool asked = false;
    while (!done) {
      if (c.takes && first->TakeRaiseRequest()) {
        asked = true;
        if (c.answer) first->AnswerRaiseRequests(*c.answer);
      }
      if (c.takes) first->AnswerOverdueRaiseRequests();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    second.join();
    EXPECT_EQ(secondOutcome, c.expected);
    if (!c.answer && c.takes) {
      EXPECT_GE(std::chrono::steady_clock::now() - started, kHolderWait * 3 / 4) << "told before it had to be";
    }
    EXPECT_TRUE(asked || first->TakeRaiseRequest());  // the unanswered request stays queued
    first->AnswerRaiseRequests(Answer::NoWindow);
    EXPECT_FALSE(first->TakeRaiseRequest());
  }

  first.reset();  // released with its holder
  auto third = SingleInstance::Acquire("lumeweave-test-lock", outcome);
  EXPECT_TRUE(third);
  EXPECT_EQ(outcome, SingleInstance::Outcome::First);
}

// A process that holds the lock's name but takes no request (its queue of
// them full) does not hold a start: within its wait, the start says the
// other copy did not answer.
TEST(SingleInstance, AHolderThatTakesNoRequestDoesNotHoldAStart) {
  const std::string lock = "lumeweave-test-full-" + std::to_string(getpid());
  const std::string name = lock + "." + std::to_string(getuid());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  const int holder = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(holder, 0), 0);
  std::vector<int> queued;
  for (;;) {
    const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(peer, 0);
    queued.push_back(peer);
    if (connect(peer, reinterpret_cast<sockaddr*>(&address), length) != 0) break;
  }
  ASSERT_EQ(errno, EAGAIN) << "the queue of requests is full";

  SingleInstance::Outcome outcome = SingleInstance::Outcome::First;
  std::atomic<bool> done{false};
  std::thread start([&] {
    EXPECT_FALSE(SingleInstance::Acquire(lock, outcome, std::chrono::milliseconds(300)));
    done = true;
  });
  const bool returned = testsupport::WaitUntil([&] { return done.load(); });
  close(holder);  // lets a start held in its connect go
  start.join();
  for (const int peer : queued) close(peer);
  EXPECT_TRUE(returned) << "the start waited for the holder without a limit";
  EXPECT_EQ(outcome, SingleInstance::Outcome::NoAnswer);
}

}  // namespace
}  // namespace platform
