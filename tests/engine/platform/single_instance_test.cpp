// The single-instance lock: a second start asks the running copy to raise
// its window and hears what came of it, all within its one wait.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/single_instance.h"
#include "tests/support/wait_until.h"

namespace platform {
namespace {

using std::chrono::milliseconds;
using Outcome = SingleInstance::Outcome;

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

// The socket address of the lock `lock`, as its holder binds it: a test
// holds the name with a socket of its own.
struct LockAddress {
  explicit LockAddress(const std::string& lock) {
    const std::string name = lock + "." + std::to_string(getuid());
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  }
  sockaddr* Get() { return reinterpret_cast<sockaddr*>(&address); }
  // A socket bound to the name, not yet listening; -1 when it cannot be.
  int Bind() {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && bind(fd, Get(), length) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }
  sockaddr_un address{};
  socklen_t length = 0;
};

// A process that holds the lock's name but takes no request (its queue of
// them full) does not hold a start: within its wait, the start says the
// other copy did not answer.
TEST(SingleInstance, AHolderThatTakesNoRequestDoesNotHoldAStart) {
  const std::string lock = "lumeweave-test-full-" + std::to_string(getpid());
  LockAddress address(lock);
  const int holder = address.Bind();
  ASSERT_GE(holder, 0);
  ASSERT_EQ(listen(holder, 0), 0);
  std::vector<int> queued;
  for (;;) {
    const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(peer, 0);
    queued.push_back(peer);
    if (connect(peer, address.Get(), address.length) != 0) break;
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

// The clock service for one test, moved only by the test and counting its
// reads: the test moves it once a start has read its beginning.
class TestClock final : public Clock {
public:
  TestClock() { SetClock(this); }
  ~TestClock() override { SetClock(nullptr); }
  uint32_t TimeMs() override {
    ++reads;
    return manual_.TimeMs();
  }
  int64_t Counter() override {
    ++reads;
    return manual_.Counter();
  }
  int64_t Frequency() override { return manual_.Frequency(); }
  void SleepMs(uint32_t ms) override { manual_.SleepMs(ms); }
  void Advance(milliseconds by) { manual_.AdvanceMicroseconds(std::chrono::microseconds(by).count()); }
  std::atomic<int> reads{0};

private:
  ManualClock manual_;
};

// Far beyond the real time a test takes: only the test's clock ends the wait.
constexpr milliseconds kLongWait = std::chrono::minutes(10);

// A second start on a thread of its own, waiting `wait` of the test clock.
// Once made, it has read its beginning; at its end the clock is moved past
// any wait, so that a faulty start ends too.
class SecondStart {
public:
  SecondStart(const std::string& lock, milliseconds wait, TestClock& clock) : clock_(clock) {
    const int before = clock.reads;
    thread_ = std::thread([this, lock, wait] {
      SingleInstance::Acquire(lock, outcome_, wait);
      done_ = true;
    });
    began_ = testsupport::WaitUntil([&] { return clock.reads > before; });
  }
  ~SecondStart() {
    clock_.Advance(kLongWait * 3);
    thread_.join();
  }
  SecondStart(const SecondStart&) = delete;
  SecondStart& operator=(const SecondStart&) = delete;
  bool Began() const { return began_; }
  bool Done() const { return done_.load(); }
  Outcome Result() const { return outcome_; }

private:
  TestClock& clock_;
  Outcome outcome_ = Outcome::First;
  std::atomic<bool> done_{false};
  bool began_ = false;
  std::thread thread_;
};

// A holder that listens only late (still starting when the start began)
// leaves the start only what is left of its wait: the whole start is one
// wait, however late its connection.
TEST(SingleInstance, TheWholeStartIsOneWaitHoweverLateItConnects) {
  TestClock clock;
  const std::string lock = "lumeweave-test-late-" + std::to_string(getpid());
  LockAddress address(lock);
  const int holder = address.Bind();  // a start is refused and tries again
  ASSERT_GE(holder, 0);
  {
    SecondStart start(lock, kLongWait, clock);
    ASSERT_TRUE(start.Began());
    clock.Advance(kLongWait * 3 / 4);
    ASSERT_EQ(listen(holder, 1), 0);
    pollfd connecting{holder, POLLIN, 0};
    ASSERT_EQ(poll(&connecting, 1, static_cast<int>(milliseconds(testsupport::kEventWait).count())), 1)
        << "the start did not connect";
    clock.Advance(kLongWait / 4 - milliseconds(1));
    EXPECT_FALSE(start.Done()) << "the start stopped before its wait was over";
    clock.Advance(milliseconds(1));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return start.Done(); }))
        << "the start waited for an answer a whole wait again from its late connection";
    EXPECT_EQ(start.Result(), Outcome::NoAnswer);
  }
  close(holder);
}

// A running copy whose frame is slow takes the request late: it answers by
// the time the start asked for (three quarters of the start's wait from its
// beginning), not three quarters of a wait from its own taking.
TEST(SingleInstance, ASlowHolderAnswersByTheStartsOwnTime) {
  TestClock clock;
  const std::string lock = "lumeweave-test-slow-" + std::to_string(getpid());
  Outcome outcome = Outcome::NoAnswer;
  const auto holder = SingleInstance::Acquire(lock, outcome, kLongWait);
  ASSERT_TRUE(holder);
  SecondStart start(lock, kLongWait, clock);
  ASSERT_TRUE(start.Began());
  clock.Advance(kLongWait / 2);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return holder->TakeRaiseRequest(); })) << "the request did not come";
  clock.Advance(kLongWait / 4 - milliseconds(1));
  holder->AnswerOverdueRaiseRequests();
  EXPECT_FALSE(start.Done()) << "told before the start's time";
  clock.Advance(milliseconds(1));
  EXPECT_TRUE(testsupport::WaitUntil([&] {
    holder->AnswerOverdueRaiseRequests();  // each frame
    return start.Done();
  })) << "not answered by the start's own time";
  EXPECT_EQ(start.Result(), Outcome::NotShownYet);
}

