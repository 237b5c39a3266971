/*
 * Gives the engine one replaceable time source. GetClock returns the Clock installed by SetClock,
 * or otherwise a process-wide SystemClock on the steady clock. WaitUntil waits on a condition
 * variable until a predicate holds or a millisecond deadline passes. The deadline is on the
 * clock's wrapping 32-bit count.
 */
#include "engine/platform/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {
namespace {

using Steady = std::chrono::steady_clock;

SystemClock& DefaultClock() {
  static SystemClock clock;
  return clock;
}

std::atomic<Clock*> current{nullptr};

// Milliseconds from `now` to `deadline` on the wrapping 32-bit count; 0 once due.
int32_t MsUntil(uint32_t deadline, uint32_t now) { return std::max(static_cast<int32_t>(deadline - now), 0); }

}  // namespace

void Clock::WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, uint32_t deadlineMs,
                      const std::function<bool()>& done) {
  while (!done()) {
    const int32_t left = MsUntil(deadlineMs, TimeMs());
    if (left == 0) return;
    // The wait runs in slices of at most 2 ms and re-reads TimeMs each time, so the deadline
    // follows this clock's own time rather than real time.
    cv.wait_for(lock, std::chrono::milliseconds(std::min(left, 2)));
  }
}

uint32_t SystemClock::TimeMs() {
  // The count is truncated to 32 bits and wraps about every 49.7 days. MsUntil's signed difference
  // keeps deadlines correct across the wrap.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch());
  return static_cast<uint32_t>(ms.count());
}

int64_t SystemClock::Counter() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

int64_t SystemClock::Frequency() { return 1000000000; }

void SystemClock::SleepMs(uint32_t ms) {
  if (ms == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void SystemClock::WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, uint32_t deadlineMs,
                            const std::function<bool()>& done) {
  while (!done()) {
    const int32_t left = MsUntil(deadlineMs, TimeMs());
    if (left == 0) return;
    cv.wait_for(lock, std::chrono::milliseconds(left));
  }
}

Clock& GetClock() {
  Clock* c = current.load();
  return c ? *c : DefaultClock();
}

// Only the pointer is stored, so the caller must keep the clock alive while it is installed.
// Passing null brings back the default clock.
void SetClock(Clock* clock) { current.store(clock); }

}  // namespace platform
