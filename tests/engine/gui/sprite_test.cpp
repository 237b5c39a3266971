/*
 * Draws sprites and their looks without a screen: every piece goes to a recording sink, and the
 * tests check its position, source edges, colour and transform. A sprite holds a motion, a player
 * over keyed frames that places, turns and tints the whole sprite, and looks made of tracks.
 * BuildSprite and BuildLook fill these from layout structs, and FireDraw walks the shown look,
 * giving the sink one piece per track in these layouts. Frame time, the clock, picture hooks and
 * the shake switch are process-wide, so each test sets them before use and puts them back
 * afterwards.
 */
#include "engine/gui/sprite.h"

#include "engine/gui/layout_kit.h"
#include "engine/gui/lao_reader.h"
#include "engine/gui/picture_hooks.h"
#include "engine/gui/sprite_render.h"
#include "engine/platform/clock.h"
#include "engine/platform/dx_graphics.h"
#include "tests/support/test_support.h"

namespace gui {
namespace {

using testsupport::Sjis;
using enum OriginMode;
using enum PassMode;
using enum EffectState;

alignas(16) unsigned char g_pictureStorage[16];
// Gives a non-null texture address that drawn pieces are compared against; the storage exists only
// to provide that address.
graphics::TiledTexture* FakePicture() { return reinterpret_cast<graphics::TiledTexture*>(g_pictureStorage); }

// Copies each piece it is handed, in draw order, so tests can index the draw sequence.
class RecordingSink : public SpritePieceSink {
public:
  void DrawPiece(const SpritePiece& piece) override { pieces.push_back(piece); }
  std::vector<SpritePiece> pieces;
};

// A sprite at (100, 50) with alpha 128 whose look has a large and a small track.
SpriteLayout TwoTrackLayout(float rotation) {
  SpriteLayout layout;
  layout.name = "m_sprTest";
  layout.picture = FakePicture();
  // The labelled key sets the whole sprite's position, centre-centre origin, rotation and tint.
  // The key at frame 5 stops playback there.
  layout.motion = {10,
                   {{.label = "IN", .frameStart = 0, .originMode = ORIGIN_CENTER_CENTER, .scaleX = 1.0f, .scaleY = 1.0f,
                     .rotation = rotation, .imgPos = {100, 50, 0, 0}, .color = {128, 255, 255, 255}},
                    {.frameStart = 5, .passMode = PASSMODE_STOP}}};
  // Two one-frame tracks: a 101 x 51 image at the look's origin, and a 20 x 20 cut from (10, 10)
  // placed at (5, 5) with RGB 1, 2, 3.
  layout.normal = {{TrackLayout{1, {{.frameStart = 0, .imgRect = {0, 0, 101, 51}, .imgPos = {0, 0, 0, 0}}}},
                    TrackLayout{1, {{.frameStart = 0, .imgRect = {10, 10, 20, 20}, .imgPos = {5, 5, 0, 0},
                                     .color = {255, 1, 2, 3}}}}}};
  return layout;
}

class SpriteTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    SetSpritePieceSink(&sink);
    platform::SetFrameTime(0);
  }
  void TearDown() override {
    SetSpritePieceSink(nullptr);
    // Shake is global, and switching it off keeps the shake test from moving pieces in later
    // tests.
    SetShakeEnabled(false);
    HeadlessTest::TearDown();
  }
  RecordingSink sink;
};

