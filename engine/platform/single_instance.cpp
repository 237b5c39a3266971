#include "engine/platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace {

std::atomic<SingleInstance*> current{nullptr};

using Clock = std::chrono::steady_clock;
// Between two tries of a lock whose holder is not listening yet, or takes no request.
constexpr useconds_t kRetryMicroseconds = 10000;

// The holder's answer to a request, one byte.
constexpr char kRequest = 'R';
constexpr char kAnswerRaised = 'W';
constexpr char kAnswerNoWindow = 'N';
constexpr char kAnswerNotShownYet = 'P';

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

// Waits up to `wait` for the holder's answer on `peer`.
Answer AwaitAnswer(int peer, std::chrono::milliseconds wait) {
  const auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd waiting{peer, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return Answer::None;
    char answer = 0;
    const ssize_t got = recv(peer, &answer, 1, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return Answer::HolderGone;  // it closed the lock with our request still queued
    if (answer == kAnswerRaised) return Answer::Raised;
    return answer == kAnswerNotShownYet ? Answer::NotShownYet : Answer::NoWindow;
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
  const Clock::time_point giveUp = Clock::now() + answerWait;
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
      // The connection itself is the request to raise the window. The holder
      // may already have taken and answered it: then the byte fails, no signal.
      (void)!send(peer, &kRequest, 1, MSG_NOSIGNAL);
      const Answer answer = AwaitAnswer(peer, answerWait);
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
    if (Clock::now() >= giveUp) break;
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
      asking_.push_back(Asking{peer, Clock::now()});
    } else {
      close(peer);
    }
  }
  return raise;
}

void SingleInstance::AnswerRaiseRequests(RaiseAnswer answer) {
  const char byte = answer == RaiseAnswer::Raised     ? kAnswerRaised
                    : answer == RaiseAnswer::NoWindow ? kAnswerNoWindow
                                                      : kAnswerNotShownYet;
  for (const Asking& start : asking_) Tell(start.fd, byte);
  asking_.clear();
}

void SingleInstance::AnswerOverdueRaiseRequests() {
  const Clock::time_point overdue = Clock::now() - answerWait_ * 3 / 4;
  const auto late = std::stable_partition(asking_.begin(), asking_.end(),
                                          [overdue](const Asking& start) { return start.since > overdue; });
  for (auto start = late; start != asking_.end(); ++start) Tell(start->fd, kAnswerNotShownYet);
  asking_.erase(late, asking_.end());
}

SingleInstance* GetSingleInstance() { return current.load(); }
void SetSingleInstance(SingleInstance* instance) { current.store(instance); }

}  // namespace platform
