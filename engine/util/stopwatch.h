#pragma once
// A high-resolution elapsed-time counter on the clock service. It has no
// pause: Start begins a measurement once, Restart begins a new one.
#include <cstdint>

namespace utility {

class Stopwatch {
public:
  Stopwatch();
  void Start();    // on a stopped stopwatch only
  void Restart();  // always begins anew from now
  int64_t GetCounter() const;
  // Seconds since the start point; before the first start, the raw counter in seconds.
  double GetElapsedSeconds() const;
  bool IsStopped() const { return stopped_; }

private:
  bool stopped_ = true;
  int64_t frequency_;
  int64_t start_ = 0;
};

}  // namespace utility
