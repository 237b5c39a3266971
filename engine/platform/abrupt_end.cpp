#include "engine/platform/abrupt_end.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace platform {
namespace {

std::atomic<bool> claimed{false};
std::atomic<int> waiting{0};
thread_local bool claimedHere = false;

}  // namespace

void ClaimAbruptEnd(int exitCode) {
  if (!claimed.exchange(true)) {
    claimedHere = true;
    return;
  }
  if (claimedHere) _exit(exitCode);
  // The claiming thread is writing and will end the process: ending here
  // would cut what it writes.
  waiting.fetch_add(1);
  for (;;) pause();
}

int ThreadsWaitingForAbruptEnd() { return waiting.load(); }

void SayOnStandardError(std::string_view line) {
  const std::string text = std::string(line) + "\n";
  for (size_t done = 0; done < text.size();) {
    const ssize_t wrote = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
}

}  // namespace platform