// What a start sends is trusted only within the holder's own bound: a start
// of an older build, a time far ahead or bytes of no request are answered
// three quarters of the holder's own wait after it took them; a time
// already past, at once.
TEST(SingleInstance, AHolderTakesARequestsTimeOnlyWithinItsOwnBound) {
  TestClock clock;
  const std::string lock = "lumeweave-test-bound-" + std::to_string(getpid());
  constexpr milliseconds kHolderWait{400};
  Outcome outcome = Outcome::NoAnswer;
  const auto holder = SingleInstance::Acquire(lock, outcome, kHolderWait);
  ASSERT_TRUE(holder);
  LockAddress address(lock);
  // A request: 'R', then the time in microseconds, least significant byte first.
  const auto request = [](int64_t microseconds) {
    std::string bytes = "R";
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>(static_cast<uint64_t>(microseconds) >> (8 * i));
    return bytes;
  };
  const struct {
    const char* name;
    std::string sent;
    bool atOnce;
  } cases[] = {
      {"an older start", "R", false},
      {"nothing", "", false},
      {"a time far ahead", request(std::numeric_limits<int64_t>::max()), false},
      {"bytes of no request", std::string(4096, 'x'), false},
      {"a time past", request(0), true},
      {"a time before any", request(std::numeric_limits<int64_t>::min()), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(peer, 0);
    ASSERT_EQ(connect(peer, address.Get(), address.length), 0);
    ASSERT_EQ(send(peer, c.sent.data(), c.sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.sent.size()));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return holder->TakeRaiseRequest(); }));
    const auto answered = [&] {
      holder->AnswerOverdueRaiseRequests();
      pollfd answer{peer, POLLIN, 0};
      return poll(&answer, 1, 0) == 1;  // the answer is sent, and the connection closed, before the call returns
    };
    if (!c.atOnce) {
      clock.Advance(kHolderWait * 3 / 4 - milliseconds(1));
      EXPECT_FALSE(answered()) << "answered before the holder's own bound";
      clock.Advance(milliseconds(1));
    }
    EXPECT_TRUE(answered());
    close(peer);
  }
}

}  // namespace
}  // namespace platform
