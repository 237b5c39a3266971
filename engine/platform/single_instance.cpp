#include "engine/platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace {

std::atomic<SingleInstance*> current{nullptr};

// How long a start waits for a holder that is not listening yet: 2 s.
constexpr int kAttempts = 200;
constexpr useconds_t kRetryMicroseconds = 10000;

// An abstract-namespace socket address: "\0<name>.<uid>"; it vanishes with the process.
socklen_t MakeAddress(std::string_view name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::string path = std::string(name) + "." + std::to_string(getuid());
  size_t length = std::min(path.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, path.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::Acquire(std::string_view name, Outcome& outcome) {
  outcome = Outcome::First;
  sockaddr_un address;
  socklen_t length = MakeAddress(name, address);
  // A holder started at the same moment may have bound the name but not be
  // listening yet, or may just have gone: a refused connection tries the
  // whole lock again a while.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, SOMAXCONN) == 0) {
      return std::unique_ptr<SingleInstance>(new SingleInstance(fd));
    }
    int bindError = errno;
    close(fd);
    if (bindError != EADDRINUSE) return nullptr;  // no lock possible: run anyway

    int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (peer < 0) return nullptr;
    if (connect(peer, reinterpret_cast<sockaddr*>(&address), length) == 0) {
      // Only a holder of the same user counts: another user's socket under our name does not stop the game.
      ucred holder{};
      socklen_t size = sizeof holder;
      if (getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &holder, &size) == 0 && holder.uid == getuid()) {
        outcome = Outcome::AlreadyRunning;
        // The connection itself is the request to raise the window. The holder
        // may already have taken and closed it: then the byte fails, no signal.
        const char request = 'R';
        (void)!send(peer, &request, 1, MSG_NOSIGNAL);
      }
      close(peer);
      return nullptr;
    }
    const int connectError = errno;
    close(peer);
    if (connectError != ECONNREFUSED && connectError != EAGAIN) return nullptr;
    usleep(kRetryMicroseconds);
  }
  return nullptr;
}

SingleInstance::~SingleInstance() {
  SingleInstance* self = this;
  current.compare_exchange_strong(self, nullptr);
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
    }
    close(peer);
  }
  return raise;
}

SingleInstance* GetSingleInstance() { return current.load(); }
void SetSingleInstance(SingleInstance* instance) { current.store(instance); }

}  // namespace platform