TEST_F(SpriteTest, AnchorByOriginMode) {
  AnimSprite look;
  BuildLook(look, {{TrackLayout{1, {{.imgRect = {0, 0, 101, 51}, .imgPos = {0, 0, 0, 0}}}}}});
  look.ComputeBounds();
  EXPECT_EQ(look.GetBounds(), (platform::Rect{0, 0, 101, 51}));
  const platform::PointF expected[] = {{0, 0},   {0, 0},   {0, 25},  {0, 51},  {50, 0},  {50, 25},
                                       {50, 51}, {101, 0}, {101, 25}, {101, 51}, {0, 0}};
  // Modes 1 to 9 go by columns of three (left, centre, right) with rows inside each (top, middle,
  // bottom). The centre halves round down, 101 / 2 = 50 and 51 / 2 = 25, and modes 0 and 10 both
  // give the top-left corner.
  for (int mode = 0; mode <= 10; ++mode) {
    EXPECT_EQ(look.ComputeAnchor(static_cast<OriginMode>(mode)), expected[mode]) << "origin mode " << mode;
  }
  AnimSprite empty;
  // A look with no tracks yields an empty rectangle.
  empty.ComputeBounds();
  EXPECT_EQ(empty.GetBounds(), platform::Rect{});
}

TEST_F(SpriteTest, DrawsTracksLastToFirstWithTheMotionAlpha) {
  Sprite sprite;
  BuildSprite(sprite, TwoTrackLayout(0.0f));
  sprite.FireDraw();
  ASSERT_EQ(sink.pieces.size(), 2u);
  // Tracks are drawn last to first, so the small second track arrives first and sits below.
  const SpritePiece& below = sink.pieces[0];
  const SpritePiece& top = sink.pieces[1];
  EXPECT_EQ(below.argb, 0x7F010203u);  // 255 x 128 >> 8 = 127
  // The track rectangle x 10, y 10, width 20, height 20 becomes the edges 10, 10, 30, 30.
  EXPECT_EQ(below.source, (platform::RectEdges{10, 10, 30, 30}));
  // The anchor (50, 25) taken from the motion position (100, 50) gives (50, 25), and the track
  // offset (5, 5) adds to make (55, 30).
  EXPECT_EQ(below.position, (platform::PointF{55, 30}));
  EXPECT_EQ(top.position, (platform::PointF{50, 25}));  // centred on the motion's position
  EXPECT_EQ(top.picture, FakePicture());
  EXPECT_FALSE(top.hasCentre);
  // ModulatedColor multiplies the alpha by the given alpha and shifts right by 8: 255 x 255 >> 8 =
  // 254, which is 0xFE.
  EXPECT_EQ(ModulatedColor({255, 0, 0, 0}, 255), 0xFE000000u);
}

TEST_F(SpriteTest, RotationTurnsTheLookAboutItsAnchor) {
  Sprite sprite;
  BuildSprite(sprite, TwoTrackLayout(90.0f));
  sprite.FireDraw();
  ASSERT_EQ(sink.pieces.size(), 2u);
  const SpritePiece& top = sink.pieces[1];
  EXPECT_TRUE(top.hasCentre);
  EXPECT_FALSE(top.hasPosition);
  // At 90 degrees an offset (x, y) from the anchor becomes (-y, x). Corner (0, 0) is (-50, -25)
  // from the anchor, turns to (25, -50), and lands at (125, 0) once the anchor sits at (100, 50).
  const platform::PointF corner = top.transform.Apply({0, 0});
  EXPECT_NEAR(corner.x, 125.0f, 1e-3);
  EXPECT_NEAR(corner.y, 0.0f, 1e-3);
  const platform::PointF anchor = top.transform.Apply({50, 25});
  EXPECT_NEAR(anchor.x, 100.0f, 1e-3);
  EXPECT_NEAR(anchor.y, 50.0f, 1e-3);
}

TEST_F(SpriteTest, DisabledSpriteWithoutDisabledLookDrawsItsNormalLook) {
  Sprite sprite;
  BuildSprite(sprite, TwoTrackLayout(0.0f));
  sprite.SetEnabled(false);
  // Without a disabled look, a disabled sprite falls back to its normal look and still draws both
  // tracks.
  EXPECT_EQ(&sprite.GetShownLook(), &sprite.GetNormalLook());
  sprite.FireDraw();
  EXPECT_EQ(sink.pieces.size(), 2u);
  // With no texture nothing more is drawn, so the count stays at the two earlier pieces.
  sprite.SetTexture(nullptr);
  sprite.FireDraw();
  EXPECT_EQ(sink.pieces.size(), 2u);
}

