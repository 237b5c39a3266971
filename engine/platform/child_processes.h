#pragma once
// This process's child processes (internal to engine/platform).
#include <string_view>
#include <vector>

namespace platform {

// Names the calling thread (at most 15 bytes are kept). A process forked
// from the thread carries the same name, which finds it again below.
void NameCurrentThread(const char* name);
// The child processes of process `parent` that carry `name` (their pids).
std::vector<long> ChildProcessesNamed(long parent, std::string_view name);
// Kills (SIGKILL: nothing of theirs needs an orderly end) the child
// processes of this process that carry `name`; returns how many it found.
int KillChildProcessesNamed(std::string_view name);

// From here on, a process forked from this one is killed (SIGKILL) when the
// thread that forked it ends, and so whenever this process ends, however it
// ends: SDL's box, and a program a library runs, never outlive the game.
// What forks here (SDL's box, the helpers libdbus, libpulse and alsa-lib may
// run) waits for its child on the forking thread, so only the process's end
// cuts a child short. Call before other threads start; later calls change
// nothing.
void EndForkedChildrenWithTheirParent();

}  // namespace platform
