// A Wayland relay for tests that need a compositor to stall a client where
// only a real one can be made to, then to end under it:
//   wayland_relay [--cut-on=EVENT] LISTEN_SOCKET COMPOSITOR_SOCKET
// It listens on LISTEN_SOCKET (a path; a client finds it with WAYLAND_DISPLAY
// set to that path, or to its name inside XDG_RUNTIME_DIR) and joins each
// client to a connection of its own to COMPOSITOR_SOCKET, passing bytes and
// file descriptors (keymaps, shared-memory pools) both ways. Once a client
// asks xdg_wm_base for an xdg_surface (the step before a window is shown),
// nothing more from the compositor reaches that client: the first configure
// never comes. On SIGUSR1 it closes every connection and its socket, as a
// compositor's end does, and ends. --cut-on=EVENT ends so, at once, at an
// earlier step of a client's start:
//   registry  once the compositor's first answer to the client's registry
//             (a global) has been passed on
//   surface   when the client asks wl_compositor for a surface (not passed on)
// Standard output says "ready" once clients can connect, "held" when a
// client is held, "cut" once its socket is closed, before the connections are.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// libwayland's limits: a message of at most 4096 bytes, at most 28 file
// descriptors in one send; the kernel's is 253 in one receive.
constexpr size_t kMaxMessage = 4096;
constexpr size_t kMaxFdsOut = 28;
constexpr size_t kMaxFdsIn = 253;
// What one direction holds before it stops reading from its source.
constexpr size_t kBufferLimit = 64 * 1024;

volatile sig_atomic_t cutRequested = 0;

enum class CutOn { Signal, Registry, Surface };
CutOn cutOn = CutOn::Signal;

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

uint32_t Word(const std::vector<char>& bytes, size_t offset) {
  uint32_t word;
  std::memcpy(&word, bytes.data() + offset, sizeof word);
  return word;
}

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
  bool HasOutput() const { return sent < out.size() || !fds.empty(); }
};

struct Connection {
  Direction toCompositor;
  Direction toClient;
  std::unordered_set<uint32_t> registries;
  std::unordered_set<uint32_t> wmBases;
  std::unordered_set<uint32_t> compositors;
  bool held = false;

  ~Connection() {
    for (Direction* d : {&toCompositor, &toClient}) {
      for (int fd : d->fds) close(fd);
    }
    close(toClient.to);
    close(toCompositor.to);
  }

  // A client's request, seen before it is passed on. False: it is not passed on.
  bool Inspect(const std::vector<char>& message) {
    const uint32_t object = Word(message, 0);
    const uint32_t opcode = Word(message, 4) & 0xffff;
    const size_t size = message.size();
    if (object == 1 && opcode == 1 && size >= 12) {  // wl_display.get_registry(new_id)
      registries.insert(Word(message, 8));
    } else if (registries.count(object) && opcode == 0 && size >= 16) {  // wl_registry.bind(name, interface, version, new_id)
      const uint32_t length = Word(message, 12);  // with its NUL
      const size_t padded = (static_cast<size_t>(length) + 3) & ~size_t{3};
      if (length == 0 || 16 + padded + 8 > size) return true;
      const std::string name(message.data() + 16, length - 1);
      const uint32_t id = Word(message, 16 + padded + 4);
      if (name == "xdg_wm_base") wmBases.insert(id);
      if (name == "wl_compositor") compositors.insert(id);
    } else if (compositors.count(object) && opcode == 0 && cutOn == CutOn::Surface) {  // wl_compositor.create_surface
      cutRequested = 1;
      return false;
    } else if (wmBases.count(object) && opcode == 2 && !held) {  // xdg_wm_base.get_xdg_surface
      held = true;
      Say("held");
    }
    return true;
  }

  // An event of the compositor's, seen before it is passed on.
  void InspectEvent(const std::vector<char>& message) {
    const uint32_t opcode = Word(message, 4) & 0xffff;
    // wl_registry.global: the cut comes once this round is passed on.
    if (registries.count(Word(message, 0)) && opcode == 0 && cutOn == CutOn::Registry) cutRequested = 1;
  }
};

