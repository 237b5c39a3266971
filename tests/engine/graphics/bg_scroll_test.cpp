/*
 * Checks how BgScroll turns elapsed time into an offset and cuts the 640 x 480 view into up to
 * four source and destination pieces once the view runs past the picture's edge. Each test sets
 * speeds, calls Update with milliseconds and the picture size, then reads offsetX, pieceActive,
 * source and dest. Piece 0 is the main piece, 1 the part wrapped in x, 2 the part wrapped in y and
 * 3 the corner wrapped in both. Piece 2 keeps piece 0's x.
 */
#include "engine/graphics/bg_scroll.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace graphics {
namespace {

// params1[0] and params1[1] are speeds in pixels per second: 100 for 6400 ms gives offset 640.
BgScroll Scrolling(int vx, int vy) {
  BgScroll s;
  s.scroll = true;
  s.params1[0] = vx;
  s.params1[1] = vy;
  s.source[0] = {0, 0, 640, 480};
  return s;
}

TEST(BgScroll, RightwardScrollSplitsAndWraps) {
  BgScroll s = Scrolling(100, 0);
  struct Step {
    int ms;
    double offset;
    bool split;
    int mainX, mainWidth, wrapWidth, wrapDest;
  };
  // Steps add up. At 650 the view leaves 630 main columns and wraps 10 columns to x 630; at 1280
  // it wraps back to 0.
  const Step steps[] = {
      {6400, 640, false, 640, 640, 0, 0},
      {100, 650, true, 650, 630, 10, 630},
      {6300, 1280 - 1280, false, 0, 640, 0, 0},  // 12.8 s: wrapped to 0
      {50, 5, false, 5, 640, 0, 0},
  };
  for (const auto& step : steps) {
    s.Update(step.ms, 1280, 480);
    EXPECT_DOUBLE_EQ(s.offsetX, step.offset) << step.ms;
    EXPECT_EQ(s.pieceActive[1], step.split) << step.ms;
    EXPECT_EQ(s.source[0].x, step.mainX) << step.ms;
    EXPECT_EQ(s.source[0].width, step.mainWidth) << step.ms;
    EXPECT_EQ(s.source[1].width, step.wrapWidth) << step.ms;
    EXPECT_EQ(s.dest[1].x, step.wrapDest) << step.ms;
    EXPECT_EQ(s.source[2].x, s.source[0].x);
    EXPECT_FALSE(s.pieceActive[3]);
  }
}

TEST(BgScroll, LeftwardScrollSplitsAtOnceAndJumps) {
  BgScroll s = Scrolling(-100, 0);
  // The main piece is columns 0 to 540, drawn from x 100. The wrapped piece is the last 100
  // columns, starting at 1280 - 100 = 1180.
  s.Update(1000, 1280, 480);  // offset -100
  EXPECT_TRUE(s.pieceActive[1]);
  EXPECT_EQ(s.source[0].x, 0);
  EXPECT_EQ(s.source[0].width, 540);
  EXPECT_EQ(s.dest[0].x, 100);
  EXPECT_EQ(s.source[1].x, 1180);
  EXPECT_EQ(s.source[1].width, 100);
  s.Update(5500, 1280, 480);  // offset -650: jumps to W - 640, overshoot dropped
  EXPECT_DOUBLE_EQ(s.offsetX, 640);
  EXPECT_FALSE(s.pieceActive[1]);
  EXPECT_EQ(s.source[0].x, 640);
}

TEST(BgScroll, BothAxesSplitIntoFourPieces) {
  BgScroll s = Scrolling(100, 30);
  s.Update(7000, 1280, 960);  // x 700, y 210
  EXPECT_TRUE(s.pieceActive[1]);
  EXPECT_FALSE(s.pieceActive[2]);
  s.Update(10000, 1280, 960);  // x 1700 wraps to 420, y 510: split in y only
  EXPECT_FALSE(s.pieceActive[1]);
  EXPECT_TRUE(s.pieceActive[2]);
  EXPECT_FALSE(s.pieceActive[3]);
  s.Update(3000, 1280, 960);  // x 720 and y 600: both split
  EXPECT_TRUE(s.pieceActive[1]);
  EXPECT_TRUE(s.pieceActive[2]);
  EXPECT_TRUE(s.pieceActive[3]);
  // y 600 leaves 960 - 600 = 360 rows for the upper pieces and 120 wrapped rows drawn below them.
  EXPECT_EQ(s.source[0].height, 360);
  EXPECT_EQ(s.source[0].height + s.source[2].height, 480);
  EXPECT_EQ(s.source[1].y, s.source[0].y);
  EXPECT_EQ(s.source[3].height, s.source[2].height);
  EXPECT_EQ(s.dest[2].y, s.source[0].height);

  // A zero speed, or scroll switched off, leaves the offset at 0.
  BgScroll still = Scrolling(0, 0);
  still.Update(1000, 1280, 960);
  EXPECT_EQ(still.offsetX, 0);
  BgScroll off = Scrolling(100, 0);
  off.scroll = false;
  off.Update(1000, 1280, 960);
  EXPECT_EQ(off.offsetX, 0);
}


struct Expect {
  int totalMs;
  int mainX, mainWidth, mainDest;
  bool split;
  int wrapX, wrapWidth, wrapDest;
};

// Updates in 100 ms steps until each row's totalMs, so each row gives the state after steady
// scrolling up to that time.
void RunScroll(int speed, std::initializer_list<Expect> steps) {
  BgScroll scroll;
  scroll.scroll = true;
  scroll.params1 = {speed, 0, 0, 0};
  scroll.source[0] = {0, 0, 640, 480};
  int elapsed = 0;
  for (const Expect& e : steps) {
    for (; elapsed < e.totalMs; elapsed += 100) scroll.Update(100, 1280, 480);
    SCOPED_TRACE(testing::Message() << "speed " << speed << " at " << e.totalMs << " ms");
    EXPECT_EQ(scroll.source[0].x, e.mainX);
    EXPECT_EQ(scroll.source[0].width, e.mainWidth);
    EXPECT_EQ(scroll.dest[0].x, e.mainDest);
    EXPECT_EQ(scroll.pieceActive[1], e.split);
    if (e.split) {
      EXPECT_EQ(scroll.source[1].x, e.wrapX);
      EXPECT_EQ(scroll.source[1].width, e.wrapWidth);
      EXPECT_EQ(scroll.dest[1].x, e.wrapDest);
    }
    EXPECT_EQ(scroll.source[2].x, scroll.source[0].x);
    EXPECT_FALSE(scroll.pieceActive[3]);
  }
}

TEST(BgScroll, HorizontalTimelineTable) {
  RunScroll(100, {{6400, 640, 640, 0, false, 0, 0, 0},
            {6500, 650, 630, 0, true, 0, 10, 630},
            {12700, 1270, 10, 0, true, 0, 630, 10},
            {12800, 0, 640, 0, false, 0, 0, 0},
            {12900, 10, 640, 0, false, 0, 0, 0}});
  // Leftward, the offset reaches -640 at 6400 ms and jumps to 640, then keeps falling: 630 at 6500
  // ms.
  RunScroll(-100, {{100, 0, 630, 10, true, 1270, 10, 0},
             {6300, 0, 10, 630, true, 650, 630, 0},
             {6400, 640, 640, 0, false, 0, 0, 0},
             {6500, 630, 640, 0, false, 0, 0, 0}});
}

}  // namespace
}  // namespace graphics
