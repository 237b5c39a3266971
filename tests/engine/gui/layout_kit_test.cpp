#include "engine/gui/layout_kit.h"

#include "tests/support/test_support.h"

namespace gui {
namespace {

TEST(LayoutKitTest, BuildSpriteFillsAndStartsEverything) {
  SpriteLayout layout;
  layout.name = "m_sprOK";
  layout.enabled = false;
  layout.motion = {20,
                   {{.label = "IN", .frameStart = 0, .frameLength = 10, .imgPos = {0, 0, 0, 0},
                     .animationMode = ANIMMODE_ANIM},
                    {.frameStart = 10, .imgPos = {100, 0, 0, 0}, .passMode = PASSMODE_STOP},
                    {.label = "OUT", .frameStart = 11, .imgPos = {100, 0, 0, 0}},
                    {.frameStart = 20, .imgPos = {300, 0, 0, 0}, .passMode = PASSMODE_JUMPSTOP, .jumpLabel = "IN"}}};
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
  m.Update(0);
  for (int i = 0; i < 4; ++i) m.Update(99);
  EXPECT_EQ(m.GetPlayer().GetCurrentFrame(), 10);
  EXPECT_EQ(m.GetAnimation().GetPieceDest(0).x, 100);
  ASSERT_TRUE(m.PlayLabel("OUT", nullptr));
  m.Update(0);
  m.Update(33 * 5);
  EXPECT_EQ(m.GetAnimation().GetPieceDest(0).x, 100);
  m.Update(33 * 5);
  EXPECT_EQ(m.GetPlayer().GetCurrentFrame(), 0);
  EXPECT_FALSE(m.GetPlayer().IsPlaying());
  EXPECT_EQ(m.GetAnimation().GetPieceDest(0).x, 0);
}

}  // namespace
}  // namespace gui
