#pragma once
// A thread held on purpose by a test library (system calls only: it may run
// inside the dynamic loader or on a thread a signal interrupts).
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace testsupport {

// Appends "held" to the file (or /proc/self/fd/N) that BLOCKING_CONSTRUCTOR_NOTICE names.
inline void NoteHeld() {
  const char* notice = std::getenv("BLOCKING_CONSTRUCTOR_NOTICE");
  if (!notice) return;
  const int fd = open(notice, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  (void)!write(fd, "held\n", 5);
  close(fd);
}

// Holds the calling thread for a minute, then ends the process with code
// 91, saying `what` was held (whatever was to end the process did not).
[[noreturn]] inline void HoldForAMinute(const char* what) {
  // A signal cuts a sleep short: the minute is counted on the clock.
  timespec until{};
  clock_gettime(CLOCK_MONOTONIC, &until);
  until.tv_sec += 60;
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
  }
  const char* parts[] = {what, " was held for a minute: nothing ended the process\n"};
  for (const char* part : parts) {
    size_t length = 0;
    while (part[length]) ++length;
    (void)!write(STDERR_FILENO, part, length);
  }
  _exit(91);
}

}  // namespace testsupport
