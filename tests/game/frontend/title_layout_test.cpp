/*
 * Checks the title scene's sprites in save mode: the order in which they are registered and where
 * the in-game info panel sits relative to the slot panel. It also checks the cell and strip tables
 * of the progress looks and that every label the scene plays exists. A missing label opens a
 * message box, which the last test collects and reports as failures.
 */
#include "game/frontend/title_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "game/frontend/progress_looks.h"
#include "game/frontend/title_scene.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"

namespace frontend {
namespace {

struct TitleLayout : testsupport::HeadlessTest {
  TitleLayout() { scene.SetupSprites(TitleMode::kSave); }  // in-game: no pictures, no slots read
  std::string NameAt(int place) {
    // Places are 1-based: place 1 is widget index 0.
    return static_cast<gui::Sprite*>(scene.GetWidgets().at(static_cast<size_t>(place - 1)))->GetName().View().data();
  }
  // Declared before scene, so it is constructed first and destroyed after the scene.
  testsupport::RecordingContext context;
  TitleScene scene;
};

TEST_F(TitleLayout, FiftySpritesRegisteredInDrawingOrder) {
  ASSERT_EQ(scene.GetWidgets().size(), 50u);
  struct Case {
    int place;
    const char* name;
  };
  for (const Case& c : {Case{1, "m_sprBlack"}, Case{2, "m_sprSave"}, Case{3, "m_sprTitle2_1"}, Case{4, "m_sprTitle_1"},
                        Case{18, "m_sprPercent_1"}, Case{19, "m_sprPanel_1"}, Case{20, "m_sprArrow"},
                        Case{21, "m_sprCursor"}, Case{22, "m_sprItem7"}, Case{29, "m_sprItem0"},
                        Case{30, "m_sprPercent"}, Case{34, "m_sprGameRank"}, Case{35, "m_sprScore4"},
                        Case{40, "m_sprTimeL1"}, Case{44, "m_sprTitle2"}, Case{46, "m_sprPanel"},
                        Case{47, "m_sprLoad"}, Case{48, "m_sprFirst"}, Case{49, "m_sprOperation"},
                        Case{50, "m_sprBackGround"}}) {
    EXPECT_EQ(NameAt(c.place), c.name) << "place " << c.place;
  }
  // Slot entry e is the widget at index 28 - e: entry 0 is place 29, m_sprItem0, and entry 7 would
  // be index 21, place 22, m_sprItem7.
  for (int entry = 0; entry < kSlotEntryCount; ++entry) EXPECT_EQ(scene.GetSlotPanel(entry), scene.GetWidgets()[29 - entry - 1]);
}

TEST_F(TitleLayout, GamePanelLies106LowerHiddenWithANarrowerTitle) {
  for (int i = 0; i < kInfoItemCount; ++i) {
    const auto item = static_cast<InfoItem>(i);
    SCOPED_TRACE(i);
    // The game panel must match the slot panel's first destination rect 106 pixels lower, with
    // only the title narrowed to 204.
    const platform::Rect slot = scene.GetSlotInfo()[item].GetMotion().GetAnimation().GetPieceDest(0);
    const platform::Rect game = scene.GetGameInfo()[item].GetMotion().GetAnimation().GetPieceDest(0);
    EXPECT_EQ(game.x, slot.x);
    EXPECT_EQ(game.y, slot.y + 106);
    EXPECT_EQ(game.width, item == InfoItem::kTitle ? 204 : slot.width);
    EXPECT_TRUE(scene.GetSlotInfo()[item].IsVisible());
    EXPECT_FALSE(scene.GetGameInfo()[item].IsVisible());
  }
  for (gui::Sprite* hidden : {scene.GetSprBlack(), scene.GetSprSave(), scene.GetSprLoad(), scene.GetSprFirst(),
                              scene.GetSprArrow()}) {
    EXPECT_FALSE(hidden->IsVisible()) << hidden->GetName().View();
  }
}

TEST(ProgressLooks, CellsAndStripsWhereTheyDiffer) {
  // Digit cells are not in digit order: 1 lies left of 8, and 0 lies to the right of 8.
  EXPECT_EQ(DigitCell(8).x, 671);
  EXPECT_EQ(DigitCell(0).x, 702);
  EXPECT_EQ(DigitCell(1).x, 558);
  // Chapters 0 and 1 share a title strip, as do chapters 2 and 4.
  EXPECT_EQ(ChapterTitleStrip(0, 0), ChapterTitleStrip(1, 0));
  EXPECT_EQ(ChapterTitleStrip(2, 0), ChapterTitleStrip(4, 0));
  EXPECT_EQ(ChapterTitleStrip(1, 5).width, 373);
  EXPECT_EQ(ChapterTitleLabel(2, 5).View(), "03_05");
  const gui::LookLayout titles = ChapterTitleLook();
  ASSERT_EQ(titles.tracks[0].keys.size(), 56u);
  EXPECT_EQ(titles.tracks[0].keys[13].label.View(), "02_05");
  EXPECT_EQ(titles.tracks[0].keys[13].frameStart, 65);
  const gui::LookLayout ranks = RankLook();
  EXPECT_EQ(ranks.tracks[0].keys[0].imgRect.height, 14);  // "Easy"; the other words are 13 high
  EXPECT_EQ(ranks.tracks[0].keys[3].imgRect.height, 13);
}

// Every label the scene plays or shows, on the timeline it uses.
TEST_F(TitleLayout, EveryLabelTheScenePlaysExists) {
  struct Use {
    gui::Sprite* sprite;
    bool motion;
    std::vector<const char*> labels;
  };
  // The slot panel's plate sprite, whose normal look must hold STEP_1 and STEP_2.
  gui::Sprite& plate = scene.GetSlotInfo()[InfoItem::kPanel];
  const std::vector<Use> uses = {
      {scene.GetSprBackGround(), false, {"STEP_1"}},
      {scene.GetSprItem0(), true, {"IN", "OUT"}},
      {scene.GetSprCursor(), true, {"0", "1", "2", "3", "4", "5", "6", "7"}},
      {scene.GetSprCursor(), false, {"SELECT", "START"}},
      {scene.GetSprSave(), true, {"IN", "OUT"}},
      {scene.GetSprLoad(), true, {"IN", "OUT"}},
      {scene.GetSprFirst(), true, {"IN", "OUT"}},
      {scene.GetSprOperation(), false, {"SELECT_2", "SELECT_3", "SELECT_4", "SELECT_5"}},
      {scene.GetSprBlack(), false, {"STEP_1", "SLOW_FADE"}},
      {&plate, false, {"STEP_1", "STEP_2"}},
  };
  for (const Use& use : uses) {
    for (const char* label : use.labels) {
      // Motion labels are played on the sprite's motion and the others on its normal look, so a
      // label placed on the wrong timeline counts as missing.
      if (use.motion) {
        use.sprite->GetMotion().PlayLabel(label, nullptr);
      } else {
        use.sprite->GetNormalLook().PlayLabel(label, nullptr);
      }
    }
  }
  // Both panels must hold every chapter-and-part title, each rank word, and the digits 0 to 9 on
  // each digit sprite listed.
  for (InfoPanel* panel : {&scene.GetSlotInfo(), &scene.GetGameInfo()}) {
    for (int c = 0; c < kChapterCount; ++c) {
      for (int p = 0; p < kPartCount; ++p) (*panel)[InfoItem::kTitle].GetNormalLook().ShowLabel(ChapterTitleLabel(c, p));
    }
    for (const char* rank : {"Easy", "Normal", "Haed", "Lunatic"}) (*panel)[InfoItem::kGameRank].GetNormalLook().ShowLabel(rank);
    for (InfoItem digit : {InfoItem::kTimeL1, InfoItem::kTimeL0, InfoItem::kTimeR1, InfoItem::kTimeR0, InfoItem::kScore4,
                           InfoItem::kScore0, InfoItem::kWinPercent2, InfoItem::kWinPercent0}) {
      for (const char* d : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) (*panel)[digit].GetNormalLook().ShowLabel(d);
    }
  }
  // A missing label would have shown its box.
  const auto boxes = testsupport::MessageBoxes().Take();
  // Each box taken becomes its own failure carrying the box text, so every missing label is
  // reported.
  for (const auto& box : boxes) ADD_FAILURE() << box.text;
}

}  // namespace
}  // namespace frontend
