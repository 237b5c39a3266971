#pragma once
// A pseudo-random generator of the classic kind that game code draws from:
// a linear congruential generator with results 0..32767 (callers divide by
// 32768). The application owns the one the game shares and hands it out;
// tests seed their own to replay a run. Not thread-safe.
#include <cstdint>

namespace utility {

constexpr int kRandMax = 32767;

class RandomGenerator {
public:
  explicit RandomGenerator(uint32_t seed = 1) : state_(seed) {}
  // Restarts the sequence from `seed`.
  void Seed(uint32_t seed) { state_ = seed; }
  // The next value, 0..32767.
  int Next();

private:
  uint32_t state_;
};

}  // namespace utility
