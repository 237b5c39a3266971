// The damaged part of the picture: how rectangles join, and what differs
// between two frames' lists of draws.
#include "engine/platform/frame_damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(FrameDamage, JoinsWhatMeetsAndGivesUpPastHalfThePicture) {
  struct Case {
    const char* name;
    std::vector<RectEdges> added;
    bool whole;
    std::vector<RectEdges> rects;
  };
  // Rectangles are left, top, right, bottom edges on a 640 x 480 picture: an empty one such as {5,
  // 5, 5, 9} or one wholly outside adds nothing, {-10, 470, 20, 500} is cut to {0, 470, 20, 480},
  // and the two bands of the over-half case cover 640 x 200 + 640 x 180 = 243,200 of 307,200
  // pixels, so the damage turns whole and keeps no rectangles.
  const Case cases[] = {
      {"nothing", {}, false, {}},
      {"empty and off-picture rectangles add nothing", {{5, 5, 5, 9}, {700, 0, 710, 10}, {0, -20, 10, -1}}, false, {}},
      {"cut to the picture", {{-10, 470, 20, 500}}, false, {{0, 470, 20, 480}}},
      {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, false, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, false, {{0, 0, 15, 15}}},
      {"touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, false, {{0, 0, 20, 10}}},
      {"a join that meets a third", {{0, 0, 10, 10}, {40, 0, 50, 10}, {5, 0, 45, 5}}, false, {{0, 0, 50, 10}}},
      {"more than eight apart", {{0, 0, 2, 2}, {10, 0, 12, 2}, {20, 0, 22, 2}, {30, 0, 32, 2}, {40, 0, 42, 2},
                                 {50, 0, 52, 2}, {60, 0, 62, 2}, {70, 0, 72, 2}, {80, 0, 82, 2}},
       false, {{0, 0, 82, 2}}},
      {"over half the picture", {{0, 0, 640, 200}, {0, 300, 640, 480}}, true, {}},
      {"whole, then more", {{0, 0, 640, 480}, {1, 1, 2, 2}}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDamage damage;
    for (const RectEdges& r : c.added) damage.Add(r);
    EXPECT_EQ(damage.Whole(), c.whole);
    EXPECT_EQ(damage.Rects(), c.rects);
    // Empty holds only when the damage is neither whole nor holds any rectangle.
    EXPECT_EQ(damage.Empty(), !c.whole && c.rects.empty());
  }
}

// Draws are numbers here; draw n covers the 10 x 10 square at x = 20 n.
TEST(FrameDamage, TakesTheDrawsThatDifferBetweenTwoFrames) {
  // Draw 5, for example, gives {100, 0, 110, 10}.
  const auto bounds = [](int n) { return RectEdges{20 * n, 0, 20 * n + 10, 10}; };
  struct Case {
    const char* name;
    std::vector<int> shown, queued;
    std::vector<RectEdges> rects;
  };
  // In the added-draw case, shown {1, 2, 3, 9} and queued {4, 2, 3, 5, 9} differ on both sides of
  // the run 2, 3, so draws 1 to 5 are all taken, the kept draws 2 and 3 included.
  const Case cases[] = {
      {"the same", {1, 2, 3}, {1, 2, 3}, {}},
      {"one changed in the middle: its old and new places", {1, 2, 3}, {1, 5, 3}, {{40, 0, 50, 10}, {100, 0, 110, 10}}},
      {"two changed apart, the draw between them kept", {1, 2, 3, 4}, {6, 2, 3, 8},
       {{20, 0, 30, 10}, {80, 0, 90, 10}, {120, 0, 130, 10}, {160, 0, 170, 10}}},
      {"one added", {1, 3}, {1, 2, 3}, {{40, 0, 50, 10}}},
      {"one gone", {1, 2, 3}, {1, 3}, {{40, 0, 50, 10}}},
      {"order swapped", {1, 2, 4}, {1, 4, 2}, {{40, 0, 50, 10}, {80, 0, 90, 10}}},
      {"an added draw among changes takes every draw between them", {1, 2, 3, 9}, {4, 2, 3, 5, 9},
       {{20, 0, 30, 10}, {40, 0, 50, 10}, {60, 0, 70, 10}, {80, 0, 90, 10}, {100, 0, 110, 10}}},
      {"from nothing", {}, {2}, {{40, 0, 50, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDamage damage;
    AddChangedEntries(c.shown, c.queued, bounds, damage);
    // The expected rectangles also go through Add, so both sides are joined the same way before
    // they are compared.
    FrameDamage expected;
    for (const RectEdges& r : c.rects) expected.Add(r);
    // Ten-pixel squares are far from half the picture, so the result is never whole.
    EXPECT_FALSE(damage.Whole());
    EXPECT_EQ(damage.Rects(), expected.Rects());
  }
}

}  // namespace
}  // namespace platform
