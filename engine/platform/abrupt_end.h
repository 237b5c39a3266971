#pragma once
// Ends of the process outside the normal shutdown (a lost display, a
// termination request that start-up cannot take): they write what they must
// and _exit. They can be reached from several threads at once; only the first
// one goes on, so two never write the same file together.
namespace platform {

// Claims the abrupt end for the calling thread and returns. When another
// thread claimed it first, never returns: that thread ends the process.
// Reached again on the claiming thread (from inside what it writes), ends at
// once with `exitCode`.
void ClaimAbruptEnd(int exitCode);

}  // namespace platform
