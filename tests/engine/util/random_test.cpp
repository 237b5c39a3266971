#include "engine/util/random.h"

#include <gtest/gtest.h>

namespace utility {
namespace {

TEST(RandomTest, SeededSequenceRepeatsAndStaysInRange) {
  SeedRandom(1);
  // The classic sequence for seed 1.
  EXPECT_EQ(Random(), 41);
  EXPECT_EQ(Random(), 18467);
  EXPECT_EQ(Random(), 6334);
  SeedRandom(12345);
  int first[50];
  for (int& v : first) {
    v = Random();
    EXPECT_GE(v, 0);
    EXPECT_LE(v, kRandMax);
  }
  SeedRandom(12345);
  for (int v : first) EXPECT_EQ(Random(), v);
}

}  // namespace
}  // namespace utility
