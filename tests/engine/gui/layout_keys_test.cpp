#include "engine/gui/layout_keys.h"

#include <initializer_list>

#include "engine/gui/sprite.h"
#include "tests/support/test_support.h"

namespace gui {
namespace {

uint8_t Alpha(AnimSprite& look) { return look.GetTracks()[0].GetColor().alpha; }

struct FrameAlpha {
  int frame, alpha;
};

void ExpectAlphas(AnimSprite& look, std::initializer_list<FrameAlpha> frames) {
  for (const FrameAlpha& at : frames) {
    look.ShowFrame(at.frame);
    EXPECT_EQ(Alpha(look), at.alpha) << "frame " << at.frame;
  }
}

// Steps a playing look `frames` frames of 33 ms.
void Play(AnimSprite& look, int frames) {
  for (int i = 0; i < frames; ++i) look.Update(33);
}

// A cursor pulses down to its dim alpha and back for as long as "START"
// plays; "SELECT" blinks and stops at its end alpha.
TEST(LayoutKeysTest, CursorLookPulsesForEverAndBlinksToAStop) {
  AnimSprite look;
  BuildLook(look, layout::CursorLook({8, 8, 16, 16}, 180, 100, 0));
  ExpectAlphas(look, {{0, 255}, {29, 180}, {59, 255}, {60, 255}, {62, 100}, {64, 255}, {70, 100}, {72, 0}});

  ASSERT_TRUE(look.PlayLabel("START", nullptr));
  look.Update(0);
  Play(look, 29 + 59);  // once round the pulse, and down again
  EXPECT_TRUE(look.GetPlayer().IsPlaying());
  EXPECT_LT(look.GetPlayer().GetCurrentFrame(), 59);
  EXPECT_LT(Alpha(look), 200);

  ASSERT_TRUE(look.PlayLabel("SELECT", nullptr));
  look.Update(0);
  Play(look, 20);
  EXPECT_FALSE(look.GetPlayer().IsPlaying());
  EXPECT_EQ(look.GetPlayer().GetCurrentFrame(), 72);
  EXPECT_EQ(Alpha(look), 0);
}

// A pulse placed later on a timeline, with a hold, loops to its own label.
TEST(LayoutKeysTest, PulseHoldsThenLoopsBackToItsOwnLabel) {
  const platform::Rect box{0, 0, 4, 4};
  std::vector<AnimationData> keys{layout::Place("FIRST", 0, 100, box, layout::kOpaque, layout::kNot, layout::kStop)};
  const layout::Pulse pulse{.label = "ROW", .start = 100, .hold = 5, .fall = 10, .rise = 10, .dim = 0};
  for (const AnimationData& key : layout::PulseKeys(layout::Place("", 0, 0, box), pulse)) keys.push_back(key);
  AnimSprite look;
  BuildLook(look, layout::OneTrack(126, std::move(keys)));
  ExpectAlphas(look, {{100, 255}, {105, 255}, {115, 0}, {125, 255}});

  ASSERT_TRUE(look.PlayLabel("ROW", nullptr));
  look.Update(0);
  Play(look, 25 + 10);
  EXPECT_TRUE(look.GetPlayer().IsPlaying());
  EXPECT_GE(look.GetPlayer().GetCurrentFrame(), 100);
  EXPECT_LT(look.GetPlayer().GetCurrentFrame(), 125);
}

}  // namespace
}  // namespace gui
