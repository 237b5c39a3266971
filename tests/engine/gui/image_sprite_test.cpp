#include "engine/gui/image_sprite.h"

#include "engine/graphics/image_loader.h"
#include "engine/gui/layout_kit.h"
#include "engine/platform/resource_pack.h"
#include "tests/engine/gui/software_screen.h"
#include "tests/support/wait_until.h"
#include "tools/fixture/fixture_writer.h"

namespace gui {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class ImageSpriteTest : public testing::SoftwareScreenTest {
protected:
  void SetUp() override {
    SoftwareScreenTest::SetUp();
    WritePicture("red.png", 40, 20, kRed, kRed);
    WritePicture("blue.png", 40, 20, kBlue, kBlue);
    // A story layer: its look shows the whole 40 x 20 picture at its motion's
    // place (0, 0), or at the effect's (100, 100) once the effect is attached.
    BuildSprite(layer, {.name = "m_sprBackGround1",
                        .picture = layer.GetPicture(),
                        .motion = {0, {{.scaleX = 1, .scaleY = 1}}},
                        .normal = {{TrackLayout{0, {{.imgRect = {0, 0, 40, 20}, .imgPos = {0, 0, 0, 0}}}}}}});
    effect.SetLastFrame(1);
    effect.GetKeys() = {{.imgRect = {0, 0, 40, 20}, .imgPos = {100, 100, 0, 0}, .color = {255, 255, 255, 255}}};
    effect.ShowKey(0);
  }
  void TearDown() override {
    platform::SetPacks(nullptr);
    graphics::DestroyImageLoaders();
    SoftwareScreenTest::TearDown();
  }
  std::vector<uint32_t> DrawLayer() {
    return Frame([&] { layer.DrawIfLoaded(); });
  }

