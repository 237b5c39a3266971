#pragma once
// This process's child processes (internal to engine/platform).
#include <string_view>

namespace platform {

// Names the calling thread (at most 15 bytes are kept). A process forked
// from the thread carries the same name, which finds it again below.
void NameCurrentThread(const char* name);
// Kills (SIGKILL: they share this process's signal handlers) the child
// processes of this process that carry `name`; returns how many it found.
int KillChildProcessesNamed(std::string_view name);

}  // namespace platform
