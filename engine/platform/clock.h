#pragma once
// The clock service: millisecond time, a high-resolution counter and sleep.
// Everything that reads time goes through the current clock, so tests can
// install a ManualClock and run seconds of game time in microseconds.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace platform {

class Clock {
public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
  virtual uint32_t TimeMs() = 0;
  // High-resolution counter and its counts per second.
  virtual int64_t Counter() = 0;
  virtual int64_t Frequency() = 0;
  // Blocks the calling thread for at least `ms` milliseconds (0 yields).
  virtual void SleepMs(uint32_t ms) = 0;
  // Waits on `cv` (`lock` held on entry and on return) until `done()` holds
  // or this clock reaches `deadlineMs`; a notify of `cv` looks at `done`
  // again. This default looks at the clock every 2 ms of real time, which
  // suits clocks that tests move by hand.
  virtual void WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, uint32_t deadlineMs,
                         const std::function<bool()>& done);
};

// The monotonic system clock.
class SystemClock final : public Clock {
public:
  uint32_t TimeMs() override;
  int64_t Counter() override;
  int64_t Frequency() override;
  void SleepMs(uint32_t ms) override;
  // Sleeps until the deadline or a notify, without waking in between.
  void WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, uint32_t deadlineMs,
                 const std::function<bool()>& done) override;
};

// A clock that moves only when told to. SleepMs advances it instead of
// blocking, so paced loops run at full speed under test. Thread-safe.
class ManualClock final : public Clock {
public:
  explicit ManualClock(uint32_t startMs = 1000) : microseconds_(int64_t{startMs} * 1000) {}
  uint32_t TimeMs() override { return static_cast<uint32_t>(microseconds_.load() / 1000); }
  int64_t Counter() override { return microseconds_.load(); }
  int64_t Frequency() override { return 1000000; }
  void SleepMs(uint32_t ms) override { AdvanceMs(ms); }
  void AdvanceMs(uint32_t ms) { microseconds_ += int64_t{ms} * 1000; }
  void AdvanceMicroseconds(int64_t us) { microseconds_ += us; }

private:
  std::atomic<int64_t> microseconds_;
};

// The clock in use; never null. The default is a SystemClock.
Clock& GetClock();
// Installs `clock` (not owned; must outlive its use) or, with nullptr, the system clock.
void SetClock(Clock* clock);

// Shorthands for the current clock, named after the calls the game makes.
inline uint32_t TimeGetTime() { return GetClock().TimeMs(); }
inline void Sleep(uint32_t ms) { GetClock().SleepMs(ms); }

}  // namespace platform