  Animation effect;
  ImageSprite layer;
};

TEST_F(ImageSpriteTest, LoadsItsOwnPictureAndHandsItToTheEffect) {
  EXPECT_EQ(layer.GetTexture(), layer.GetPicture());
  ASSERT_EQ(layer.LoadPicture("red.png", false, false), 0);
  EXPECT_EQ(layer.GetPicture()->GetName(), utility::String("red.png"));
  EXPECT_EQ(effect.GetEffectPicture(), nullptr) << "no effect attached yet";
  testing::ExpectPixels(DrawLayer(), {{5, 5, kRed}, {45, 5, kBlack}});

  layer.GetMotion().SetAttachedEffect(&effect);
  ASSERT_EQ(layer.LoadPicture("blue.png", false, false), 0);
  EXPECT_EQ(effect.GetEffectPicture(), layer.GetPicture());
  testing::ExpectPixels(DrawLayer(), {{105, 105, kBlue}, {5, 5, kBlack}, {145, 105, kBlack}});
}

TEST_F(ImageSpriteTest, MissingPictureReturnsTheErrorAndLeavesTheEffectAlone) {
  layer.GetMotion().SetAttachedEffect(&effect);
  EXPECT_EQ(layer.LoadPicture("missing.png", false, false), -1);
  EXPECT_EQ(effect.GetEffectPicture(), nullptr);
  EXPECT_FALSE(layer.GetPicture()->HasPicture());
  testing::ExpectPixels(DrawLayer(), {{105, 105, kBlack}});

  // Kept for a crossfade, the previous picture still fades out when the new one is missing.
  ASSERT_EQ(layer.LoadPicture("red.png", false, false), 0);
  EXPECT_EQ(layer.LoadPicture("missing.png", true, false), -1);
  EXPECT_FALSE(layer.GetPicture()->HasGrid(0));
  effect.StartCrossfade(1000);
  effect.UpdateEffect(0);
  testing::ExpectPixels(DrawLayer(), {{105, 105, 0xFFFE0000u}});
}

TEST_F(ImageSpriteTest, PackEntryAndAsynchronousLoadsGiveZero) {
  fixture::PackPicture entry;
  entry.name = "blue";
  entry.info.width = 40;
  entry.info.height = 20;
  entry.bytes = fixture::EncodePngRgb(40, 20, std::vector<uint32_t>(40 * 20, kBlue));
  dir.Write("img.dat", fixture::MakePicturePackV1({entry}));
  platform::PackSet packs;
  ASSERT_TRUE(platform::OpenImagePack("img.dat", packs.img));
  packs.img.fileName = "img.dat";
  platform::SetPacks(&packs);
  EXPECT_EQ(layer.LoadPicture("blue", false, false), 0) << "a pack entry loads with 1; the sprite reports 0";
  testing::ExpectPixels(DrawLayer(), {{5, 5, kBlue}});
  platform::SetPacks(nullptr);

  graphics::CreateImageLoaders();
  layer.GetMotion().SetAttachedEffect(&effect);
  ASSERT_EQ(layer.LoadPicture("red.png", false, true), 0);
  EXPECT_EQ(effect.GetEffectPicture(), layer.GetPicture());
  testing::ExpectPixels(DrawLayer(), {{105, 105, kBlack}});  // nothing until the loader has uploaded it
  ASSERT_TRUE(testsupport::WaitUntil([] { return graphics::GetImageLoader(1)->UploadImage() == 1; }));
  testing::ExpectPixels(DrawLayer(), {{105, 105, kRed}});
}

// A crossfade from red to blue: the new picture fades in at the effect's
// alpha while the previous one is drawn over it with 255 minus that alpha.
TEST_F(ImageSpriteTest, KeepPreviousCrossfadesOverTheNewPicture) {
  layer.GetMotion().SetAttachedEffect(&effect);
  ASSERT_EQ(layer.LoadPicture("red.png", false, false), 0);
  ASSERT_EQ(layer.LoadPicture("blue.png", true, false), 0);
  ASSERT_TRUE(layer.GetPicture()->HasGrid(1));
  effect.StartCrossfade(1000);

  struct Step {
    int ms;
    uint8_t effectAlpha;
    uint32_t pixel;
    bool previousHeld;
  };
  const Step steps[] = {
      {0, 0, 0xFFFE0000u, true},      // old red at (255 x 255) >> 8, new blue at 0
      {500, 127, 0xFF7F003Fu, true},  // blue at 126, then red at 127 over it
      {500, 255, 0xFF0000FEu, false}, // over: the previous picture is released
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    effect.UpdateEffect(s.ms);
    EXPECT_EQ(effect.GetColor().alpha, s.effectAlpha);
    EXPECT_EQ(layer.GetPicture()->HasGrid(1), s.previousHeld);
    testing::ExpectPixels(DrawLayer(), {{110, 110, s.pixel}, {95, 110, kBlack}, {110, 125, kBlack}});
  }
}

// The crossfade keys of a two-layer background: the previous picture stays
// under the new one, at 255 minus the alpha the keys give the new one.
TEST_F(ImageSpriteTest, CrossfadeKeysHoldThePreviousPictureUnderTheNewOne) {
  effect.SetLastFrame(10);
  effect.GetKeys() = {{.frameStart = 0, .frameLength = 10, .imgRect = {0, 0, 40, 20}, .imgPos = {100, 100, 0, 0},
                       .color = {0, 255, 255, 255}, .animationMode = AnimationMode::ANIMMODE_CEOSSFADE},
                      {.frameStart = 10, .imgRect = {0, 0, 40, 20}, .imgPos = {100, 100, 0, 0},
                       .color = {255, 255, 255, 255}}};
  layer.GetMotion().SetAttachedEffect(&effect);
  ASSERT_EQ(layer.LoadPicture("red.png", false, false), 0);
  ASSERT_EQ(layer.LoadPicture("blue.png", true, false), 0);
  effect.CopyPreviousState(effect);
  struct Step {
    int frame;
    uint32_t pixel;
  };
  const Step steps[] = {
      {0, 0xFFFF0000u},   // red at 255 under blue at 0
      {5, 0xFF41007Eu},   // red at 128, then blue at (127 x 255) >> 8 = 126 over it
      {10, 0xFF0000FEu},  // red at 0
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frame);
    effect.ApplyFrame(s.frame, 0);
    testing::ExpectPixels(DrawLayer(), {{110, 110, s.pixel}, {95, 110, kBlack}});
  }
}

}  // namespace
}  // namespace gui
