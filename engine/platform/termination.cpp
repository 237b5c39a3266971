#include "engine/platform/termination.h"

#include <signal.h>

#include <atomic>

namespace platform {
namespace {

// Lock-free, so the signal handler may set it.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnTerminationSignal(int) { requested.store(true, std::memory_order_relaxed); }

}  // namespace

void InstallTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = &OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  // Past a file-size limit a write then fails (EFBIG) as on a full disk, and
  // the save reports it, instead of the signal killing the game mid-save.
  signal(SIGXFSZ, SIG_IGN);
}

void PostTerminationRequest() { requested.store(true, std::memory_order_relaxed); }

bool TakeTerminationRequest() { return requested.exchange(false, std::memory_order_relaxed); }

bool HasTerminationRequest() { return requested.load(std::memory_order_relaxed); }

}  // namespace platform