TEST_F(SpriteTest, ClocksMoveOnlyWhileDrawn) {
  Sprite sprite;
  BuildSprite(sprite, TwoTrackLayout(0.0f));
  ASSERT_TRUE(sprite.GetMotion().PlayFrom(0, nullptr));
  platform::SetFrameTime(66);
  sprite.SetVisible(false);
  sprite.FireDraw();
  sprite.FireDraw();  // the first draw after PlayFrom ignores its time in any case
  EXPECT_EQ(sprite.GetMotion().GetPlayer().GetCurrentFrame(), 0);
  sprite.SetVisible(true);
  sprite.FireDraw();
  sprite.FireDraw();
  // Frame 2 is a single 66 ms advance. The first visible draw still takes the skip after PlayFrom,
  // so hidden draws neither move the clock nor use up that skip.
  EXPECT_EQ(sprite.GetMotion().GetPlayer().GetCurrentFrame(), 2);
}

TEST_F(SpriteTest, MissingLabelShowsItsBoxAndChangesNothing) {
  Sprite sprite;
  BuildSprite(sprite, TwoTrackLayout(0.0f));
  ASSERT_TRUE(sprite.GetMotion().PlayLabel("IN", nullptr));
  // Moving the motion off its start first means that an unchanged frame below shows the failed
  // calls left it alone.
  sprite.GetMotion().GetPlayer().Advance(0);
  sprite.GetMotion().Update(66);
  const int frame = sprite.GetMotion().GetPlayer().GetCurrentFrame();
  const platform::Rect dest = sprite.GetMotion().GetAnimation().GetPieceDest(0);

  // Each missing label returns false and posts one error box whose text begins with that label.
  // The frame, playing state and piece placement stay as they were.
  EXPECT_FALSE(sprite.GetMotion().PlayLabel("OUT", nullptr));
  EXPECT_FALSE(sprite.GetNormalLook().ShowLabel(SJ("選択")));
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, Sjis("OUT 指定のラベルはありません。"));
  EXPECT_EQ(boxes[0].title, Sjis("エラーでございます"));
  EXPECT_EQ(boxes[1].text, Sjis("選択 指定のラベルはありません。"));
  EXPECT_EQ(sprite.GetMotion().GetPlayer().GetCurrentFrame(), frame);
  EXPECT_TRUE(sprite.GetMotion().GetPlayer().IsPlaying());
  EXPECT_EQ(sprite.GetMotion().GetAnimation().GetPieceDest(0), dest);
}

TEST_F(SpriteTest, AttachedEffectPlacesTheLayerAndShakes) {
  Sprite sprite;
  BuildSprite(sprite, TwoTrackLayout(0.0f));
  Animation effect;
  effect.SetLastFrame(1);
  effect.GetKeys() = {{.imgRect = {0, 0, 0, 0}, .imgPos = {10, 20, 0, 0}, .color = {128, 0, 0, 0}}};
  effect.ShowKey(0);
  sprite.GetMotion().SetAttachedEffect(&effect);
  sprite.FireDraw();
  ASSERT_EQ(sink.pieces.size(), 2u);
  // The effect's key position (10, 20) replaces the motion's centred (50, 25) for the top track.
  EXPECT_EQ(sink.pieces[1].position, (platform::PointF{10, 20}));
  EXPECT_EQ(sink.pieces[1].source, (platform::RectEdges{0, 0, 101, 51}));
  EXPECT_EQ(sink.pieces[1].argb, 0x7FFFFFFFu);

  platform::ManualClock clock;
  platform::SetClock(&clock);
  const uint32_t before = clock.TimeMs();
  // A step of 4 is refused and a step of 10 is taken; together the two calls advance the clock by
  // 60 ms.
  EXPECT_FALSE(SetShakeStep(4));
  EXPECT_TRUE(SetShakeStep(10));
  EXPECT_EQ(clock.TimeMs() - before, 60u);
  EXPECT_EQ(GetShakeOffset(), (platform::Point{10, -2}));
  SetShakeEnabled(true);
  sink.pieces.clear();
  sprite.FireDraw();
  // With shake on, the offset (10, -2) adds to (10, 20) to give (20, 18).
  EXPECT_EQ(sink.pieces[1].position, (platform::PointF{20, 18}));
  platform::SetClock(nullptr);
}

