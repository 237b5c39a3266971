/*
 * Checks that BuildSprite turns a SpriteLayout into a running sprite, with its name, enabled flag,
 * motion and look timelines, and that the motion then plays as plain data. A second case shows
 * that labels, segments and a clock last frame given in the layout replace the ones read from the
 * keys. A scene-based case builds a button through SetupButton and checks that keys led by colour
 * or scroll keys place, draw and hit-test it at their ImgPos. Pixel checks go through
 * SoftwareScreenTest's offscreen software renderer.
 */
#include "engine/gui/layout_kit.h"

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/button.h"
#include "engine/gui/scene.h"
#include "engine/gui/widget_focus.h"
#include "tests/engine/gui/software_screen.h"
#include "tests/support/test_support.h"

namespace gui {
namespace {

using enum AnimationMode;
using enum PassMode;
using enum EffectGroup;

TEST(LayoutKitTest, BuildSpriteFillsAndStartsEverything) {
  SpriteLayout layout;
  layout.name = "m_sprOK";
  layout.enabled = false;
  // Last frame 20; the labelled keys give the labels IN at 0 and OUT at 11, and the keys carrying
  // pass modes give the segments ending at 10 (STOP) and 20 (JUMPSTOP).
  layout.motion = {20,
                   {{.label = "IN", .frameStart = 0, .frameLength = 10, .imgPos = {0, 0, 0, 0},
                     .animationMode = ANIMMODE_ANIM},
                    {.frameStart = 10, .imgPos = {100, 0, 0, 0}, .passMode = PASSMODE_STOP},
                    {.label = "OUT", .frameStart = 11, .imgPos = {100, 0, 0, 0}},
                    {.frameStart = 20, .imgPos = {300, 0, 0, 0}, .passMode = PASSMODE_JUMPSTOP, .jumpLabel = "IN"}}};
  // No disabled look is set, so that look is left with no tracks.
  layout.normal = {{TrackLayout{4, {{.label = "ON", .frameStart = 0}, {.label = "OFF", .frameStart = 4}}}}};
  Sprite sprite;
  BuildSprite(sprite, layout);

  EXPECT_EQ(sprite.GetName(), "m_sprOK");
  EXPECT_FALSE(sprite.IsEnabled());
  EXPECT_TRUE(sprite.IsVisible());
  const AnimPlayer& motion = sprite.GetMotion().GetPlayer();
  EXPECT_EQ(motion.GetLastFrame(), 20);
  EXPECT_EQ(motion.GetLabels(), (std::vector<AnimLabel>{{"IN", 0}, {"OUT", 11}}));
  EXPECT_EQ(motion.GetSegments(),
            (std::vector<AnimSegment>{{10, PASSMODE_STOP, 0, 0}, {20, PASSMODE_JUMPSTOP, 0, 0}}));
  EXPECT_TRUE(motion.IsPlaying());
  EXPECT_EQ(sprite.GetNormalLook().GetPlayer().GetLastFrame(), 4);
  EXPECT_TRUE(sprite.GetDisabledLook().GetTracks().empty());

  // Played as data: IN moves to 100 and stops; OUT runs to 300 and jumps back to IN's first frame.
  SpriteMotion& m = sprite.GetMotion();
  // Update(0) starts the clock; the four 99 ms steps that follow carry the player past frame 10,
  // where the STOP segment holds it.
  m.Update(0);
  for (int i = 0; i < 4; ++i) m.Update(99);
  EXPECT_EQ(m.GetPlayer().GetCurrentFrame(), 10);
  // IN's first key is ANIMMODE_ANIM, so x slides from 0 to the frame-10 key's 100.
  EXPECT_EQ(m.GetAnimation().GetPieceDest(0).x, 100);
  ASSERT_TRUE(m.PlayLabel("OUT", nullptr));
  m.Update(0);
  // Five 33 ms frames from frame 11: OUT's key has no animation mode, so x holds at 100 and does
  // not slide toward the frame-20 key's 300.
  m.Update(33 * 5);
  EXPECT_EQ(m.GetAnimation().GetPieceDest(0).x, 100);
  // Five more frames pass frame 20, so JUMPSTOP sends the player to IN's frame 0 and stops it
  // there, and x takes that key's 0.
  m.Update(33 * 5);
  EXPECT_EQ(m.GetPlayer().GetCurrentFrame(), 0);
  EXPECT_FALSE(m.GetPlayer().IsPlaying());
  EXPECT_EQ(m.GetAnimation().GetPieceDest(0).x, 0);
}

// Given labels and segments win over the keys'; the motion clock keeps its own last frame.
TEST(LayoutKitTest, GivenTimelinesAndClockLastFrameAreTakenAsGiven) {
  const std::vector<AnimationData> keys{{.label = "IN", .frameStart = 0},
                                        {.frameStart = 10, .passMode = PASSMODE_STOP}};
  const std::vector<AnimLabel> labels{{"IN", 0}, {"MID", 5}};
  const std::vector<AnimSegment> segments{{5, PASSMODE_STOP, 0, 0}};
  Sprite sprite;
  BuildSprite(sprite, {.name = "m_sprSign",
                       .motion = {10, keys},
                       .normal = {.tracks = {TrackLayout{10, keys}}, .labels = labels, .segments = segments},
                       .disabled = {.tracks = {TrackLayout{10, keys}}},
                       .motionLastFrame = 30,
                       .motionLabels = labels,
                       .motionSegments = segments});
  const AnimPlayer& motion = sprite.GetMotion().GetPlayer();
  // The player runs on the given last frame, 30, while the animation keeps the keys' last frame,
  // 10.
  EXPECT_EQ(motion.GetLastFrame(), 30);
  EXPECT_EQ(sprite.GetMotion().GetAnimation().GetLastFrame(), 10);
  EXPECT_EQ(motion.GetLabels(), labels);
  EXPECT_EQ(motion.GetSegments(), segments);
  EXPECT_EQ(sprite.GetNormalLook().GetPlayer().GetLabels(), labels);
  EXPECT_EQ(sprite.GetNormalLook().GetPlayer().GetSegments(), segments);
  // Without given ones the keys' timeline stays the default.
  EXPECT_EQ(sprite.GetDisabledLook().GetPlayer().GetLabels(), (std::vector<AnimLabel>{{"IN", 0}}));
  EXPECT_EQ(sprite.GetDisabledLook().GetPlayer().GetSegments(),
            (std::vector<AnimSegment>{{10, PASSMODE_STOP, 0, 0}}));
}

// ARGB with alpha in the top byte, matching the values ReadBackBuffer returns.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class LayoutPlacementTest : public testing::SoftwareScreenTest {
protected:
  // Clears the hovered and captured widgets before the device goes away, so one case's focus
  // cannot reach the next test.
  void TearDown() override {
    ResetWidgetFocus();
    testing::SoftwareScreenTest::TearDown();
  }
};

// The button is set up in the constructor, so it is registered with the scene before any handler
// runs.
class OneButtonScene : public Scene {
public:
  explicit OneButtonScene(const ButtonLayout& layout) { SetupButton(button, layout); }
  CButton button;
};

// A button whose first keys are colour or scroll keys: it draws and is
// hovered where the keys' ImgPos put it, not in the corner.
TEST_F(LayoutPlacementTest, FirstColourOrScrollKeyPlacesDrawsAndHitTests) {
  // Left half (x 0..19) red and right half white, so the probes show which part of the picture
  // landed where.
  WritePicture("button.png", 40, 20, kRed, kWhite);
  graphics::TiledTexture picture;
  ASSERT_EQ(picture.Load("button.png"), 0);
  struct Case {
    const char* name;
    AnimationMode motionMode;
    EffectGroup motionEffect;
    AnimationMode lookMode;
    EffectGroup lookEffect;
    bool drawsLook;  // a scrolling motion draws its scroll view instead (not armed here)
  };
  const Case cases[] = {
      {"colour keys", ANIMMODE_COLOR, EFFECT_NOT, ANIMMODE_COLOR, EFFECT_NOT, true},
      {"scroll key on the look", ANIMMODE_COLOR, EFFECT_NOT, ANIMMODE_NOT, EFFECT_SCROLL, true},
      {"scroll key on the motion", ANIMMODE_NOT, EFFECT_SCROLL, ANIMMODE_NOT, EFFECT_NOT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds a new scene, so the hover left by the previous case must be dropped first.
    ResetWidgetFocus();
    // The button covers x 200..239 and y 150..169 on screen.
    const platform::Rect place{200, 150, 40, 20};
    // The look's ImgPos is relative to the motion, so it is drawn at the motion's place rather
    // than at the screen corner.
    const LookLayout look{{TrackLayout{0, {{.scaleX = 1, .scaleY = 1, .imgRect = {0, 0, 40, 20}, .imgPos = {0, 0, 40, 20},
                                            .color = {255, 255, 255, 255}, .animationMode = c.lookMode,
                                            .effectGroup = c.lookEffect}}}}};
    OneButtonScene scene(ButtonLayout{.highlight = look,
                          .sprite = {.name = "m_btnStart",
                                     .picture = &picture,
                                     .motion = {0, {{.scaleX = 1, .scaleY = 1, .imgPos = place,
                                                     .color = {255, 255, 255, 255}, .animationMode = c.motionMode,
                                                     .effectGroup = c.motionEffect}}},
                                     .normal = look}});
    const Animation& motion = scene.button.GetMotion().GetAnimation();
    EXPECT_EQ(motion.GetPieceDest(0), place);
    EXPECT_EQ(scene.button.GetNormalLook().GetTracks()[0].GetPieceRect(0), (platform::Rect{0, 0, 40, 20}));

    if (c.drawsLook) {
      // 205 and 235 lie in the red and white halves of the button, 195 lies just left of it, and
      // (5, 5) is the corner, which must stay black.
      testing::ExpectPixels(Frame([&] { scene.DrawWidgets(); }),
                          {{205, 160, kRed}, {235, 160, kWhite}, {195, 160, kBlack}, {5, 5, kBlack}});
    }

    platform::Point corner{5, 5};
    CallHandler(scene.Handlers(), &SceneHandlerTable::mouseMove, &scene, corner);
    EXPECT_EQ(GetHoveredWidget(), nullptr);
    // The button's bottom-right pixel, inside by the scene's rule that right and bottom edges
    // count.
    platform::Point inside{239, 169};
    CallHandler(scene.Handlers(), &SceneHandlerTable::mouseMove, &scene, inside);
    EXPECT_EQ(GetHoveredWidget(), &scene.button);
  }
}

}  // namespace
}  // namespace gui
