// An X relay for tests that need an X server to stop answering one client
// while it still serves the others:
//   x_relay SERVER_DISPLAY_NUMBER
// It listens as the first free display number above the server's, says it
// ("display :N"), and joins each client of that display to a connection of
// its own to the server, passing bytes and file descriptors both ways
// (relay_core.h). On SIGUSR2, from a client's next UnmapWindow request on
// (the first step of hiding its window that the server must act on), none of
// that client's requests reach the server any more while the server's
// events (keys typed to the server directly) still reach it: a server that
// stopped answering the client. On SIGUSR1 it closes every connection and
// ends.
// Standard output says "display :N", then "ready" once clients can connect,
// and "frozen" when a client's requests stop.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/relay_core.h"
#include "tests/support/x_display.h"

namespace {

constexpr uint8_t kUnmapWindow = 10;
// How many display numbers above the server's are tried.
constexpr int kDisplayTries = 100;

class X11 final : public relay::Protocol {
public:
  long MessageSize(bool fromClient, std::string_view bytes) override {
    // What the server sends passes as it comes: nothing there is looked at.
    if (!fromClient) return static_cast<long>(bytes.size());
    if (!setUp_) {
      // The connection's set-up: byte order, version, then the
      // authorisation's name and data, each padded to four bytes.
      if (bytes.size() < 12) return 0;
      bigEndian_ = bytes[0] == 'B';
      const size_t size = 12 + Padded(Card16(bytes, 6)) + Padded(Card16(bytes, 8));
      return bytes.size() >= size ? static_cast<long>(size) : 0;
    }
    if (bytes.size() < 4) return 0;
    size_t size = size_t{Card16(bytes, 2)} * 4;
    if (size == 0) {  // BIG-REQUESTS: the length follows the header
      if (bytes.size() < 8) return 0;
      size = size_t{Card32(bytes, 4)} * 4;
      if (size < 8) return -1;
    }
    return bytes.size() >= size ? static_cast<long>(size) : 0;
  }

  bool Pass(bool fromClient, std::string_view message) override {
    if (!fromClient) return true;
    if (!setUp_) {
      setUp_ = true;
      return true;
    }
    if (freezeArmed && static_cast<uint8_t>(message[0]) == kUnmapWindow) {
      frozen = true;
      relay::Say("frozen");
      return false;
    }
    return true;
  }

private:
  static size_t Padded(size_t n) { return (n + 3) & ~size_t{3}; }
  uint16_t Card16(std::string_view b, size_t at) const {
    const auto hi = static_cast<uint8_t>(b[at + (bigEndian_ ? 0 : 1)]);
    const auto lo = static_cast<uint8_t>(b[at + (bigEndian_ ? 1 : 0)]);
    return static_cast<uint16_t>(hi << 8 | lo);
  }
  uint32_t Card32(std::string_view b, size_t at) const {
    const uint32_t first = Card16(b, at), second = Card16(b, at + 2);
    return bigEndian_ ? first << 16 | second : second << 16 | first;
  }

  bool setUp_ = false;
  bool bigEndian_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x_relay SERVER_DISPLAY_NUMBER\n");
    return 2;
  }
  const int server = std::atoi(argv[1]);
  int listener = -1;
  int number = server;
  while (listener < 0 && number < server + kDisplayTries) listener = testsupport::ListenAsXDisplay(++number);
  if (listener < 0) {
    std::fprintf(stderr, "x_relay: no free display number above %d\n", server);
    return 1;
  }
  relay::Say("display :" + std::to_string(number));
  relay::Say("ready");
  const int code = relay::Serve(listener, relay::AbstractAddress("/tmp/.X11-unix/X" + std::to_string(server)),
                                [] { return std::make_unique<X11>(); }, [listener] { close(listener); });
  if (code != 0) close(listener);
  return code;
}