// Extreme numbers from a data file must neither overflow nor convert out of range
// anywhere between the reader and the drawn pieces (the sanitizer build checks this).
TEST_F(SpriteTest, HostileKeyValuesStayDefined) {
  const std::string max = "2147483647", min = "-2147483648";
  const std::string text = "LAO\r\nStart_Groups\r\nName=x\r\nStart_Group\r\nParent=m_sprTest\r\nStart_Root\r\nFlameEnd=" + max +
      "\r\nStart_AnimationData\r\nLabel=A\r\nFlameStart=" + min + "\r\nFlameLength=1\r\nScale=1e39,-1e39\r\n"
      "Rotation=nan\r\nImgRect=" + max + "," + max + "," + max + "," + max + "\r\nImgPos=" + min + "," + max + "," + max + "," + min +
      "\r\nAnimationMode=ANIMMODE_CEOSSFADE\r\nEffectGroup=EFFECT_SCROLL\r\nParam1=" + max + "," + min +
      "\r\nPassMode=PASSMODE_JUMPPLAY\r\nJumpLabel=B\r\nEnd_AnimationData\r\nStart_AnimationData\r\nLabel=B\r\nFlameStart=" + max +
      "\r\nFlameLength=" + min + "\r\nImgPos=" + max + "," + min + ",0,0\r\nEffectGroup=EFFECT_WIPE\r\nParam1=1\r\n"
      "PassMode=PASSMODE_JUMPPLAY\r\nJumpLabel=A\r\nEnd_AnimationData\r\nEnd_SpriteData\r\nEnd_Group\r\nEnd_Groups\r\n";
  Sprite sprite;
  BuildSprite(sprite, TwoTrackLayout(45.0f));
  std::vector<Sprite*> sprites{&sprite};
  AnimationTable table;
  ASSERT_TRUE(ReadAnimationText(text, table, ResolveFromSprites(sprites)));
  AnimationGroupSet& set = table.at("x");
  set.Compile();
  PictureHooks hooks;
  hooks.width = [](const graphics::TiledTexture*, int) { return 1280; };
  hooks.height = [](const graphics::TiledTexture*, int) { return 480; };
  hooks.hasPreviousGrid = [](const graphics::TiledTexture*) { return true; };
  SetPictureHooks(hooks);
  Animation& effect = set.GetGroups()[0].track;
  effect.SetEffectPicture(FakePicture());
  // Each label is played and scrolled for 20 steps of 400 ms, with the effect attached on odd
  // steps only, then slid and crossfaded. Both attached and plain drawing therefore see the
  // extreme values.
  for (const char* label : {"A", "B"}) {
    set.PlayFrom(set.GetPlayer().FindLabel(label)->frame);
    effect.StartScroll(0, 0, {0, 0, 640, 480}, EFFECT_STATE_SCROLL, 0, 0, nullptr);
    for (int i = 0; i < 20; ++i) {
      set.Update(400);
      effect.UpdateEffect(400);
      sprite.GetMotion().SetAttachedEffect(i % 2 ? &effect : nullptr);
      sprite.FireDraw();
    }
    effect.StartScroll(0, 0, {0, 0, 640, 480}, EFFECT_STATE_SLIDE, 0, 0, nullptr);
    effect.StartCrossfade(7);
    for (int i = 0; i < 5; ++i) effect.UpdateEffect(400);
  }
  // Empty hooks restore the default picture queries for later tests.
  SetPictureHooks({});
  EXPECT_FALSE(sink.pieces.empty());
}

}  // namespace
}  // namespace gui
