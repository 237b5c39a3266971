/*
 * Names the Wayland display by checking WAYLAND_SOCKET first, then an absolute WAYLAND_DISPLAY,
 * then XDG_RUNTIME_DIR joined with the name; each return pairs the place with the variable that
 * decided it.
 */
#include "engine/platform/wayland_display_name.h"

#include <cstdlib>

namespace platform {

std::string WaylandDisplayName() {
  if (const char* handed = std::getenv("WAYLAND_SOCKET")) return "\"" + std::string(handed) + "\" (WAYLAND_SOCKET)";
  const char* value = std::getenv("WAYLAND_DISPLAY");
  const std::string name = value ? value : "wayland-0";
  // For an empty name, name[0] reads the string's null terminator, so the check falls through to
  // the join with the runtime folder.
  if (name[0] == '/') return "\"" + name + "\" (WAYLAND_DISPLAY)";
  const std::string variable = !value ? "WAYLAND_DISPLAY not set" : name.empty() ? "WAYLAND_DISPLAY, empty" : "WAYLAND_DISPLAY";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime) return "\"" + name + "\" (" + variable + "; XDG_RUNTIME_DIR not set)";
  if (runtime[0] != '/') {
    return "\"" + name + "\" (" + variable + "; XDG_RUNTIME_DIR \"" + runtime + "\" is no absolute path)";
  }
  return "\"" + std::string(runtime) + "/" + name + "\" (" + variable + ")";
}

}  // namespace platform
