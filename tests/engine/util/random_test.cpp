#include "engine/util/random.h"

#include <gtest/gtest.h>

namespace utility {
namespace {

TEST(RandomTest, SeededSequenceRepeatsAndStaysInRange) {
  RandomGenerator random(1);
  // The classic sequence for seed 1.
  EXPECT_EQ(random.Next(), 41);
  EXPECT_EQ(random.Next(), 18467);
  EXPECT_EQ(random.Next(), 6334);
  random.Seed(12345);
  int first[50];
  for (int& v : first) {
    v = random.Next();
    EXPECT_GE(v, 0);
    EXPECT_LE(v, kRandMax);
  }
  random.Seed(12345);
  for (int v : first) EXPECT_EQ(random.Next(), v);
  // Generators are independent of each other.
  RandomGenerator other(12345);
  EXPECT_EQ(other.Next(), first[0]);
}

}  // namespace
}  // namespace utility
