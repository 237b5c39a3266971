// Holds one thread of a running process stopped, as a thread held for good
// inside a library would be, while the process's other threads run on:
//   hold_thread TID
// It prints "held" once the thread has stopped, keeps it so, and ends with
// code 0 when the thread ends (with its process). A signal sent to the
// process goes to its other threads meanwhile. Code 77: this machine does
// not let it trace the thread (it needs root's CAP_SYS_PTRACE, or a ptrace
// scope that allows it), and standard error says what to change; 1: any
// other fault. Ended itself, it lets the thread go on.
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What would let a process trace another of its user, where it may not.
const char* WhatToChange() {
  int scope = -1;  // no Yama: the capability decides
  if (FILE* file = std::fopen("/proc/sys/kernel/yama/ptrace_scope", "r")) {
    if (std::fscanf(file, "%d", &scope) != 1) scope = -1;
    std::fclose(file);
  }
  if (scope >= 3) {
    return "no process may trace another until the machine starts again (/proc/sys/kernel/yama/ptrace_scope is 3)";
  }
  if (geteuid() == 0) return "give root CAP_SYS_PTRACE (a container may leave it out: add it)";
  if (scope == 1) return "run as root, or set /proc/sys/kernel/yama/ptrace_scope to 0";
  if (scope == 2) return "run as root (/proc/sys/kernel/yama/ptrace_scope is 2)";
  return "run as root";
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const long tid = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
  if (tid <= 0 || !end || *end) {
    std::fprintf(stderr, "usage: hold_thread <thread id>\n");
    return 1;
  }
  const pid_t thread = static_cast<pid_t>(tid);
  if (ptrace(PTRACE_SEIZE, thread, nullptr, nullptr) != 0) {
    const int error = errno;
    std::fprintf(stderr, "hold_thread: cannot trace thread %ld: %s%s%s\n", tid, std::strerror(error),
                 error == EPERM ? ": " : "", error == EPERM ? WhatToChange() : "");
    return error == EPERM ? 77 : 1;
  }
  if (ptrace(PTRACE_INTERRUPT, thread, nullptr, nullptr) != 0) {
    std::fprintf(stderr, "hold_thread: cannot stop thread %ld: %s\n", tid, std::strerror(errno));
    return 1;
  }
  // The thread stays in the first stop: nothing here lets it go on.
  for (bool held = false;;) {
    int status = 0;
    if (waitpid(thread, &status, __WALL) < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "hold_thread: waitpid: %s\n", std::strerror(errno));
      return 1;
    }
    if (WIFEXITED(status) || WIFSIGNALED(status)) return 0;
    if (!held) {
      held = true;
      std::printf("held\n");
      std::fflush(stdout);
    }
  }
}
