/*
 * Tests TextLine and Backlog. Laying a line out makes one fading glyph per Shift JIS character,
 * and SetText without layout resets the glyphs, the revealed count and the ruby spans. Backlog
 * keeps at most 50 pages, newest at index 0, and ShowPage loads a page into lines that are laid
 * out.
 */
#include "game/story/text_line.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace story {
namespace {

utility::String S(const std::string& utf8) { return utility::String::FromBytes(testsupport::Sjis(utf8)); }

TEST(TextLine, LayoutMakesOneFadingGlyphPerCharacter) {
  TextLine line;
  // Each glyph starts fully transparent (ARGB 0) and fades in over 500, with 0 elapsed.
  line.SetText(S("あa@い"), true, nullptr);
  const char* characters[] = {"あ", "a", "@", "い"};
  ASSERT_EQ(line.GetGlyphs().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const graphics::GlyphTexture& glyph = line.GetGlyphs()[i];
    EXPECT_EQ(glyph.text, S(characters[i]));
    EXPECT_TRUE(glyph.flag) << "fading";
    EXPECT_EQ(glyph.fadeDuration, 500);
    EXPECT_EQ(glyph.fadeElapsed, 0);
    EXPECT_EQ(glyph.colour.ToArgb(), 0u);
  }
  line.SetRevealed(3);
  line.GetRubySpans().push_back({});
  // Without layout, SetText drops the glyphs, the ruby spans and the revealed count of the
  // previous text.
  line.SetText(S("う"), false);
  EXPECT_EQ(line.GetText(), S("う"));
  EXPECT_EQ(line.GetRevealed(), 0);
  EXPECT_TRUE(line.GetGlyphs().empty());
  EXPECT_TRUE(line.GetRubySpans().empty());

  // A lead byte with nothing after it is a character of its own.
  line.SetText(utility::String::FromBytes("a\x82"), true, nullptr);
  EXPECT_EQ(line.GetGlyphs().size(), 2u);
}

TEST(Backlog, KeepsTheNewestFiftyPages) {
  Backlog backlog;
  for (int n = 1; n <= 51; ++n) {
    TextPage page;
    page.SetLine(0, utility::FormatString("page %d", n));
    page.SetLine(2, "last");
    // The 51st push drops page 1, the oldest. Index 0 is page 51 and index 49 is page 2.
    backlog.Push(page);
  }
  ASSERT_EQ(backlog.GetPageCount(), 50);
  EXPECT_EQ(backlog.GetPage(0).GetLine(0), "page 51");
  EXPECT_EQ(backlog.GetPage(49).GetLine(0), "page 2");

  backlog.ShowPage(1, nullptr);
  EXPECT_EQ(backlog.GetShownPage(), 1);
  EXPECT_EQ(backlog.GetLine(0).GetText(), "page 50");
  EXPECT_TRUE(backlog.GetLine(1).GetText().IsEmpty());
  // "last" has four single-byte characters, so four glyphs.
  EXPECT_EQ(backlog.GetLine(2).GetGlyphs().size(), 4u) << "the page on show is laid out";

  // Index 50 lies past the last page, and the lines are left empty.
  backlog.ShowPage(50, nullptr);
  EXPECT_TRUE(backlog.GetLine(0).GetText().IsEmpty());
  backlog.Clear();
  EXPECT_EQ(backlog.GetPageCount(), 0);
  EXPECT_EQ(backlog.GetShownPage(), 0);
}

}  // namespace
}  // namespace story
