/*
 * Checks the win-percentage and slot-rank helpers, and how FillInfoPanel shows a save's numbers,
 * title and rank on an InfoPanel of sprites. The fixture lays out every info item with the slot
 * layout. It then reads back what a digit sprite shows by matching the sprite's visible cell
 * against DigitCell, so each field can be compared as a short string.
 */
#include "game/frontend/save_info_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/gui/scene.h"
#include "game/frontend/progress_looks.h"
#include "tests/support/test_support.h"

namespace frontend {
namespace {

struct PanelFixture : testsupport::HeadlessTest {
  PanelFixture() {
    for (int i = 0; i < kInfoItemCount; ++i) {
      const auto item = static_cast<InfoItem>(i);
      scene.SetupSprite(panel[item], InfoItemLayout(InfoPanelKind::kSlot, item, {}));
    }
  }
  // The digit a sprite shows, or nothing when it is hidden.
  std::optional<int> Digit(InfoItem item) {
    gui::Sprite& sprite = panel[item];
    if (!sprite.IsVisible()) return std::nullopt;
    const platform::Rect shown = sprite.GetNormalLook().GetTracks()[0].GetPieceRect(0);
    for (int d = 0; d <= 9; ++d) {
      if (DigitCell(d) == shown) return d;
    }
    // A visible sprite whose cell is no digit gives -1, which Field turns into '/', so the
    // comparison fails instead of passing as a hidden '-'.
    return -1;
  }
  // The digits of a field as text, hidden ones as '-'.
  std::string Field(std::initializer_list<InfoItem> items) {
    std::string text;
    for (InfoItem item : items) {
      const auto d = Digit(item);
      text += d ? static_cast<char>('0' + *d) : '-';
    }
    return text;
  }
  std::string Money() {
    // Money reads from kScore4, the highest place, down to kScore0, the units.
    return Field({InfoItem::kScore4, InfoItem::kScore3, InfoItem::kScore2, InfoItem::kScore1, InfoItem::kScore0});
  }
  std::string Percent() { return Field({InfoItem::kWinPercent2, InfoItem::kWinPercent1, InfoItem::kWinPercent0}); }
  platform::Rect Shown(InfoItem item) { return panel[item].GetNormalLook().GetTracks()[0].GetPieceRect(0); }
  // The x position of the suffix sprite, which the title test expects at 158 plus the title width
  // plus 4.
  int SuffixX() { return panel[InfoItem::kTitle2].GetMotion().GetAnimation().GetPieceDest(0).x; }

  gui::Scene scene;
  InfoPanel panel;
};

TEST(SlotRank, SevenBattlesOrFewerAreHaedThenByPercentage) {
  struct Case {
    int wins, battles, percent;
    const char* rank;
  };
  for (const Case& c : {Case{0, 0, 100, "Haed"}, Case{2, 7, 28, "Haed"}, Case{4, 8, 50, "Normal"},
                        Case{8, 8, 100, "Lunatic"}, Case{2, 3, 66, "Haed"}, Case{1, 1, 100, "Haed"},
                        Case{7, 10, 70, "Haed"}, Case{9, 10, 90, "Lunatic"}, Case{3, 10, 30, "Easy"},
                        // Beyond what any file may hold: bounded, never overflowing.
                        Case{2000000000, 10, 1000, "Lunatic"}, Case{-2000000000, 10, -1000, "Easy"}}) {
    SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.battles));
    // The percentage truncates, so 2 of 3 gives 66, and zero battles count as 100. 2000000000 wins
    // times 100 would pass INT32_MAX, yet the result is 1000.
    EXPECT_EQ(WinPercent(c.wins, c.battles), c.percent);
    EXPECT_STREQ(SlotRankName(c.wins, c.battles), c.rank);
  }
}

