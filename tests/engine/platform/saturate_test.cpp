/*
 * Table checks of the saturating int helpers: add, subtract and multiply clamp to INT_MIN or
 * INT_MAX instead of wrapping, and SaturatingAddUpTo stops at a given limit.
 */
#include "engine/platform/saturate.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Case {
  int a, b;
  int sum, difference, product;
};

// Each operation at and past both ends of int: clamped, never wrapped.
TEST(Saturate, ArithmeticClampsAtBothEnds) {
  // For example, INT_MIN × −1 would be 2^31, one past INT_MAX, so it gives INT_MAX; INT_MIN −
  // INT_MAX gives INT_MIN.
  const Case cases[] = {
      {1, 2, 3, -1, 2},
      {INT_MAX, 1, INT_MAX, INT_MAX - 1, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX},
      {INT_MIN, -1, INT_MIN, INT_MIN + 1, INT_MAX},
      {INT_MIN, 1, INT_MIN + 1, INT_MIN, INT_MIN},
      {INT_MIN, INT_MAX, -1, INT_MIN, INT_MIN},
      {-2147483647, 2, -2147483645, INT_MIN, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(platform::SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(platform::SaturatingSub(c.a, c.b), c.difference);
    EXPECT_EQ(platform::SaturatingMul(c.a, c.b), c.product);
  }
}

// The clock's and counters' form: the sum stops at the field's limit.
TEST(Saturate, AddUpToStopsAtTheLimit) {
  EXPECT_EQ(platform::SaturatingAddUpTo(60, 8, 72), 68);
  EXPECT_EQ(platform::SaturatingAddUpTo(68, 8, 72), 72);
  EXPECT_EQ(platform::SaturatingAddUpTo(-16, 4, 0), -12);
  EXPECT_EQ(platform::SaturatingAddUpTo(-2, 4, 0), 0);
  // A start already beyond the limit comes back as the limit, 72; a sum falling below INT_MIN
  // stops at INT_MIN, not at the limit 0.
  EXPECT_EQ(platform::SaturatingAddUpTo(INT_MAX, 12, 72), 72);
  EXPECT_EQ(platform::SaturatingAddUpTo(INT_MIN, -1, 0), INT_MIN);
  EXPECT_EQ(platform::SaturatingAddUpTo(INT_MAX, 1, INT_MAX), INT_MAX);
}

}  // namespace
