#pragma once
// The process-wide pseudo-random generator that game code draws from: the
// classic linear congruential generator with results 0..32767 (callers
// divide by 32768). Seeded once by the screen transition's construction;
// tests seed it to replay a run. Main thread only.
#include <cstdint>

namespace utility {

constexpr int kRandMax = 32767;

// Restarts the sequence from `seed`.
void SeedRandom(uint32_t seed);
// The next value, 0..32767.
int Random();

}  // namespace utility