TEST_F(PanelFixture, DigitsHideLeadingZerosAndClampToTheirPlaces) {
  struct Case {
    int money, hours, wins, battles;
    std::string money_shown, hours_shown, percent_shown;
  };
  for (const Case& c : {Case{0, 8, 0, 0, "----0", "-8", "100"}, Case{10203, 12, 2, 3, "10203", "12", "-66"},
                        Case{5000, 72, 0, 9, "-5000", "72", "--0"},
                        // Beyond the digits: the largest value they hold, never a missing label;
                        // for money the largest the shop shows too.
                        Case{100000, 150, 5, 1, "99990", "99", "500"}, Case{99999, 0, 0, 0, "99990", "-0", "100"},
                        Case{-20, -3, -1, 2, "----0", "-0", "--0"}}) {
    SCOPED_TRACE(c.money);
    // Leading zeros hide but the last digit always shows, so money 0 shows as ----0. Values past a
    // field's digits clamp: money to 99990 (for both 100000 and 99999) and hours to 99. Negative
    // values show 0.
    FillInfoPanel(panel, {.hours = c.hours, .money = c.money, .wins = c.wins, .battles = c.battles}, "Easy");
    EXPECT_EQ(Money(), c.money_shown);
    EXPECT_EQ(Field({InfoItem::kTimeL1, InfoItem::kTimeL0}), c.hours_shown);
    // The right-hand hours show 72 whatever hours the case passes.
    EXPECT_EQ(Field({InfoItem::kTimeR1, InfoItem::kTimeR0}), "72");
    EXPECT_EQ(Percent(), c.percent_shown);
    EXPECT_TRUE(panel[InfoItem::kPercent].IsVisible());
  }
  // A missing label would open a message box, so none may have appeared.
  EXPECT_EQ(testsupport::MessageBoxes().Count(), 0u);
}

TEST_F(PanelFixture, TitleFollowsChapterOrDisplayChapterAndSuffixFollowsTheTitle) {
  struct Case {
    int chapter, part, displayChapter;
    const char* label;
  };
  for (const Case& c : {Case{4, 0, 2, "03_07"}, Case{0, 1, 5, "01_00"}, Case{1, 6, 0, "02_05"}, Case{6, 7, 0, "07_06"}}) {
    SCOPED_TRACE(c.label);
    FillInfoPanel(panel, {.chapter = c.chapter, .part = c.part, .displayChapter = c.displayChapter}, "Normal");
    const auto* label = panel[InfoItem::kTitle].GetNormalLook().GetPlayer().FindLabel(c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(panel[InfoItem::kTitle].GetNormalLook().GetPlayer().GetCurrentFrame(), label->frame);
    // The suffix starts 4 past the title's right edge; 07_06 is 204 wide, giving 158 + 204 + 4 =
    // 366.
    EXPECT_EQ(SuffixX(), 158 + Shown(InfoItem::kTitle).width + 4);
  }
  EXPECT_EQ(SuffixX(), 158 + 204 + 4);  // "07_06" is 204 wide
  FillInfoPanel(panel, {.chapter = 1, .part = 6}, "Normal");
  EXPECT_EQ(SuffixX(), 535);  // the widest title, 373
  EXPECT_EQ(Shown(InfoItem::kGameRank), (platform::Rect{640, 161, 106, 13}));
}

TEST_F(PanelFixture, AChapterOrPartWithoutATitleHidesTheTitle) {
  // Chapters 7 and -1 and part 8 have no title label, so both title sprites hide while the other
  // fields, here money, still fill.
  for (auto [chapter, part] : {std::pair{7, 1}, std::pair{-1, 1}, std::pair{0, 8}}) {
    FillInfoPanel(panel, {.chapter = chapter, .part = part, .money = 7}, "Easy");
    EXPECT_FALSE(panel[InfoItem::kTitle].IsVisible());
    EXPECT_FALSE(panel[InfoItem::kTitle2].IsVisible());
    EXPECT_EQ(Money(), "----7");
  }
  EXPECT_EQ(testsupport::MessageBoxes().Count(), 0u);
}

}  // namespace
}  // namespace frontend
