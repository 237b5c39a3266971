/*
 * Drives a Stopwatch from a ManualClock installed as the global clock, and removes the clock at
 * the end.
 */
#include "engine/util/stopwatch.h"

#include <gtest/gtest.h>

#include "engine/platform/clock.h"

TEST(StopwatchTest, StartOnlyOnceRestartAlways) {
  platform::ManualClock clock(5000);
  platform::SetClock(&clock);
  utility::Stopwatch watch;
  EXPECT_TRUE(watch.IsStopped());
  EXPECT_DOUBLE_EQ(watch.GetElapsedSeconds(), 5.0);  // raw counter before the first start
  watch.Start();
  clock.AdvanceMs(250);
  EXPECT_DOUBLE_EQ(watch.GetElapsedSeconds(), 0.25);
  watch.Start();  // running: keeps its first start
  clock.AdvanceMs(250);
  EXPECT_DOUBLE_EQ(watch.GetElapsedSeconds(), 0.5);
  watch.Restart();
  EXPECT_DOUBLE_EQ(watch.GetElapsedSeconds(), 0.0);
  // The clock is a local, so it is uninstalled before it goes out of scope.
  platform::SetClock(nullptr);
}
