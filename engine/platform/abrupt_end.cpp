#include "engine/platform/abrupt_end.h"

#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>


namespace platform {
namespace {

std::atomic<bool> claimed{false};
std::atomic<int> waiting{0};
// In the program's own static TLS: no allocation on a thread's first use.
thread_local bool claimedHere = false;

}  // namespace

void ClaimAbruptEnd(int exitCode) {
  if (!claimed.exchange(true)) {
    claimedHere = true;
    return;
  }
  if (claimedHere) EndProcessNow(exitCode);
  // The claiming thread is writing and will end the process: ending here
  // would cut what it writes.
  waiting.fetch_add(1);
  for (;;) pause();
}

void EndProcessNow(int exitCode) {
  for (;;) syscall(SYS_exit_group, exitCode);
}

int ThreadsWaitingForAbruptEnd() { return waiting.load(); }

bool WriteParts(int fd, std::initializer_list<std::string_view> parts) {
  constexpr size_t kMost = 8;
  iovec vectors[kMost];
  int count = 0;
  for (std::string_view part : parts) {
    if (count == static_cast<int>(kMost)) return false;
    if (!part.empty()) vectors[count++] = {const_cast<char*>(part.data()), part.size()};
  }
  iovec* next = vectors;
  while (count > 0) {
    const ssize_t wrote = writev(fd, next, count);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    // A short write (a pipe nearly full): go on from the first byte not written.
    size_t done = static_cast<size_t>(wrote);
    for (; count > 0 && done >= next->iov_len; ++next, --count) done -= next->iov_len;
    if (count > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + done;
      next->iov_len -= done;
    }
  }
  return true;
}

void SayOnStandardError(std::string_view line) { WriteParts(STDERR_FILENO, {line, "\n"}); }

}  // namespace platform
