#pragma once
// Ends of the process outside the normal shutdown (a lost display, a
// termination request or an end that the main thread does not finish in
// time): they write what they must and _exit. They can be reached from
// several threads at once; only the first one goes on, so two never write
// the same file together.
#include <string_view>

namespace platform {

// Claims the abrupt end for the calling thread and returns. When another
// thread claimed it first, never returns: that thread ends the process.
// Reached again on the claiming thread (from inside what it writes), ends at
// once with `exitCode`.
void ClaimAbruptEnd(int exitCode);

// How many threads found the end claimed by another and wait for it (tests).
int ThreadsWaitingForAbruptEnd();

// Writes `line` and a line break straight to standard error's descriptor:
// stdio's buffers belong to the normal exit.
void SayOnStandardError(std::string_view line);

}  // namespace platform
