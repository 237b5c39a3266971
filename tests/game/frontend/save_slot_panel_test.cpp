/*
 * Checks that SaveSlotPanel reads a slot's summary fields from its file, and that a failed read
 * keeps the summary it had before. The files are fixture images written into a temporary save
 * folder.
 */
#include "game/frontend/save_slot_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "game/frontend/save_file.h"
#include "tests/support/test_support.h"
#include "tools/fixture/save_writer.h"

namespace frontend {
namespace {

fixture::SaveImage Sample() {
  fixture::SaveImage s;
  s.chapter = 3, s.part = 5, s.displayChapter = 2, s.hours = 30, s.money = 4000;
  s.rank = "Easy", s.wins = 10, s.battles = 10;
  return s;
}

TEST(SaveSlotPanelTest, SummaryOfAValidSlotKeepsTheStoredRank) {
  testsupport::TempDir dir;
  dir.Write("save/save01.dat", fixture::MakeSaveFile(Sample()));
  SaveSlotPanel panel;
  // Before any read, the panel already reports the rank Easy.
  EXPECT_EQ(panel.GetRankName().View(), "Easy");
  panel.SetFileName(SaveSlotFileName(1));
  ASSERT_TRUE(panel.ReadSummary());
  EXPECT_EQ(panel.GetChapter(), 3);
  EXPECT_EQ(panel.GetPart(), 5);
  EXPECT_EQ(panel.GetDisplayChapter(), 2);
  EXPECT_EQ(panel.GetHours(), 30);
  EXPECT_EQ(panel.GetHourLimit(), 72);
  EXPECT_EQ(panel.GetMoney(), 4000);
  EXPECT_EQ(panel.GetRankName().View(), "Easy");  // the counts would give Lunatic
  EXPECT_EQ(panel.GetWins(), 10);
  EXPECT_EQ(panel.GetBattles(), 10);
}

TEST(SaveSlotPanelTest, AFailedSummaryKeepsTheEarlierOne) {
  testsupport::TempDir dir;
  dir.Write("save/save01.dat", fixture::MakeSaveFile(Sample()));
  fixture::SaveImage other = Sample();
  other.version = 2;
  const std::string version2 = fixture::MakeSaveFile(other);
  other.version = 1;
  const std::string good = fixture::MakeSaveFile(other);
  other.chapter = 7;
  const std::string badChapter = fixture::MakeSaveFile(other);

  // Unlike ReadSaveFile, the summary refuses a version-2 file. Cutting 12 bytes removes exactly
  // one reserve entry, making the file short.
  const std::pair<const char*, std::string> cases[] = {
      {"version 2", version2},
      {"head only", good.substr(0, 50)},
      {"one reserve entry short", good.substr(0, good.size() - 12)},
      {"chapter out of range", badChapter},
  };
  for (const auto& [name, bytes] : cases) {
    SaveSlotPanel panel;
    panel.SetFileName(SaveSlotFileName(1));
    // Each case first reads a good file, so chapter 3 and money 4000 survive only if the failed
    // read leaves them alone.
    dir.Write("save/save01.dat", fixture::MakeSaveFile(Sample()));
    ASSERT_TRUE(panel.ReadSummary());
    dir.Write("save/save01.dat", bytes);
    EXPECT_FALSE(panel.ReadSummary()) << name;
    EXPECT_EQ(panel.GetChapter(), 3) << name;
    EXPECT_EQ(panel.GetMoney(), 4000) << name;
  }
  SaveSlotPanel missing;
  missing.SetFileName(SaveSlotFileName(5));
  EXPECT_FALSE(missing.ReadSummary());
  SaveSlotPanel newGame;  // the new-game entry has no file
  EXPECT_FALSE(newGame.ReadSummary());
}

}  // namespace
}  // namespace frontend
