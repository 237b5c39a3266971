/*
 * Drives Animation tracks through ApplyFrame, UpdateEffect and the scroll, slide and crossfade
 * starters, and checks the positions, colours and effect state they leave behind. The fixture
 * installs picture hooks that report every picture as 1280 x 480 and count releases of a previous
 * grid, so no real texture is needed; teardown clears the hooks. Track and Key build keys whose
 * width (20 plus the key's frame) and fixed red, green and blue show which key a value came from,
 * while x and alpha carry the interpolation. Time is fed either as a frame plus milliseconds or as
 * millisecond steps to UpdateEffect.
 */
#include "engine/gui/animation.h"

#include <array>

#include "engine/gui/picture_hooks.h"
#include "tests/support/test_support.h"

namespace gui {
namespace {

using enum AnimationMode;
using enum EffectGroup;
using enum EffectState;

// A picture stand-in: only its address is used, the hooks answer for it.
alignas(16) unsigned char g_pictureStorage[16];
graphics::TiledTexture* FakePicture() { return reinterpret_cast<graphics::TiledTexture*>(g_pictureStorage); }
// Counts calls to the releasePreviousGrid hook; SetUp resets it so each test starts from zero.
int g_released = 0;

class AnimationTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    g_released = 0;
    PictureHooks hooks;
    // Every picture reports 1280 wide, twice the 640 window used below, which sets where the
    // scroll tests wrap.
    hooks.width = [](const graphics::TiledTexture*, int) { return 1280; };
    hooks.height = [](const graphics::TiledTexture*, int) { return 480; };
    hooks.releasePreviousGrid = [](graphics::TiledTexture*) { ++g_released; };
    SetPictureHooks(hooks);
  }
  void TearDown() override {
    // An empty hook set goes in before the base teardown, so later tests start without these
    // lambdas.
    SetPictureHooks({});
    HeadlessTest::TearDown();
  }
};

// Replaces the keys wholesale after setting the last frame.
Animation Track(int last, std::vector<AnimationData> keys) {
  Animation track;
  track.SetLastFrame(last);
  track.GetKeys() = std::move(keys);
  return track;
}

// Every key's width is 20 plus its frame and its colour is (alpha, 10, 20, 30), so a width of 30
// tells the frame-10 key from the frame-0 key while red stays 10 throughout.
AnimationData Key(int frame, int length, int x, uint8_t alpha, AnimationMode mode, EffectGroup effect = EFFECT_NOT) {
  return {.frameStart = frame, .frameLength = length, .imgPos = {x, 0, 20 + frame, 30}, .color = {alpha, 10, 20, 30},
          .animationMode = mode, .effectGroup = effect};
}

