/*
 * Checks by screen pixels how a sprite's motion key places its look: origin modes, scale,
 * rotation, motion and track alpha, and colour modulation. Each case runs twice, once with the
 * picture in a single texture and once split into 16 x 16 tiles, so both draw paths must agree. A
 * second test drives a scrolling motion's effect clock and checks that the view wraps round the
 * picture's end. Every frame is drawn by FireDraw inside one sprite batch, and the back buffer is
 * compared with per-channel tolerance.
 */
#include "engine/gui/sprite_render.h"

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/layout_kit.h"
#include "tests/engine/gui/software_screen.h"

namespace gui {
namespace {

using testing::Probe;
using enum OriginMode;
using enum EffectGroup;
using enum EffectState;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class SpriteRenderTest : public testing::SoftwareScreenTest {};

// A 40 x 20 picture, red on the left and white on the right, drawn by a
// one-track look at (5, 5) (bounds {5, 5, 40, 20}) on a motion at (100, 100);
// in one texture, then in six tiles of at most 16 x 16.
TEST_F(SpriteRenderTest, PlacesTurnsFadesAndTintsPixels) {
  WritePicture("card.png", 40, 20, kRed, kWhite);

  // One drawing case: the motion key's origin, scale, rotation and alpha, the track's colour, and
  // the pixels expected afterwards.
  struct Case {
    const char* name;
    OriginMode origin;
    float scaleX, scaleY, rotation;
    uint8_t motionAlpha;
    platform::ArgbColor track;
    std::vector<Probe> probes;
  };
  // Alpha comes first, so a white modulation with full alpha leaves the picture unchanged.
  const platform::ArgbColor plain{255, 255, 255, 255};
  // Worked placements for a 40 x 20 picture on a motion at (100, 100): with no origin the track's
  // (5, 5) offset puts it at 105..145 by 105..125. Left top puts it at 100..140 by 100..120,
  // centre at 80..120 by 90..110, and right bottom at 60..100 by 80..100. Scaled 2 x 2 from the
  // left top it covers 100..180 by 100..140, and a 90-degree turn about the centre stands it at
  // 90..110 by 80..120.
  const Case cases[] = {
      {"no origin keeps the track offset", ORIGIN_NONE, 1, 1, 0, 255, plain,
       {{110, 115, kRed}, {140, 115, kWhite}, {102, 115, kBlack}, {110, 128, kBlack}}},
      {"left top", ORIGIN_LEFT_TOP, 1, 1, 0, 255, plain,
       {{104, 110, kRed}, {136, 110, kWhite}, {97, 110, kBlack}, {120, 122, kBlack}}},
      {"centre", ORIGIN_CENTER_CENTER, 1, 1, 0, 255, plain,
       {{84, 100, kRed}, {116, 100, kWhite}, {77, 100, kBlack}, {100, 112, kBlack}}},
      {"right bottom", ORIGIN_RIGHT_BOTTOM, 1, 1, 0, 255, plain,
       {{64, 90, kRed}, {96, 90, kWhite}, {103, 90, kBlack}, {80, 77, kBlack}}},
      {"scaled from the left top", ORIGIN_LEFT_TOP, 2, 2, 0, 255, plain,
       {{110, 120, kRed}, {170, 120, kWhite}, {185, 120, kBlack}, {120, 143, kBlack}}},
      {"scaled about the centre", ORIGIN_CENTER_CENTER, 2, 0.5f, 0, 255, plain,
       {{66, 100, kRed}, {134, 100, kWhite}, {57, 100, kBlack}, {100, 92, kBlack}, {100, 108, kBlack}}},
      // Turned clockwise on screen: the left (red) half ends on top.
      {"turned about the centre", ORIGIN_CENTER_CENTER, 1, 1, 90, 255, plain,
       {{100, 85, kRed}, {100, 115, kWhite}, {85, 100, kBlack}, {115, 100, kBlack}}},
      {"turned about the left top", ORIGIN_LEFT_TOP, 1, 1, 90, 255, plain,
       {{90, 105, kRed}, {90, 135, kWhite}, {105, 110, kBlack}, {110, 95, kBlack}}},
      {"motion alpha fades the track", ORIGIN_LEFT_TOP, 1, 1, 0, 128, plain,  // 255 x 128 >> 8 = 127
       {{104, 110, 0xFF7F0000u}, {136, 110, 0xFF7F7F7Fu}}},
      {"track alpha times motion alpha", ORIGIN_LEFT_TOP, 1, 1, 0, 200, {100, 255, 255, 255},  // 78
       {{104, 110, 0xFF4E0000u}, {136, 110, 0xFF4E4E4Eu}}},
      {"colour modulation", ORIGIN_LEFT_TOP, 1, 1, 0, 255, {255, 128, 255, 64},
       {{104, 110, 0xFF800000u}, {136, 110, 0xFF80FF40u}}},
      {"turned, faded and tinted", ORIGIN_CENTER_CENTER, 1, 1, 90, 128, {255, 128, 255, 64},
       {{100, 85, 0xFF400000u}, {100, 115, 0xFF407F20u}, {85, 100, kBlack}}},
  };
  // The default limits give no cap, so the picture loads as one texture; a 16 x 16 cap splits 40 x
  // 20 into 3 columns by 2 rows.
  for (const platform::DeviceLimits& limits : {platform::DeviceLimits{}, platform::DeviceLimits{16, 16, true}}) {
    device->OverrideLimits(limits);
    graphics::TiledTexture picture;
    ASSERT_EQ(picture.Load("card.png"), 0);
    ASSERT_EQ(picture.GetGrid(0).tileCount, limits.maxTextureWidth == 0 ? 1 : 6);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // A new sprite for each case, so no case inherits another's animation state.
      Sprite sprite;
      BuildSprite(sprite, {.name = "m_sprCard",
                           .picture = &picture,
                           .motion = {0, {{.originMode = c.origin, .scaleX = c.scaleX, .scaleY = c.scaleY,
                                           .rotation = c.rotation, .imgPos = {100, 100, 0, 0},
                                           .color = {c.motionAlpha, 255, 255, 255}}}},
                           .normal = {{TrackLayout{0, {{.imgRect = {0, 0, 40, 20}, .imgPos = {5, 5, 0, 0},
                                                        .color = c.track}}}}}});
      // Tinting a colour channel multiplies it: 128 turns the red half to 0x80 and the white
      // half's green and blue to 0xFF and 0x40.
      testing::ExpectPixels(Frame([&] { sprite.FireDraw(); }), c.probes);
    }
  }
}

// A scrolling motion (the battle's backgrounds): a 40-pixel view over an
// 80 x 20 picture, red then white, moving right at 100 pixels a second; the
// part past the picture's end comes round from its start.
TEST_F(SpriteRenderTest, ScrollingMotionWrapsThePicture) {
  // Red over x 0..39 and white over x 40..79, so the part the view shows tells how far the scroll
  // has moved.
  WritePicture("band.png", 80, 20, kRed, kWhite);
  graphics::TiledTexture picture;
  ASSERT_EQ(picture.Load("band.png"), 0);
  Sprite sprite;
  // The motion holds only the scroll effect, with 100 in param1; the look draws a 40 x 20 piece at
  // (0, 100), so the probes at y 110 fall inside it.
  BuildSprite(sprite, {.name = "m_sprBack",
                       .picture = &picture,
                       .motion = {1, {{.scaleX = 1, .scaleY = 1, .effectGroup = EFFECT_SCROLL, .param1 = {100, 0, 0, 0}}}},
                       .normal = {{TrackLayout{0, {{.imgRect = {0, 0, 40, 20}, .imgPos = {0, 100, 0, 0}}}}}}});
  Animation& motion = sprite.GetMotion().GetAnimation();
  ASSERT_TRUE(motion.IsScrollActive());
  motion.SetEffectPicture(&picture);
  // Starts the scroll with a 40 x 20 view at the picture's origin, using the picture set on the
  // line above.
  motion.StartScroll(0, 0, {0, 0, 40, 20}, EFFECT_STATE_SCROLL, 0, 0, nullptr);
  struct Step {
    int ms;
    std::vector<Probe> probes;
  };
  // Steps add up: after 300 ms the view starts at 30, so screen x 5 shows picture x 35 (red) and x
  // 15 shows 45 (white). 200 ms later it starts at 50, so x 35 reaches 85, which wraps to 5 (red).
  const Step steps[] = {
      {0, {{5, 110, kRed}, {35, 110, kRed}, {45, 110, kBlack}}},                           // view at 0..40
      {300, {{5, 110, kRed}, {15, 110, kWhite}, {35, 110, kWhite}, {45, 110, kBlack}}},   // view at 30..70
      {200, {{5, 110, kWhite}, {25, 110, kWhite}, {35, 110, kRed}, {45, 110, kBlack}}},   // 50..80, then 0..10
      {400, {{5, 110, kRed}, {35, 110, kRed}, {45, 110, kBlack}}},                         // past the end: back to 0..40
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    // Advances only the effect clock, by this step's milliseconds on top of the earlier steps.
    motion.UpdateEffect(s.ms);
    testing::ExpectPixels(Frame([&] { sprite.FireDraw(); }), s.probes);
  }
}

}  // namespace
}  // namespace gui
