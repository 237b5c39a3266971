#include "engine/platform/termination.h"

#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "engine/platform/child_processes.h"

namespace platform {
namespace {

// Lock-free, so the signal handler may set it.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// Written on every request. Made once and never closed: a handler that has
// just read the number never writes into a descriptor reused for a file.
std::atomic<int> wakeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void Wake() {
  const int fd = wakeFd.load(std::memory_order_acquire);
  if (fd < 0) return;
  const uint64_t one = 1;
  (void)!write(fd, &one, sizeof one);
}

void OnTerminationSignal(int) {
  const int savedErrno = errno;
  requested.store(true, std::memory_order_relaxed);
  Wake();
  errno = savedErrno;
}

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// In a process forked from this one (SDL's box) the handler would only post
// a request nobody there takes, and the process would ignore the signal: the
// default action instead. Runs in the child of a fork: system calls only.
void DropHandlerInForkedChild() {
  for (int signal : kTerminationSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != &OnTerminationSignal) continue;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
  }
}

}  // namespace

void InstallTerminationSignals() {
  (void)TerminationWakeFd();
  static const bool forkRules = [] {
    EndForkedChildrenWithTheirParent();
    return pthread_atfork(nullptr, nullptr, &DropHandlerInForkedChild) == 0;
  }();
  (void)forkRules;
  struct sigaction action {};
  action.sa_handler = &OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kTerminationSignals) sigaction(signal, &action, nullptr);
  // Past a file-size limit a write then fails (EFBIG) as on a full disk, and
  // the save reports it, instead of the signal killing the game mid-save.
  signal(SIGXFSZ, SIG_IGN);
}

void PostTerminationRequest() {
  requested.store(true, std::memory_order_relaxed);
  Wake();
}

bool TakeTerminationRequest() { return requested.exchange(false, std::memory_order_relaxed); }

bool HasTerminationRequest() { return requested.load(std::memory_order_relaxed); }

int TerminationWakeFd() {
  // Made before main's threads start (InstallTerminationSignals runs first
  // thing); the function-local static serialises a later first call.
  static const int fd = [] {
    const int made = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    wakeFd.store(made, std::memory_order_release);
    return made;
  }();
  return fd;
}

}  // namespace platform
