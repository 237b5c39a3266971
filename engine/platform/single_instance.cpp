#include "engine/platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/clock.h"

namespace platform {
namespace {

std::atomic<SingleInstance*> current{nullptr};

// Between two tries of a lock whose holder is not listening yet, or takes no request.
constexpr useconds_t kRetryMicroseconds = 10000;
// A start waiting for its answer looks at the clock at least this often: a
// test's clock service moves only when the test moves it.
constexpr int64_t kLookMicroseconds = 50000;

// A start's request: kRequest, then the time by which it wants its answer,
// in microseconds of the monotonic clock (the clock service's counter,
// which every process of the machine shares), 8 bytes, least significant
// first. A start of an older build sends kRequest alone.
constexpr char kRequest = 'R';
// The holder's answer to a request, one byte.
constexpr char kAnswerRaised = 'W';
constexpr char kAnswerNoWindow = 'N';
constexpr char kAnswerNotShownYet = 'P';

int64_t NowMicroseconds() {
  Clock& clock = GetClock();
  const int64_t counter = clock.Counter();
  const int64_t frequency = clock.Frequency();
  return counter / frequency * 1000000 + counter % frequency * 1000000 / frequency;
}

// A time in a request's 8 bytes, least significant first.
void PutTime(int64_t microseconds, unsigned char* bytes) {
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(static_cast<uint64_t>(microseconds) >> (8 * i));
}
int64_t GetTime(const unsigned char* bytes) {
  uint64_t time = 0;
  for (int i = 8; i-- > 0;) time = time << 8 | bytes[i];
  return static_cast<int64_t>(time);
}

// An abstract-namespace socket address: "\0<name>.<uid>"; it vanishes with the process.
socklen_t MakeAddress(std::string_view name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::string path = std::string(name) + "." + std::to_string(getuid());
  size_t length = std::min(path.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, path.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

enum class Answer { Raised, NoWindow, NotShownYet, None, HolderGone };

// Waits until `deadline` (microseconds, NowMicroseconds) for the holder's answer on `peer`.
Answer AwaitAnswer(int peer, int64_t deadline) {
  for (;;) {
    const int64_t left = std::max<int64_t>(deadline - NowMicroseconds(), 0);
    pollfd waiting{peer, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>((std::min(left, kLookMicroseconds) + 999) / 1000));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Answer::None;
    if (ready == 0) {
      if (left == 0) return Answer::None;
      continue;
    }
    char answer = 0;
    const ssize_t got = recv(peer, &answer, 1, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return Answer::HolderGone;  // it closed the lock with our request still queued
    switch (answer) {
      case kAnswerRaised:
        return Answer::Raised;
      case kAnswerNoWindow:
        return Answer::NoWindow;
      case kAnswerNotShownYet:
        return Answer::NotShownYet;
      default:
        return Answer::None;  // no answer this build knows
    }
  }
}

// Tells a start its answer and lets it go. A fresh socket takes one byte at
// once; a start that stopped waiting is no signal.
void Tell(int peer, char answer) {
  (void)!send(peer, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  close(peer);
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::Acquire(std::string_view name, Outcome& outcome,
                                                        std::chrono::milliseconds answerWait) {
  outcome = Outcome::First;
  sockaddr_un address;
  socklen_t length = MakeAddress(name, address);
  // A holder started at the same moment may have bound the name but not be
  // listening yet, or may just have gone: a refused connection tries the
  // whole lock again a while. So does a holder that takes no request (its
  // queue of them full): a connect that waited for it would hold the start.
  // One wait bounds the whole start, however late its connection.
  const int64_t began = NowMicroseconds();
  const int64_t wait = std::chrono::microseconds(answerWait).count();
  const int64_t giveUp = began + wait;
  std::array<unsigned char, kRequestSize> request{};
  request[0] = kRequest;
  PutTime(began + wait * 3 / 4, request.data() + 1);
  bool unanswered = false;  // a holder was there and answered nothing
  for (;;) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, SOMAXCONN) == 0) {
      return std::unique_ptr<SingleInstance>(new SingleInstance(fd, answerWait));
    }
    int bindError = errno;
    close(fd);
    if (bindError != EADDRINUSE) return nullptr;  // no lock possible: run anyway

    // Non-blocking: a unix socket's connect then never waits (EAGAIN when the holder's queue is full).
    int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (peer < 0) return nullptr;
    if (connect(peer, reinterpret_cast<sockaddr*>(&address), length) == 0) {
      // Only a holder of the same user counts: another user's socket under our name does not stop the game.
      ucred holder{};
      socklen_t size = sizeof holder;
      if (getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &holder, &size) != 0 || holder.uid != getuid()) {
        close(peer);
        return nullptr;
      }
      // The connection itself is the request to raise the window; what it
      // sends says by when. The holder may already have taken and answered
      // it: then the send fails, no signal.
      (void)!send(peer, request.data(), request.size(), MSG_NOSIGNAL);
      const Answer answer = AwaitAnswer(peer, giveUp);
      close(peer);
      switch (answer) {
        case Answer::Raised:
          outcome = Outcome::Raised;
          return nullptr;
        case Answer::NoWindow:
          outcome = Outcome::RunningWithoutWindow;
          return nullptr;
        case Answer::NotShownYet:
          outcome = Outcome::NotShownYet;
          return nullptr;
        case Answer::None:
          outcome = Outcome::NoAnswer;
          return nullptr;
        case Answer::HolderGone:
          // The holder ended as we asked: the lock may be free now.
          unanswered = true;
          break;
      }
    } else {
      const int connectError = errno;
      close(peer);
      if (connectError == EAGAIN) {
        unanswered = true;
      } else if (connectError != ECONNREFUSED) {
        return nullptr;
      }
    }
    if (NowMicroseconds() >= giveUp) break;
    usleep(kRetryMicroseconds);
  }
  // Every holder asked ended before answering, or took no request, and still the lock stayed taken.
  if (unanswered) outcome = Outcome::NoAnswer;
  return nullptr;
}

SingleInstance::~SingleInstance() {
  SingleInstance* self = this;
  current.compare_exchange_strong(self, nullptr);
  for (const Asking& start : asking_) close(start.fd);
  close(fd_);
}

bool SingleInstance::TakeRaiseRequest() {
  // Asked every frame: a poll is far cheaper than an accept that finds nobody.
  pollfd waiting{fd_, POLLIN, 0};
  if (poll(&waiting, 1, 0) <= 0 || (waiting.revents & POLLIN) == 0) return false;
  bool raise = false;
  for (;;) {
    int peer = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) break;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // Only a start by the same user may raise the window.
    if (getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid()) {
      raise = true;
      Asking start{peer, NowMicroseconds() + std::chrono::microseconds(answerWait_).count() * 3 / 4};
      ReadRequest(start);
      asking_.push_back(start);
    } else {
      close(peer);
    }
  }
  return raise;
}

void SingleInstance::ReadRequest(Asking& start) {
  if (start.got == start.request.size()) return;
  // Never more than a request's bytes, never waiting for them: the start sends them after its connect.
  while (start.got < start.request.size()) {
    const ssize_t got = recv(start.fd, start.request.data() + start.got, start.request.size() - start.got, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    start.got += static_cast<size_t>(got);
  }
  // Any time is taken, but never one later than this holder's own bound.
  if (start.request[0] == kRequest) start.answerBy = std::min(start.answerBy, GetTime(start.request.data() + 1));
}

void SingleInstance::AnswerRaiseRequests(RaiseAnswer answer) {
  const char byte = answer == RaiseAnswer::Raised     ? kAnswerRaised
                    : answer == RaiseAnswer::NoWindow ? kAnswerNoWindow
                                                      : kAnswerNotShownYet;
  for (const Asking& start : asking_) Tell(start.fd, byte);
  asking_.clear();
}

void SingleInstance::AnswerOverdueRaiseRequests() {
  for (Asking& start : asking_) ReadRequest(start);
  const int64_t now = NowMicroseconds();
  const auto late = std::stable_partition(asking_.begin(), asking_.end(),
                                          [now](const Asking& start) { return start.answerBy > now; });
  for (auto start = late; start != asking_.end(); ++start) Tell(start->fd, kAnswerNotShownYet);
  asking_.erase(late, asking_.end());
}

SingleInstance* GetSingleInstance() { return current.load(); }
void SetSingleInstance(SingleInstance* instance) { current.store(instance); }

}  // namespace platform