TEST_F(AnimationTest, Interpolation) {
  struct Case {
    const char* name;
    AnimationMode mode;
    int length;
    int frame;
    int ms;
    int x;           // destination x (-1: unchanged from 100)
    int width;
    uint8_t alpha;
    uint8_t savedAlpha;
  };
  // Between key 0 (x 0, alpha 255) and key 10 (x 9, alpha 0): at frame 5, x = 9 * 5 / 10 = 4.5
  // truncates to 4 and alpha = 255 - 127 = 128, while width already reads the next key's 30. The
  // 32 ms in the third case push past frame 9 and take alpha down to 1. A cross-fade leaves 255 -
  // 128 = 127 in the saved alpha, and a length of 0 or 5 has already arrived by frame 5.
  const Case cases[] = {
      {"first key", ANIMMODE_ANIM, 10, 0, 0, 0, 20, 255, 0},
      {"half way truncates", ANIMMODE_ANIM, 10, 5, 0, 4, 30, 128, 0},
      {"remainder counts", ANIMMODE_ANIM, 10, 9, 32, 8, 30, 1, 0},
      {"next key", ANIMMODE_ANIM, 10, 10, 0, 9, 30, 0, 255},
      {"hold keeps the previous key", ANIMMODE_NOT, 10, 5, 0, 0, 20, 255, 0},
      {"colour only keeps the position", ANIMMODE_COLOR, 10, 5, 0, -1, 0, 128, 0},
      {"cross-fade drives the saved alpha", ANIMMODE_CEOSSFADE, 10, 5, 0, 4, 30, 128, 127},
      {"zero length jumps to the next key", ANIMMODE_ANIM, 0, 5, 0, 9, 30, 0, 0},
      {"a length shorter than the gap arrives early", ANIMMODE_ANIM, 5, 5, 0, 9, 30, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animation track = Track(10, {Key(0, c.length, 0, 255, c.mode), Key(10, 0, 9, 0, ANIMMODE_NOT)});
    // Colour mode leaves the destination alone, so the preset x of 100 must survive the frame.
    if (c.mode == ANIMMODE_COLOR) track.SetPieceDest({100, 100, 0, 0});
    track.ApplyFrame(0, 0);  // as a starting clock shows the first key
    track.ApplyFrame(c.frame, c.ms);
    EXPECT_EQ(track.GetPieceDest(0).x, c.x == -1 ? 100 : c.x);
    if (c.x != -1) {
      EXPECT_EQ(track.GetPieceDest(0).width, c.width);
    }
    EXPECT_EQ(track.GetColor().alpha, c.alpha);
    EXPECT_EQ(track.GetColor().red, 10);
    EXPECT_EQ(track.GetSavedScroll().colour.alpha, c.savedAlpha);
  }
}

TEST_F(AnimationTest, FramesOutsideTheTrack) {
  Animation track = Track(10, {Key(2, 4, 7, 255, ANIMMODE_ANIM), Key(6, 0, 9, 0, ANIMMODE_NOT)});
  track.ApplyFrame(0, 0);  // before the first key: the first key shows
  EXPECT_EQ(track.GetPieceDest(0).x, 7);
  track.ApplyFrame(8, 0);  // after the last key: the track keeps its values
  EXPECT_EQ(track.GetPieceDest(0).x, 7);
  // Frame 11 is past the last frame 10, so the track reports no current frame (-1).
  track.ApplyFrame(11, 0);
  EXPECT_EQ(track.GetCurrentFrame(), -1);
  // A track with no keys must take ApplyFrame and ShowKey without moving its current frame off 0.
  Animation empty;
  empty.ApplyFrame(3, 0);
  empty.ShowKey(0);
  EXPECT_EQ(empty.GetCurrentFrame(), 0);
}

TEST_F(AnimationTest, Curve) {
  // The curve key on frame 0 bends the path through the two keys after it: x 0, 100, 0 at frames
  // 0, 5 and 10.
  Animation track = Track(10, {Key(0, 0, 0, 200, ANIMMODE_ANIM, EFFECT_CURVE), Key(5, 0, 100, 200, ANIMMODE_ANIM),
                               Key(10, 0, 0, 200, ANIMMODE_ANIM)});
  // The expected x values fit a quadratic Bézier with the middle key as control point: at frame 2,
  // t = 0.2 gives 2 * 0.2 * 0.8 * 100 = 32, and at frame 5 it gives 50 rather than the key's 100.
  // Width stays at the first key's 20.
  const std::pair<int, int> expected[] = {{0, 0}, {5, 50}, {2, 32}};
  for (auto [frame, x] : expected) {
    track.ApplyFrame(frame, 0);
    EXPECT_TRUE(track.IsCurveActive());
    EXPECT_EQ(track.GetPieceDest(0).x, x) << "frame " << frame;
    EXPECT_EQ(track.GetPieceDest(0).width, 20);
    EXPECT_EQ(track.GetColor(), (platform::ArgbColor{200, 10, 20, 30}));
  }
  // Reaching the last of the three keys ends the curve.
  track.ApplyFrame(10, 0);
  EXPECT_FALSE(track.IsCurveActive());
  EXPECT_EQ(track.GetPieceDest(0).x, 0);

  // A curve key without its two following keys plays as an ordinary key.
  Animation shortCurve = Track(10, {Key(0, 10, 0, 255, ANIMMODE_ANIM, EFFECT_CURVE), Key(10, 0, 9, 0, ANIMMODE_NOT)});
  // At frame 5 plain interpolation gives 9 * 5 / 10 = 4 after truncation.
  shortCurve.ApplyFrame(0, 0);
  shortCurve.ApplyFrame(5, 0);
  EXPECT_FALSE(shortCurve.IsCurveActive());
  EXPECT_EQ(shortCurve.GetPieceDest(0).x, 4);
}

TEST_F(AnimationTest, EffectParameters) {
  AnimationData shake = Key(0, 10, 0, 255, ANIMMODE_NOT, EFFECT_SHAKE);
  AnimationData wipe = Key(0, 8, 0, 255, ANIMMODE_NOT, EFFECT_WIPE);
  wipe.param1[0] = 1;
  Animation shaking = Track(10, {shake, Key(10, 0, 0, 255, ANIMMODE_NOT)});
  Animation wiping = Track(10, {wipe, Key(10, 0, 0, 255, ANIMMODE_NOT)});
  // The first frame after a key's own frame counts as a new application (the key index moves on).
  const int shakeCounts[] = {1, 1, 2};
  const int wipeSteps[] = {0, 3, 5};
  // Shake sees the even frames 0, 2, 4 and wipe the odd frames 1, 3, 5, each reading param1[0]
  // back after its frame.
  for (int i = 0; i < 3; ++i) {
    shaking.ApplyFrame(i * 2, 0);
    wiping.ApplyFrame(i * 2 + 1, 0);
    EXPECT_EQ(shaking.GetEffectParam1(0), shakeCounts[i]);
    EXPECT_EQ(wiping.GetEffectParam1(0), wipeSteps[i]);
  }
}

TEST_F(AnimationTest, ScrollSplitsAndWraps) {
  AnimationData key = Key(0, 0, 0, 255, ANIMMODE_NOT, EFFECT_SCROLL);
  // Speed 100 in param1[0] moves the source 100 pixels per second of UpdateEffect time, so 1000 ms
  // gives x 100.
  key.param1 = {100, 0, 0, 0};
  Animation track = Track(10, {key});
  track.SetEffectPicture(FakePicture());
  track.ApplyFrame(0, 0);
  ASSERT_TRUE(track.IsScrollActive());
  track.StartScroll(0, 0, {0, 0, 640, 480}, EFFECT_STATE_SCROLL, 0, 0, nullptr);
  struct Step {
    int totalMs;
    int mainX, mainWidth, wrapDest;
    bool split;
  };
  // With a 640 window over the 1280 picture: at 6500 ms the offset 650 leaves 1280 - 650 = 630
  // pixels for piece 0, and piece 1 draws the wrapped remainder at x 630. At 12800 ms the offset
  // reaches 1280 and wraps to 0, ending the split.
  const Step steps[] = {{1000, 100, 640, 0, false}, {6400, 640, 640, 0, false}, {6500, 650, 630, 630, true},
                        {12700, 1270, 10, 10, true}, {12800, 0, 640, 0, false}};
  int elapsed = 0;
  for (const Step& s : steps) {
    for (; elapsed < s.totalMs; elapsed += 100) track.UpdateEffect(100);
    SCOPED_TRACE(s.totalMs);
    EXPECT_EQ(track.GetPieceRect(0).x, s.mainX);
    EXPECT_EQ(track.GetPieceRect(0).width, s.mainWidth);
    EXPECT_EQ(track.IsPieceActive(1), s.split);
    if (s.split) {
      EXPECT_EQ(track.GetPieceDest(1).x, s.wrapDest);
    }
    // Piece 2 shares piece 0's source x at every step.
    EXPECT_EQ(track.GetPieceRect(2).x, track.GetPieceRect(0).x);
  }
}

TEST_F(AnimationTest, SlideArrives) {
  struct Step {
    int totalMs;
    platform::Point dest;
    platform::Point source;
    EffectState state;
  };
  struct Case {
    const char* name;
    std::array<int, 4> speeds;
    platform::Point start, target;
    std::vector<Step> steps;
  };
  // Speeds are pixels per second, advanced in 250 ms steps. Sliding in from 640 at -100, 3000 ms
  // gives 640 - 300 = 340; by 6500 ms the destination is held at the clip's left edge 0 and the 10
  // pixels past it show as source x 10. Moving down nothing is held, and y reaches 500 past the
  // target 480. In the third case y = 480 - 400 * 1.5 = -120 becomes destination 0 with source y
  // 120, and ARRIVED comes once the travel (-620) passes the target -600.
  const Case cases[] = {
      {"in from the right", {-100, 0, 0, 0}, {640, 0}, {0, 0},
       {{3000, {340, 0}, {0, 0}, EFFECT_STATE_SLIDE}, {6500, {0, 0}, {10, 0}, EFFECT_STATE_ARRIVED}}},
      {"out at the bottom", {0, 200, 0, 0}, {0, 0}, {0, 480},
       {{1000, {0, 200}, {0, 0}, EFFECT_STATE_SLIDE}, {2250, {0, 450}, {0, 0}, EFFECT_STATE_SLIDE},
        {2500, {0, 500}, {0, 0}, EFFECT_STATE_ARRIVED}}},
      {"up from below and out at the top", {0, -400, 0, 0}, {0, 480}, {0, -600},
       {{1000, {0, 80}, {0, 0}, EFFECT_STATE_SLIDE}, {1500, {0, 0}, {0, 120}, EFFECT_STATE_SLIDE},
        {2750, {0, 0}, {0, 620}, EFFECT_STATE_ARRIVED}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationData key = Key(0, 0, 0, 255, ANIMMODE_NOT, EFFECT_SCROLL);
    key.param1 = c.speeds;
    Animation track = Track(10, {key});
    track.SetEffectPicture(FakePicture());
    track.ApplyFrame(0, 0);
    const platform::Rect clip{0, 0, 640, 480};
    track.StartScroll(c.start.x, c.start.y, {0, 0, 640, 480}, EFFECT_STATE_SLIDE, c.target.x, c.target.y, &clip);
    int elapsed = 0;
    for (const Step& s : c.steps) {
      for (; elapsed < s.totalMs; elapsed += 250) track.UpdateEffect(250);
      SCOPED_TRACE(s.totalMs);
      // Pieces 0 and 1 must move together.
      for (int piece = 0; piece < 2; ++piece) {
        EXPECT_EQ(track.GetPieceDest(piece).x, s.dest.x);
        EXPECT_EQ(track.GetPieceDest(piece).y, s.dest.y);
        EXPECT_EQ(track.GetPieceRect(piece).x, s.source.x);
        EXPECT_EQ(track.GetPieceRect(piece).y, s.source.y);
      }
      EXPECT_EQ(track.GetEffectState(), s.state);
    }
  }
}

TEST_F(AnimationTest, Crossfade) {
  Animation track = Track(10, {Key(0, 0, 0, 255, ANIMMODE_NOT)});
  track.ApplyFrame(0, 0);
  track.SetEffectPicture(FakePicture());
  // Starting a crossfade saves the current colour, alpha 255, for the outgoing picture.
  track.StartCrossfade(1000);
  ASSERT_TRUE(track.HasSavedScroll());
  EXPECT_EQ(track.GetSavedScroll().colour.alpha, 255);
  // Half of the 1000 ms gives 255 * 500 / 1000 = 127 after truncation, and the previous grid is
  // still held.
  track.UpdateEffect(500);
  EXPECT_EQ(track.GetColor().alpha, 127);
  EXPECT_EQ(g_released, 0);
  // At the full duration the saved state is dropped and the previous grid is released through the
  // hook exactly once.
  track.UpdateEffect(500);
  EXPECT_EQ(track.GetColor().alpha, 255);
  EXPECT_FALSE(track.HasSavedScroll());
  EXPECT_EQ(g_released, 1);
}

TEST_F(AnimationTest, CopyKeepsTheCurrentKeyInsideTheCopy) {
  Animation track = Track(10, {Key(0, 10, 0, 255, ANIMMODE_ANIM), Key(10, 0, 9, 0, ANIMMODE_NOT)});
  track.ApplyFrame(5, 0);
  // The copy's current key must point into its own key vector, not into the source track's keys.
  Animation copy = track;
  ASSERT_NE(copy.GetCurrentKey(), nullptr);
  EXPECT_EQ(copy.GetCurrentKey(), &copy.GetKeys()[0]);
}

}  // namespace
}  // namespace gui
