/*
 * Measures elapsed time as clock counter ticks divided by the clock frequency, which is read once
 * at construction.
 */
#include "engine/util/stopwatch.h"

#include "engine/platform/clock.h"

namespace utility {

Stopwatch::Stopwatch() : frequency_(platform::GetClock().Frequency()) {}

void Stopwatch::Start() {
  // A running stopwatch keeps its start point; only Restart moves it.
  if (!stopped_) return;
  start_ = GetCounter();
  stopped_ = false;
}

void Stopwatch::Restart() {
  start_ = GetCounter();
  stopped_ = false;
}

int64_t Stopwatch::GetCounter() const { return platform::GetClock().Counter(); }

double Stopwatch::GetElapsedSeconds() const {
  return static_cast<double>(GetCounter() - start_) / static_cast<double>(frequency_);
}

}  // namespace utility
