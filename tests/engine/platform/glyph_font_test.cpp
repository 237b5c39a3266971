/*
 * Checks that GlyphFont::Create, given a face name, falls back to an installed Japanese face at
 * the requested cell height. It also checks that Render gives coverage from 0 to 64, a narrower
 * advance for half-width kana, an empty bitmap for a space and a failure for an unused CP932 code.
 */
#include "engine/platform/glyph_font.h"

#include <gtest/gtest.h>

#include "engine/platform/codepage.h"

namespace platform {
namespace {

uint32_t Code(const char* utf8) {
  std::string sjis = Utf8ToCp932(utf8);
  // Packs the CP932 bytes into one code: two bytes L and T give L × 256 + T, and a single byte is
  // used as it stands.
  return sjis.size() == 2 ? uint32_t(uint8_t(sjis[0])) << 8 | uint8_t(sjis[1]) : uint8_t(sjis[0]);
}

TEST(GlyphFont, FallsBackToAJapaneseFaceAtTheCellHeight) {
  auto font = GlyphFont::Create(Utf8ToCp932("HG創英ﾌﾟﾚｾﾞﾝｽEB"), 23);
  ASSERT_TRUE(font) << "no Japanese face installed (fonts-ipafont-gothic)";
  EXPECT_EQ(font->Height(), 23);
  EXPECT_GT(font->Ascent(), 12);
  EXPECT_LT(font->Ascent(), 23);

  GlyphBitmap a;
  ASSERT_TRUE(font->Render(Code("あ"), a));
  EXPECT_GT(a.boxWidth, 5);
  EXPECT_LE(a.originY, font->Ascent());
  int covered = 0, full = 0;
  for (uint8_t g : a.coverage) {
    EXPECT_LE(g, 64);
    covered += g > 0;
    full += g == 64;
  }
  EXPECT_GT(covered, 20);
  EXPECT_GT(full, 0);

  GlyphBitmap halfWidth;
  ASSERT_TRUE(font->Render(Code("ｱ"), halfWidth));
  EXPECT_LT(halfWidth.cellIncX, a.cellIncX);

  GlyphBitmap space;
  ASSERT_TRUE(font->Render(' ', space));
  EXPECT_GT(space.cellIncX, 0);
  EXPECT_TRUE(space.coverage.empty());

  GlyphBitmap bad;
  EXPECT_FALSE(font->Render(0x81FF, bad)) << "no such CP932 code";
}

}  // namespace
}  // namespace platform
