#pragma once
// The display going away under a running game (the X server or the Wayland
// compositor ends: a logout, a dropped remote session). Nothing of the
// display can be used or released then, so the game does not go through its
// normal shutdown: it writes what a normal end writes, says why on standard
// error and in the log, and ends at once with kDisplayLostExitCode, touching
// no display resource.
#include <functional>

namespace platform {

inline constexpr int kDisplayLostExitCode = 1;
// The line told on standard error and written to the log.
inline constexpr const char* kDisplayLostLine =
    "Display lost: the connection to the display ended; the game ends now";
// Told instead when another program destroyed the game's window (X11).
inline constexpr const char* kWindowDestroyedLine =
    "Window destroyed: another program destroyed the game's window; the game ends now";

// What a normal end writes (the settings file), run on the way out when the
// display is lost. It must not touch the display. Null: nothing.
void SetDisplayLostHook(std::function<void()> hook);

// Ends the process for a lost display: the hook, the line, then the end. Safe
// to reach again from inside the hook (it then only exits), and from several
// threads (abrupt_end.h: the first one ends the process). `duringExit`:
// the process is already ending (static destructors run, the log's and the
// hook's objects may be gone): only the line on standard error.
[[noreturn]] void EndForLostDisplay(bool duringExit = false);
// Ends the process as EndForLostDisplay does, with kWindowDestroyedLine:
// nothing is shown without the window, and nothing brings it back.
[[noreturn]] void EndForDestroyedWindow();

}  // namespace platform
