/*
 * Drives BgScroll::Update directly in 100 ms steps over a 1280 x 480 picture with a 640 x 480
 * window, checking how the source splits into a main piece and a wrapped piece as the offset
 * crosses the picture's edge, in both directions and on both axes.
 */
#include "engine/gui/bg_scroll.h"

#include "tests/support/test_support.h"

namespace gui {
namespace {

struct Expect {
  int totalMs;
  int mainX, mainWidth, mainDest;
  bool split;
  int wrapX, wrapWidth, wrapDest;
};

// Piece 2 always echoes piece 0's x and piece 3 stays off, since only x moves in these runs.
void RunScroll(int speed, std::initializer_list<Expect> steps) {
  BgScroll scroll;
  scroll.scrolling = true;
  scroll.param1 = {speed, 0, 0, 0};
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

TEST(BgScrollTest, HorizontalScrollSplitsAndWraps) {
  RunScroll(100, {{6400, 640, 640, 0, false, 0, 0, 0},
            {6500, 650, 630, 0, true, 0, 10, 630},
            {12700, 1270, 10, 0, true, 0, 630, 10},
            {12800, 0, 640, 0, false, 0, 0, 0},
            {12900, 10, 640, 0, false, 0, 0, 0}});
  // Moving left, the first 100 ms takes the offset to -10, which wraps to 1270: piece 1 draws
  // those last 10 pixels at dest 0 and piece 0 starts at dest 10 with 630 left.
  RunScroll(-100, {{100, 0, 630, 10, true, 1270, 10, 0},
             {6300, 0, 10, 630, true, 650, 630, 0},
             {6400, 640, 640, 0, false, 0, 0, 0},
             {6500, 630, 640, 0, false, 0, 0, 0}});
}

TEST(BgScrollTest, BothAxesSplitIntoFourPieces) {
  BgScroll scroll;
  scroll.scrolling = true;
  scroll.param1 = {100, 100, 0, 0};
  scroll.source[0] = {0, 0, 640, 480};
  for (int i = 0; i < 50; ++i) scroll.Update(100, 1000, 900);  // offsets 500, 500
  EXPECT_TRUE(scroll.pieceActive[1]);
  EXPECT_TRUE(scroll.pieceActive[2]);
  EXPECT_TRUE(scroll.pieceActive[3]);
  // Offsets of 500 leave 1000 - 500 by 900 - 500 in the main piece; the corner piece fills the
  // remaining 140 x 80 of the window at (500, 400).
  EXPECT_EQ(scroll.source[0], (platform::Rect{500, 500, 500, 400}));
  EXPECT_EQ(scroll.source[3].width, 140);
  EXPECT_EQ(scroll.source[3].height, 80);
  EXPECT_EQ(scroll.dest[3].x, 500);
  EXPECT_EQ(scroll.dest[3].y, 400);
  BgScroll still;
  still.Update(1000, 1000, 900);  // not scrolling: nothing moves
  EXPECT_EQ(still.offsetX, 0.0);
}

}  // namespace
}  // namespace gui
