#include "tests/support/relay_core.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

namespace relay {
namespace {

// libwayland's limits (the tightest of the protocols relayed): at most 28
// file descriptors in one send; the kernel's is 253 in one receive.
constexpr size_t kReadSize = 4096;
constexpr size_t kMaxFdsOut = 28;
constexpr size_t kMaxFdsIn = 253;
// What one direction holds before it stops reading from its source.
constexpr size_t kBufferLimit = 64 * 1024;

// One direction of a connection: whole messages waiting to be sent, with the
// file descriptors that came with them.
struct Direction {
  int from = -1;
  int to = -1;
  std::vector<char> partial;  // the start of a message still being received
  std::vector<char> out;
  size_t sent = 0;
  std::deque<int> fds;

  bool WantsInput() const { return out.size() - sent < kBufferLimit && fds.size() < kMaxFdsIn; }
};

struct Connection {
  Direction toServer;
  Direction toClient;
  std::unique_ptr<Protocol> protocol;

  ~Connection() {
    for (Direction* d : {&toServer, &toClient}) {
      for (int fd : d->fds) close(fd);
    }
    close(toClient.to);
    close(toServer.to);
  }
};

// Reads what waits on d.from into whole messages. False when the source has
// ended or broke the wire format.
bool Receive(Connection& c, Direction& d, bool fromClient) {
  char data[kReadSize];
  alignas(cmsghdr) char control[CMSG_SPACE(kMaxFdsIn * sizeof(int))];
  iovec io{data, sizeof data};
  msghdr msg{};
  msg.msg_iov = &io;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  const ssize_t got = recvmsg(d.from, &msg, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
  if (got < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
  Protocol& protocol = *c.protocol;
  // From a side that passes nothing, nothing goes on: its descriptors are closed.
  const bool drop = !protocol.Passes(fromClient);
  for (cmsghdr* cm = CMSG_FIRSTHDR(&msg); cm; cm = CMSG_NXTHDR(&msg, cm)) {
    if (cm->cmsg_level != SOL_SOCKET || cm->cmsg_type != SCM_RIGHTS) continue;
    const size_t count = (cm->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < count; ++i) {
      int fd;
      std::memcpy(&fd, CMSG_DATA(cm) + i * sizeof(int), sizeof fd);
      if (drop) {
        close(fd);
      } else {
        d.fds.push_back(fd);
      }
    }
  }
  if (got == 0 || (msg.msg_flags & MSG_CTRUNC)) return false;
  if (drop) return true;
  d.partial.insert(d.partial.end(), data, data + got);
  size_t start = 0;
  for (;;) {
    const std::string_view rest(d.partial.data() + start, d.partial.size() - start);
    if (rest.empty()) break;
    const long size = protocol.MessageSize(fromClient, rest);
    if (size < 0) return false;
    if (size == 0) break;
    const std::string_view message = rest.substr(0, static_cast<size_t>(size));
    start += static_cast<size_t>(size);
    if (protocol.Passes(fromClient) && protocol.Pass(fromClient, message)) {
      d.out.insert(d.out.end(), message.begin(), message.end());
    }
  }
  d.partial.erase(d.partial.begin(), d.partial.begin() + static_cast<ptrdiff_t>(start));
  return true;
}

// Sends what it can of d's messages and descriptors. False when the
// destination has gone.
bool Send(Direction& d) {
  // A descriptor goes no later than the bytes that came with it; alone, it
  // needs a byte to travel with and waits for the next message.
  if (d.sent == d.out.size()) return true;
  const size_t fdCount = std::min(d.fds.size(), kMaxFdsOut);
  alignas(cmsghdr) char control[CMSG_SPACE(kMaxFdsOut * sizeof(int))] = {};
  iovec io{d.out.data() + d.sent, d.out.size() - d.sent};
  msghdr msg{};
  msg.msg_iov = &io;
  msg.msg_iovlen = 1;
  if (fdCount > 0) {
    msg.msg_control = control;
    msg.msg_controllen = CMSG_SPACE(fdCount * sizeof(int));
    cmsghdr* cm = CMSG_FIRSTHDR(&msg);
    cm->cmsg_level = SOL_SOCKET;
    cm->cmsg_type = SCM_RIGHTS;
    cm->cmsg_len = CMSG_LEN(fdCount * sizeof(int));
    for (size_t i = 0; i < fdCount; ++i) std::memcpy(CMSG_DATA(cm) + i * sizeof(int), &d.fds[i], sizeof(int));
  }
  const ssize_t put = sendmsg(d.to, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
  if (put < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
  for (size_t i = 0; i < fdCount; ++i) {
    close(d.fds.front());
    d.fds.pop_front();
  }
  d.sent += static_cast<size_t>(put);
  if (d.sent == d.out.size()) {
    d.out.clear();
    d.sent = 0;
  }
  return true;
}

std::unique_ptr<Connection> Join(int listener, const Address& server) {
  const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (client < 0) return nullptr;
  const int toServer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  // A non-blocking connect to a listening unix socket completes at once, or fails.
  if (toServer < 0 || connect(toServer, reinterpret_cast<const sockaddr*>(&server.address), server.size) != 0) {
    std::perror("relay: connect to the server");
    if (toServer >= 0) close(toServer);
    close(client);
    return nullptr;
  }
  auto c = std::make_unique<Connection>();
  c->toServer.from = client;
  c->toServer.to = toServer;
  c->toClient.from = toServer;
  c->toClient.to = client;
  return c;
}

}  // namespace

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

bool PathAddress(const std::string& path, Address& out) {
  out = {};
  if (path.size() >= sizeof out.address.sun_path) return false;
  out.address.sun_family = AF_UNIX;
  std::memcpy(out.address.sun_path, path.c_str(), path.size() + 1);
  out.size = sizeof out.address;
  return true;
}

Address AbstractAddress(const std::string& name) {
  Address out;
  out.address.sun_family = AF_UNIX;
  const size_t length = std::min(name.size(), sizeof out.address.sun_path - 1);
  std::memcpy(out.address.sun_path + 1, name.data(), length);
  out.size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  return out;
}

int Serve(int listener, const Address& server, const std::function<std::unique_ptr<Protocol>()>& makeProtocol,
          const std::function<void()>& closeListener) {
  // The signals come through a descriptor looked at before any data in the
  // same wake-up: bytes that follow a signal (a key typed after SIGUSR2) are
  // never passed before it is taken.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGUSR1);
  sigaddset(&signals, SIGUSR2);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signalFd < 0) {
    std::perror("relay: signalfd");
    return 1;
  }
  bool freezeArmed = false;
  std::vector<std::unique_ptr<Connection>> connections;
  for (;;) {
    std::vector<pollfd> polls{{signalFd, POLLIN, 0}, {listener, POLLIN, 0}};
    for (const auto& c : connections) {
      for (const Direction* d : {&c->toServer, &c->toClient}) {
        const bool reads = d->WantsInput() && c->protocol->Reads(d == &c->toServer);
        polls.push_back({d->from, static_cast<short>(reads ? POLLIN : 0), 0});
        polls.push_back({d->to, static_cast<short>(d->sent < d->out.size() ? POLLOUT : 0), 0});
      }
    }
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      std::perror("relay: poll");
      close(signalFd);
      return 1;
    }
    signalfd_siginfo taken;
    while (read(signalFd, &taken, sizeof taken) == sizeof taken) {
      if (taken.ssi_signo == SIGUSR1) {
        close(signalFd);
        closeListener();
        return 0;  // the connections close as they go
      }
      freezeArmed = true;
      for (const auto& c : connections) c->protocol->freezeArmed = true;
    }
    const size_t polled = connections.size();
    bool cut = false;
    if (polls[1].revents & POLLIN) {
      if (auto c = Join(listener, server)) {
        c->protocol = makeProtocol();
        c->protocol->freezeArmed = freezeArmed;
        connections.push_back(std::move(c));
      }
    }
    for (size_t i = 0; i < polled; ++i) {
      Connection& c = *connections[i];
      bool alive = true;
      for (int k = 0; k < 2 && alive; ++k) {
        Direction& d = k == 0 ? c.toServer : c.toClient;
        const pollfd& in = polls[2 + 4 * i + 2 * k];
        const pollfd& out = polls[3 + 4 * i + 2 * k];
        if (in.revents & (POLLIN | POLLHUP | POLLERR)) alive = Receive(c, d, k == 0);
        if (alive && (out.revents & (POLLHUP | POLLERR))) alive = false;
        if (alive) alive = Send(d);
      }
      if (c.protocol->cut) cut = true;
      // Either end gone: the other is closed too, as a server does with a client.
      if (!alive) connections[i].reset();
    }
    std::erase(connections, nullptr);
    if (cut) {
      close(signalFd);
      closeListener();
      return 0;
    }
  }
}

}  // namespace relay
