/*
 * Linear congruential step; bits 16..30 of the new state give 0..32767.
 */
#include "engine/util/random.h"

namespace utility {

int RandomGenerator::Next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

}  // namespace utility
