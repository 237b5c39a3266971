#pragma once
// Saturating conversions for values that come from data files: keyframe
// numbers may be anything a 32-bit int holds, and the arithmetic on them
// must neither overflow nor convert an out-of-range double.
#include <cstdint>
#include <limits>

#include "engine/platform/geometry.h"

namespace platform {

// Clamps a 64-bit value into int range.
inline int SaturateInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Sums, differences and products of values that come from saves and data
// tables: the result is clamped into int range instead of wrapping.
inline int SaturatingAdd(int a, int b) { return SaturateInt(int64_t{a} + b); }
inline int SaturatingSub(int a, int b) { return SaturateInt(int64_t{a} - b); }
inline int SaturatingMul(int a, int b) { return SaturateInt(int64_t{a} * b); }
// a + b, never above `limit` (a count's or a clock's ceiling) and never wrapping.
inline int SaturatingAddUpTo(int a, int b, int limit) {
  const int sum = SaturatingAdd(a, b);
  return sum < limit ? sum : limit;
}

// Truncates towards zero into int range; NaN gives 0.
inline int TruncateToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The edge form of a rectangle, saturated.
inline RectEdges SaturatedEdges(const Rect& r) {
  return {r.x, r.y, SaturateInt(int64_t{r.x} + r.width), SaturateInt(int64_t{r.y} + r.height)};
}

// Scroll and slide offsets stay within this many pixels, so that every
// piece computed from them fits an int.
constexpr double kMaxScrollOffset = 1.0e9;

inline double ClampOffset(double v) {
  return v > kMaxScrollOffset ? kMaxScrollOffset : v < -kMaxScrollOffset ? -kMaxScrollOffset : v;
}

}  // namespace platform
