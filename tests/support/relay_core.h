#pragma once
// The part the display relays share (wayland_relay, x_relay): a relay
// listens for clients and joins each to a connection of its own to the
// display server, passing bytes and file descriptors both ways in whole
// messages, as the protocol divides them. The protocol sees each message
// before it passes, and can drop it, or stop one side for good:
//   SIGUSR1 closes every connection and ends the relay (as a server's end does);
//   SIGUSR2 arms each protocol's freeze (Protocol::freezeArmed).
// A protocol can also ask for that end itself, at a step of a client's start
// (Protocol::cut).
#include <sys/socket.h>
#include <sys/un.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace relay {

// Prints a line on standard output at once (the scripts wait for it).
void Say(const std::string& line);

// One connection's protocol; made anew for each client.
class Protocol {
public:
  virtual ~Protocol() = default;
  // How many bytes the message at the start of `bytes` takes: 0 while it
  // is not all there, -1 when the stream breaks the protocol.
  virtual long MessageSize(bool fromClient, std::string_view bytes) = 0;
  // A whole message, before it passes: false drops it.
  virtual bool Pass(bool fromClient, std::string_view message) = 0;
  // False: what that side sends is left unread, as a stopped peer leaves it.
  virtual bool Reads(bool fromClient) const { return fromClient ? !frozen : true; }
  // False: what that side sends is read and dropped, its descriptors closed.
  virtual bool Passes(bool fromClient) const { return fromClient ? !frozen : true; }

  // Set on SIGUSR2, for a freeze at a step of the protocol's choosing.
  bool freezeArmed = false;
  // The client's side is stopped: nothing more of it is read or passed.
  bool frozen = false;
  // Set by the protocol: the relay ends as on SIGUSR1 once what this
  // wake-up passed on has been sent.
  bool cut = false;
};

struct Address {
  sockaddr_un address{};
  socklen_t size = 0;
};
// A socket file's address; false when the path is too long.
bool PathAddress(const std::string& path, Address& out);
// An address in the abstract namespace (as X servers listen on).
Address AbstractAddress(const std::string& name);

// Serves clients that connect to `listener` until SIGUSR1 or a protocol's
// cut, joining each to `server`. On that end `closeListener` runs before the
// connections close: a client that sees its connection end finds no server
// there. Returns the process's exit code (0: that end).
int Serve(int listener, const Address& server, const std::function<std::unique_ptr<Protocol>()>& makeProtocol,
          const std::function<void()>& closeListener);

}  // namespace relay