// Reads what waits on d.from into whole messages. False when the source has
// ended or broke the wire format.
bool Receive(Connection& c, Direction& d, bool fromClient) {
  char data[kMaxMessage];
  alignas(cmsghdr) char control[CMSG_SPACE(kMaxFdsIn * sizeof(int))];
  iovec io{data, sizeof data};
  msghdr msg{};
  msg.msg_iov = &io;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  const ssize_t got = recvmsg(d.from, &msg, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
  if (got < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
  // From a held compositor nothing is passed on: its descriptors are closed.
  const bool drop = !fromClient && c.held;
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
  while (d.partial.size() - start >= 8) {
    uint32_t sizeAndOpcode;
    std::memcpy(&sizeAndOpcode, d.partial.data() + start + 4, sizeof sizeAndOpcode);
    const size_t size = sizeAndOpcode >> 16;
    if (size < 8 || size % 4 != 0) return false;
    if (d.partial.size() - start < size) break;
    std::vector<char> message(d.partial.begin() + static_cast<ptrdiff_t>(start),
                              d.partial.begin() + static_cast<ptrdiff_t>(start + size));
    start += size;
    if (!fromClient) c.InspectEvent(message);
    if (fromClient && !c.Inspect(message)) continue;
    d.out.insert(d.out.end(), message.begin(), message.end());
  }
  d.partial.erase(d.partial.begin(), d.partial.begin() + static_cast<ptrdiff_t>(start));
  return true;
}

// Sends what it can of d's messages and descriptors. False when the
// destination has gone.
bool Send(Direction& d) {
  if (!d.HasOutput()) return true;
  // A descriptor goes no later than the bytes that came with it.
  const size_t fdCount = std::min(d.fds.size(), kMaxFdsOut);
  alignas(cmsghdr) char control[CMSG_SPACE(kMaxFdsOut * sizeof(int))] = {};
  char none = 0;
  iovec io{};
  if (d.sent < d.out.size()) {
    io = {d.out.data() + d.sent, d.out.size() - d.sent};
  } else {
    io = {&none, 0};
  }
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
  // Descriptors alone need a byte to travel with: they wait for the next message.
  if (io.iov_len == 0) return true;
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

int UnixSocket(const std::string& path, sockaddr_un& address) {
  if (path.size() >= sizeof address.sun_path) return -1;
  address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

std::unique_ptr<Connection> Join(int listener, const std::string& compositorPath) {
  const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (client < 0) return nullptr;
  sockaddr_un address;
  const int compositor = UnixSocket(compositorPath, address);
  // A non-blocking connect to a listening unix socket completes at once, or fails.
  if (compositor < 0 || connect(compositor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::perror("wayland_relay: connect to the compositor");
    if (compositor >= 0) close(compositor);
    close(client);
    return nullptr;
  }
  auto c = std::make_unique<Connection>();
  c->toCompositor.from = client;
  c->toCompositor.to = compositor;
  c->toClient.from = compositor;
  c->toClient.to = client;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[1] : "";
  if (mode == "--cut-on=registry") cutOn = CutOn::Registry;
  if (mode == "--cut-on=surface") cutOn = CutOn::Surface;
  if ((argc != 3 && argc != 4) || (argc == 4 && cutOn == CutOn::Signal)) {
    std::fprintf(stderr, "usage: wayland_relay [--cut-on=registry|surface] LISTEN_SOCKET COMPOSITOR_SOCKET\n");
    return 2;
  }
  const std::string listenPath = argv[argc - 2];
  const std::string compositorPath = argv[argc - 1];

  // SIGUSR1 arrives only inside ppoll, so no wait misses it.
  struct sigaction action{};
  action.sa_handler = [](int) { cutRequested = 1; };
  sigaction(SIGUSR1, &action, nullptr);
  sigset_t blocked, during;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigprocmask(SIG_BLOCK, &blocked, &during);
  sigdelset(&during, SIGUSR1);

  sockaddr_un address;
  const int listener = UnixSocket(listenPath, address);
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 16) != 0) {
    std::perror("wayland_relay: listen");
    return 1;
  }
  Say("ready");

  std::vector<std::unique_ptr<Connection>> connections;
  while (!cutRequested) {
    std::vector<pollfd> polls{{listener, POLLIN, 0}};
    for (const auto& c : connections) {
      for (const Direction* d : {&c->toCompositor, &c->toClient}) {
        polls.push_back({d->from, static_cast<short>(d->WantsInput() ? POLLIN : 0), 0});
        polls.push_back({d->to, static_cast<short>(d->sent < d->out.size() ? POLLOUT : 0), 0});
      }
    }
    if (ppoll(polls.data(), polls.size(), nullptr, &during) < 0) {
      if (errno == EINTR) continue;
      std::perror("wayland_relay: poll");
      return 1;
    }
    const size_t polled = connections.size();
    if (polls[0].revents & POLLIN) {
      if (auto c = Join(listener, compositorPath)) connections.push_back(std::move(c));
    }
    for (size_t i = 0; i < polled; ++i) {
      Connection& c = *connections[i];
      bool alive = true;
      for (int k = 0; k < 2 && alive; ++k) {
        Direction& d = k == 0 ? c.toCompositor : c.toClient;
        const pollfd& in = polls[1 + 4 * i + 2 * k];
        const pollfd& out = polls[2 + 4 * i + 2 * k];
        if (in.revents & (POLLIN | POLLHUP | POLLERR)) alive = Receive(c, d, k == 0);
        if (alive && (out.revents & (POLLHUP | POLLERR))) alive = false;
        if (alive) alive = Send(d);
      }
      // Either end gone: the other is closed too, as the compositor does with a client.
      if (!alive) connections[i].reset();
    }
    std::erase(connections, nullptr);
  }
  // Its socket first: a client that sees its connection end finds no compositor there.
  close(listener);
  unlink(listenPath.c_str());
  Say("cut");
  connections.clear();
  return 0;
}
