#pragma once
// How a line names the Wayland display the client library connects to.
#include <string>

namespace platform {

// The Wayland display as the client library resolves it from the
// environment, in the form the display errors use: the quoted place it
// connects to, then the variable that chose it in parentheses. A relative
// name (WAYLAND_DISPLAY; unset, "wayland-0") is found in XDG_RUNTIME_DIR,
// and is named with that folder; where that folder is unset or relative the
// library connects to nothing, and the parentheses say so. WAYLAND_SOCKET
// (a connection handed over) comes before them all.
std::string WaylandDisplayName();

}  // namespace platform
