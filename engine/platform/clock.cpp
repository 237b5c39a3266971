#include "engine/platform/clock.h"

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

}  // namespace

uint32_t SystemClock::TimeMs() {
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

Clock& GetClock() {
  Clock* c = current.load();
  return c ? *c : DefaultClock();
}

void SetClock(Clock* clock) { current.store(clock); }

}  // namespace platform
