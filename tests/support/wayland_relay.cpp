// A Wayland relay for tests that need a compositor to stall a client where
// only a real one can be made to, then to end under it:
//   wayland_relay [--cut-on=STEP] LISTEN_SOCKET COMPOSITOR_SOCKET [hold|pass]
// It listens on LISTEN_SOCKET (a path; a client finds it with WAYLAND_DISPLAY
// set to that path, or to its name inside XDG_RUNTIME_DIR) and joins each
// client to a connection of its own to COMPOSITOR_SOCKET, passing bytes and
// file descriptors (keymaps, shared-memory pools) both ways
// (relay_core.h). With `hold` (the default), once a client asks xdg_wm_base
// for an xdg_surface (the step before a window is shown), nothing more from
// the compositor reaches that client: the first configure never comes. With
// `pass` it passes everything. On SIGUSR2, from a client's next
// xdg_toplevel.destroy on (the first step of hiding its window), none of that
// client's requests reach the compositor any more while the compositor's
// events still reach it: a compositor that stopped answering, under a client
// that still gets its keys. On SIGUSR1 it closes its socket and every
// connection, as a compositor's end does, and ends. --cut-on=STEP ends so,
// at once, at an earlier step of a client's start:
//   registry  once the compositor's first answer to the client's registry
//             (a global) has been passed on
//   surface   when the client asks wl_compositor for a surface (not passed on)
// Standard output says "ready" once clients can connect, "held" when a
// client is held, "frozen" when a client's requests stop, "cut" once its
// socket is closed, before the connections are.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "tests/support/relay_core.h"

namespace {

uint32_t Word(std::string_view bytes, size_t offset) {
  uint32_t word;
  std::memcpy(&word, bytes.data() + offset, sizeof word);
  return word;
}

enum class CutOn { Signal, Registry, Surface };

class Wayland final : public relay::Protocol {
public:
  Wayland(bool holds, CutOn cutOn) : holds_(holds), cutOn_(cutOn) {}

  long MessageSize(bool, std::string_view bytes) override {
    if (bytes.size() < 8) return 0;
    const size_t size = Word(bytes, 4) >> 16;
    if (size < 8 || size % 4 != 0) return -1;
    return bytes.size() >= size ? static_cast<long>(size) : 0;
  }

  bool Pass(bool fromClient, std::string_view message) override {
    const uint32_t object = Word(message, 0);
    const uint32_t opcode = Word(message, 4) & 0xffff;
    if (!fromClient) {
      // wl_registry.global: the cut comes once this round is passed on.
      if (registries_.count(object) && opcode == 0 && cutOn_ == CutOn::Registry) cut = true;
      return true;
    }
    const size_t size = message.size();
    if (object == 1 && opcode == 1 && size >= 12) {  // wl_display.get_registry(new_id)
      registries_.insert(Word(message, 8));
    } else if (registries_.count(object) && opcode == 0 && size >= 16) {  // wl_registry.bind(name, interface, version, new_id)
      const uint32_t length = Word(message, 12);  // with its NUL
      const size_t padded = (static_cast<size_t>(length) + 3) & ~size_t{3};
      if (length == 0 || 16 + padded + 8 > size) return true;
      const std::string name(message.data() + 16, length - 1);
      const uint32_t id = Word(message, 16 + padded + 4);
      if (name == "xdg_wm_base") wmBases_.insert(id);
      if (name == "wl_compositor") compositors_.insert(id);
    } else if (compositors_.count(object) && opcode == 0 && cutOn_ == CutOn::Surface) {  // wl_compositor.create_surface
      cut = true;
      return false;
    } else if (wmBases_.count(object) && opcode == 2 && size >= 12) {  // xdg_wm_base.get_xdg_surface(new_id, surface)
      xdgSurfaces_.insert(Word(message, 8));
      if (holds_ && !held_) {
        held_ = true;
        relay::Say("held");
      }
    } else if (xdgSurfaces_.count(object) && opcode == 1 && size >= 12) {  // xdg_surface.get_toplevel(new_id)
      toplevels_.insert(Word(message, 8));
    } else if (toplevels_.count(object) && opcode == 0 && freezeArmed) {  // xdg_toplevel.destroy
      frozen = true;
      relay::Say("frozen");
      return false;
    }
    return true;
  }

  bool Passes(bool fromClient) const override { return fromClient ? !frozen : !held_; }

private:
  const bool holds_;
  const CutOn cutOn_;
  bool held_ = false;
  std::unordered_set<uint32_t> registries_;
  std::unordered_set<uint32_t> compositors_;
  std::unordered_set<uint32_t> wmBases_;
  std::unordered_set<uint32_t> xdgSurfaces_;
  std::unordered_set<uint32_t> toplevels_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CutOn cutOn = CutOn::Signal;
  if (!args.empty() && args[0].starts_with("--cut-on=")) {
    if (args[0] == "--cut-on=registry") cutOn = CutOn::Registry;
    if (args[0] == "--cut-on=surface") cutOn = CutOn::Surface;
    if (cutOn == CutOn::Signal) args.clear();  // unknown: the usage below
    else args.erase(args.begin());
  }
  const std::string mode = args.size() == 3 ? args[2] : "hold";
  if ((args.size() != 2 && args.size() != 3) || (mode != "hold" && mode != "pass")) {
    std::fprintf(stderr, "usage: wayland_relay [--cut-on=registry|surface] LISTEN_SOCKET COMPOSITOR_SOCKET [hold|pass]\n");
    return 2;
  }
  const std::string listenPath = args[0];
  relay::Address listenAddress, compositor;
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (!relay::PathAddress(listenPath, listenAddress) || !relay::PathAddress(args[1], compositor) || listener < 0 ||
      bind(listener, reinterpret_cast<sockaddr*>(&listenAddress.address), listenAddress.size) != 0 ||
      listen(listener, 16) != 0) {
    std::perror("wayland_relay: listen");
    return 1;
  }
  relay::Say("ready");
  const bool holds = mode == "hold";
  // Its socket first: a client that sees its connection end finds no compositor there.
  const auto closeListener = [&] {
    close(listener);
    unlink(listenPath.c_str());
    relay::Say("cut");
  };
  const int code = relay::Serve(listener, compositor, [&] { return std::make_unique<Wayland>(holds, cutOn); }, closeListener);
  if (code != 0) {
    close(listener);
    unlink(listenPath.c_str());
  }
  return code;
}
