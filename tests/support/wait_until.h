#pragma once
// Waiting on real time for what another thread, process or server does.
// A limit here only ends a run that would otherwise never end: it lies far
// beyond what the awaited thing takes in a sanitizer build on a machine
// loaded several times over, so that only a fault reaches it.
#include <chrono>
#include <thread>

namespace testsupport {

// How long a test waits for something that happens on its own before it
// calls it missing (the test scripts' wait_limit is the same).
inline constexpr std::chrono::seconds kEventWait{120};

// Looks at `done` every `step` of real time until it holds or `limit` has
// passed; whether it holds.
template <typename Done>
bool WaitUntil(Done done, std::chrono::steady_clock::duration limit = kEventWait,
               std::chrono::milliseconds step = std::chrono::milliseconds(2)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return done();
    std::this_thread::sleep_for(step);
  }
  return true;
}

}  // namespace testsupport
