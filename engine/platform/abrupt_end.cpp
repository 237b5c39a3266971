#include "engine/platform/abrupt_end.h"

#include <unistd.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> claimed{false};
thread_local bool claimedHere = false;

}  // namespace

void ClaimAbruptEnd(int exitCode) {
  if (!claimed.exchange(true)) {
    claimedHere = true;
    return;
  }
  if (claimedHere) _exit(exitCode);
  // The claiming thread is writing and will end the process.
  for (;;) pause();
}

}  // namespace platform
