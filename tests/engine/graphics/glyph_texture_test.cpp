/*
 * Renders characters into glyph textures on the fake device and checks the cell size, the texture
 * size, and that every pixel in the cell is white or transparent black. The fixture opens a
 * Japanese face at size 23 and fails each test if none is installed.
 */
#include "engine/graphics/glyph_texture.h"

#include <gtest/gtest.h>

#include "tests/engine/graphics/fake_device.h"
#include "tests/support/test_support.h"

namespace graphics {
namespace {

class GlyphTextureTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Size 23 is the lineHeight the test expects back.
    font = platform::GlyphFont::Create(testsupport::Sjis("HG創英ﾌﾟﾚｾﾞﾝｽEB"), 23);
    ASSERT_TRUE(font) << "no Japanese face installed";
  }
  testsupport::FakeDevice device;
  std::unique_ptr<platform::GlyphFont> font;
};

// Counts the cell's covered pixels and checks that every pixel is white or transparent black.
int Coverage(const GlyphTexture& glyph) {
  auto& texture = static_cast<testsupport::FakeTexture&>(*glyph.texture);
  int covered = 0;
  for (int y = 0; y < glyph.lineHeight; ++y) {
    for (int x = 0; x < glyph.advance; ++x) {
      uint32_t p = texture.At(x, y);
      EXPECT_TRUE(p == 0 || (p & 0x00FFFFFF) == 0x00FFFFFF) << std::hex << p;
      covered += p != 0;
    }
  }
  return covered;
}

TEST_F(GlyphTextureTest, JapaneseCharactersHaveCoverage) {
  // With power-of-two textures required, the 23-pixel line is held in a 32 x 32 texture.
  device.limits.nonPow2Textures = false;
  std::string a = testsupport::Sjis("あい");
  GlyphTexture glyph;
  ASSERT_TRUE(glyph.Create(a.c_str(), *font));
  EXPECT_EQ(glyph.text, utility::String(a.c_str()));
  EXPECT_EQ(glyph.lineHeight, 23);
  EXPECT_GE(glyph.advance, 20) << "a full-width cell";
  EXPECT_EQ(glyph.texture->Width(), 32);
  EXPECT_EQ(glyph.texture->Height(), 32);
  EXPECT_GT(Coverage(glyph), 40);

  std::string kana = testsupport::Sjis("ｱ");
  GlyphTexture half;
  ASSERT_TRUE(half.Create(kana.c_str(), *font));
  // A half-width kana must get a narrower cell than the full-width pair.
  EXPECT_LT(half.advance, glyph.advance);
  EXPECT_GT(Coverage(half), 10);

  // A space gets a positive advance but no covered pixel.
  GlyphTexture space;
  ASSERT_TRUE(space.Create(" ", *font));
  EXPECT_GT(space.advance, 0);
  EXPECT_EQ(Coverage(space), 0);

  // Release clears the texture and the advance. An empty string yields no glyph.
  glyph.Release();
  EXPECT_FALSE(glyph.texture);
  EXPECT_EQ(glyph.advance, 0);
  EXPECT_FALSE(glyph.Create("", *font));
}

}  // namespace
}  // namespace graphics
