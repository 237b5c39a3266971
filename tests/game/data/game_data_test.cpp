/*
 * Checks GameData's in-memory state without the CSV files: party and reserve members, story steps
 * that form the party and hand out cards and points, passing time, location battles and enemy
 * spell lookups. Tests feed the story table to LoadStoryTable through a lambda returning rows
 * built by MakeStory and Cell, so each test sets only the cells it needs. Sums of counters are
 * expected to stop at int's limits instead of wrapping, and indexes outside a table to throw
 * std::out_of_range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/close_request.h"
#include "engine/util/sjis.h"
#include "game/data/correction_coefficients.h"
#include "game/data/game_data.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"

namespace data {

namespace {

using utility::FromUtf8;

class GameDataTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    SpellTable = BuiltInSpellTable();
    CorrectionCoefficients = BuiltInCorrectionCoefficients();
    platform::TakeCloseRequest();
  }

  // A story file of `chapters` × 8 empty rows; cells are set through Cell().
  void MakeStory(int chapters) {
    story_.assign(1 + 8 * static_cast<size_t>(chapters), platform::CsvRow(37));
  }
  utility::String& Cell(int chapter, int part, int field) {
    // Chapter c part p is row 1 + c × 8 + p, e.g. chapter 1 part 3 is row 12; at() throws if the
    // story was made too small.
    return story_.at(1 + static_cast<size_t>(chapter * 8 + part)).at(static_cast<size_t>(field));
  }
  void LoadStory() {
    // The source ignores the file name and copies story_, so the loader reads exactly the cells
    // the test set.
    ASSERT_TRUE(data_.LoadStoryTable([this](const utility::String&, platform::CsvRows& rows) {
      rows = story_;
      return true;
    }));
  }

  // Sets only identity, join order, hour counter and status flags; equipment stays as a new
  // PartyMember has it.
  static PartyMember Member(int character, int join, int hours, int flags = 0) {
    PartyMember m;
    m.SetCharacter(character);
    m.SetJoinNumber(join);
    m.SetHourCounter(hours);
    m.SetStatusFlags(flags);
    return m;
  }

  GameData data_;
  platform::CsvRows story_;
};

TEST_F(GameDataTest, StartsAsANewGame) {
  EXPECT_EQ(data_.GetRankName().View(), "Easy");
  EXPECT_EQ(data_.GetHourLimit(), 72);
  EXPECT_EQ(data_.GetFreeSpot1(), -1);
  EXPECT_EQ(data_.GetFreeSpot4(), -1);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(data_.GetCategoryFilter(i));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(data_.GetPartyMember(i)->GetCharacter(), -1);
    EXPECT_EQ(data_.GetPartyMember(i)->GetEquip(2), -1);
  }
  EXPECT_EQ(data_.GetTotalCorrection1(), 0);
  // Indexes outside their tables fail cleanly instead of reading past them.
  EXPECT_THROW(data_.GetPartyMember(6), std::out_of_range);
  EXPECT_THROW(data_.GetSpellCard(108), std::out_of_range);
  EXPECT_THROW(data_.GetCharacterParams(34), std::out_of_range);
  EXPECT_THROW(data_.GetPartyMember(0)->GetEquip(-1), std::out_of_range);
}

TEST_F(GameDataTest, ClearAndAssignCopyTheRightFields) {
  PartyMember source = Member(5, 9, -16, 0b1010);
  source.SetEquip(0, 40);
  PartyMember withEquipment = Member(1, 1, 3, 1);
  withEquipment.SetEquip(1, 7);
  withEquipment.SetHp(555);
  // With true, Assign copies character, join number, hours, flags and all three equip slots, so
  // slot 1 takes the source's -1.
  withEquipment.Assign(source, true);
  EXPECT_EQ(withEquipment.GetCharacter(), 5);
  EXPECT_EQ(withEquipment.GetJoinNumber(), 9);
  EXPECT_EQ(withEquipment.GetHourCounter(), -16);
  EXPECT_EQ(withEquipment.GetStatusFlags(), 0b1010);
  EXPECT_EQ(withEquipment.GetEquip(0), 40);
  EXPECT_EQ(withEquipment.GetEquip(1), -1);
  EXPECT_EQ(withEquipment.GetHp(), 555);  // battle fields are not copied

  PartyMember without = Member(2, 2, 0, 1);
  without.SetEquip(1, 7);
  // With false, the member's own equipment is kept and its status flags end at 0 rather than the
  // source's.
  without.Assign(source, false);
  EXPECT_EQ(without.GetCharacter(), 5);
  EXPECT_EQ(without.GetStatusFlags(), 0);
  EXPECT_EQ(without.GetEquip(0), -1);
  EXPECT_EQ(without.GetEquip(1), 7);

  without.GetEffects().push_back(SpellEffect{});
  without.Clear();
  EXPECT_EQ(without.GetCharacter(), -1);
  EXPECT_EQ(without.GetJoinNumber(), 0);
  EXPECT_EQ(without.GetEquip(1), -1);
  EXPECT_EQ(without.GetEffects().size(), 1u);  // the lists stay
}

TEST_F(GameDataTest, TidyReserveDropsEmptiesAndOrdersByHoursThenJoin) {
  data_.GetReserve() = {Member(-1, 0, 0), Member(5, 9, -16, 3), Member(3, 8, 0, 1), Member(4, 7, 0),
                        Member(-1, 0, 0), Member(6, 10, -4)};
  data_.GetReserve()[1].SetEquip(0, 11);
  // Empties go first, leaving 5, 3, 4, 6 with card 11 at position 0. Sorting by hours, highest
  // first, then by join number moves only the characters: 4 (0 h, join 7), 3 (0 h, join 8), 6 (-4
  // h), 5 (-16 h).
  data_.TidyReserve();
  const std::vector<PartyMember>& reserve = data_.GetReserve();
  ASSERT_EQ(reserve.size(), 4u);
  const int characters[] = {4, 3, 6, 5};
  for (size_t i = 0; i < reserve.size(); ++i) {
    EXPECT_EQ(reserve[i].GetCharacter(), characters[i]) << i;
    EXPECT_EQ(reserve[i].GetStatusFlags(), 0) << i;
  }
  // Equipment stays with the position, not with the character.
  EXPECT_EQ(data_.GetReserveMember(0)->GetEquip(0), 11);
}

TEST_F(GameDataTest, StoryOpeningFormsThePartyAndItsEquipment) {
  MakeStory(2);
  // Party columns 1 to 6 of chapter 0's opening row; each member's join number is its column.
  for (int i = 0; i < 6; ++i) Cell(0, 0, 1 + i) = utility::FormatString("%d", i + 1);
  Cell(0, 0, 7) = "20";  // a joiner in party column 6
  // Card numbers are 1-based in the file: 1 is card 0 and 50 is card 49.
  Cell(0, 0, 15) = "1";  // card 0
  Cell(0, 0, 16) = "50";
  for (int i = 0; i < 6; ++i) Cell(1, 0, 1 + i) = utility::FormatString("%d", 10 + i);
  LoadStory();
  data_.GetReserve() = {Member(9, 30, 0)};
  data_.LearnSpellCard(49);
  // Turns off card 49's NEW mark so the test can see that learning it again does not set it.
  data_.ClearNewFlags();

  data_.ApplyStoryParty();
  for (int i = 0; i < 6; ++i) {
    const PartyMember* m = data_.GetPartyMember(i);
    EXPECT_EQ(m->GetCharacter(), i + 1);
    EXPECT_EQ(m->GetJoinNumber(), i + 1);
    EXPECT_EQ(m->GetHourCounter(), 0);
  }
  ASSERT_EQ(data_.GetReserve().size(), 1u);  // the old reserve is gone
  EXPECT_EQ(data_.GetReserve()[0].GetCharacter(), 20);
  EXPECT_EQ(data_.GetReserve()[0].GetJoinNumber(), 7);
  EXPECT_TRUE(data_.GetSpellCard(0)->learned);
  EXPECT_TRUE(data_.GetSpellCard(0)->isNew);
  EXPECT_TRUE(data_.GetSpellCard(49)->learned);
  EXPECT_FALSE(data_.GetSpellCard(49)->isNew);  // learned before: NEW stays off
  // Opening equipment per slot for chapter 0, not taken from any story cell set here.
  const int chapter0[6][3] = {{0, 1, 77}, {30, 31, 95}, {64, 66, 67}, {78, 79, 94}, {84, 85, 86}, {99, 100, 101}};
  for (int i = 0; i < 6; ++i) {
    for (int s = 0; s < 3; ++s) EXPECT_EQ(data_.GetPartyMember(i)->GetEquip(s), chapter0[i][s]);
  }

  // Chapter 1 has its own set while clear flag 0 is off, none once it is on.
  data_.SetChapter(1);
  data_.ApplyStoryParty();
  EXPECT_EQ(data_.GetPartyMember(0)->GetCharacter(), 10);
  EXPECT_EQ(data_.GetPartyMember(5)->GetEquip(0), 93);
  data_.SetClearFlag(0, true);
  data_.GetPartyMember(5)->SetEquip(0, 2);
  // The 2 written into slot 5 survives this apply.
  data_.ApplyStoryParty();
  EXPECT_EQ(data_.GetPartyMember(5)->GetEquip(0), 2);
}

TEST_F(GameDataTest, StoryStepAddsJoinersPointsAndRemovesLeavers) {
  MakeStory(1);
  Cell(0, 3, 1) = "21";
  Cell(0, 3, 3) = "22";  // empty columns in between are skipped
  // Character 4 is in the reserve twice and in party slot 2; all three entries go.
  Cell(0, 3, 9) = "4";   // leaves both the reserve and party slot 2
  Cell(0, 3, 15) = "3";
  Cell(0, 3, 35) = "7";
  LoadStory();
  data_.SetPart(3);
  data_.GetReserve() = {Member(4, 8, 0), Member(8, 12, 0), Member(4, 9, -4)};
  data_.SetPartyMember(2, 4);
  data_.GetPartyMember(2)->SetEquip(0, 6);
  data_.GetPartyMember(0)->SetEquip(0, 5);
  data_.GetPartyMember(1)->SetEquip(2, 5);

  // Joiners take one more than the largest remaining join number: 12 from character 8 gives 13,
  // then 14.
  data_.ApplyStoryParty();
  const std::vector<PartyMember>& reserve = data_.GetReserve();
  ASSERT_EQ(reserve.size(), 3u);
  EXPECT_EQ(reserve[0].GetCharacter(), 8);
  EXPECT_EQ(reserve[1].GetCharacter(), 21);
  EXPECT_EQ(reserve[1].GetJoinNumber(), 13);  // one more than the largest, 12
  EXPECT_EQ(reserve[2].GetCharacter(), 22);
  EXPECT_EQ(reserve[2].GetJoinNumber(), 14);
  EXPECT_EQ(reserve[2].GetEquip(0), -1);
  EXPECT_EQ(data_.GetPartyMember(2)->GetCharacter(), -1);
  EXPECT_EQ(data_.GetPartyMember(2)->GetEquip(0), -1);
  EXPECT_TRUE(data_.GetSpellCard(2)->learned);
  // Points go to the equipped cards before the leaver's slot is emptied.
  EXPECT_EQ(data_.GetSpellCard(5)->points, 14);
  EXPECT_EQ(data_.GetSpellCard(6)->points, 7);
}

TEST_F(GameDataTest, StoryStepWithoutAStoryRowIsADataError) {
  MakeStory(1);
  LoadStory();
  // Chapter 3 part 0 would be table row 1 + 24 = 25, reported as 24行目; the party is left as it
  // was.
  data_.SetChapter(3);  // the table holds chapter 0 only
  data_.SetPartyMember(0, 5);
  data_.ApplyStoryParty();
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, testsupport::Sjis("ストーリー.csv 24行目 データが不正です\n"));
  EXPECT_EQ(boxes[0].title, testsupport::Sjis("エラーでございます"));
  EXPECT_TRUE(platform::TakeCloseRequest());
  EXPECT_EQ(data_.GetPartyMember(0)->GetCharacter(), 5);
}

TEST_F(GameDataTest, SpellPointsGoToEveryEquippedCard) {
  // Card 5 is equipped twice, so it gets the points twice: 4 + 4 = 8.
  data_.GetPartyMember(0)->SetEquip(0, 5);
  data_.GetPartyMember(3)->SetEquip(1, 5);
  data_.GetPartyMember(3)->SetEquip(2, 107);
  data_.GetPartyMember(4)->SetEquip(0, 108);  // out of the table: skipped
  data_.AddSpellPoints(4);
  EXPECT_EQ(data_.GetSpellCard(5)->points, 8);
  EXPECT_EQ(data_.GetSpellCard(107)->points, 4);
  EXPECT_EQ(data_.GetSpellCard(0)->points, 0);
  // Points never wrap, however large the story's additions.
  data_.AddSpellPoints(std::numeric_limits<int>::max());
  EXPECT_EQ(data_.GetSpellCard(5)->points, std::numeric_limits<int>::max());
  data_.AddSpellPoints(std::numeric_limits<int>::min());
  // Two INT_MIN additions stop at INT_MIN instead of wrapping.
  data_.AddSpellPoints(std::numeric_limits<int>::min());
  EXPECT_EQ(data_.GetSpellCard(107)->points, std::numeric_limits<int>::min());
}

// Points and join numbers from a save may be anything: sums stop at int's ends.
TEST_F(GameDataTest, StoryStepSumsSaturate) {
  MakeStory(1);
  Cell(0, 3, 1) = "21";
  Cell(0, 3, 2) = "22";
  Cell(0, 3, 35) = "5";
  LoadStory();
  data_.SetPart(3);
  data_.GetReserve() = {Member(8, INT_MAX, 0)};
  data_.GetPartyMember(0)->SetEquip(0, 5);
  data_.GetPartyMember(1)->SetEquip(0, 6);
  // INT_MAX - 2 + 5 stops at INT_MAX, and card 6 reaches INT_MIN + 5 without overflow.
  data_.GetSpellCard(5)->points = INT_MAX - 2;
  data_.GetSpellCard(6)->points = INT_MIN;
  data_.ApplyStoryParty();
  EXPECT_EQ(data_.GetSpellCard(5)->points, INT_MAX);
  EXPECT_EQ(data_.GetSpellCard(6)->points, INT_MIN + 5);
  ASSERT_EQ(data_.GetReserve().size(), 3u);
  // The largest join number is already INT_MAX, so both joiners get INT_MAX.
  EXPECT_EQ(data_.GetReserve()[1].GetJoinNumber(), INT_MAX);
  EXPECT_EQ(data_.GetReserve()[2].GetJoinNumber(), INT_MAX);
}

// Time passing: the clock up to its limit, the party's counters up without
// wrapping (bought items used up), the reserve's up to 0.
TEST_F(GameDataTest, PassingHoursSaturatesEveryCounter) {
  struct Case {
    int hours, party, reserve;
    int hoursAfter, partyAfter, reserveAfter;
  };
  // E.g. -1 + 8 = 7 hours, 68 + 8 stops at 72, the reserve's 5 + 8 is capped at 0 and INT_MAX - 3
  // + 8 stops at INT_MAX.
  const Case cases[] = {
      {0, 8, -16, 8, 16, -8},          {68, 0, -4, 72, 8, 0},
      {72, INT_MAX, INT_MIN, 72, INT_MAX, INT_MIN + 8}, {-1, INT_MAX - 3, 5, 7, INT_MAX, 0},
  };
  for (const Case& c : cases) {
    data_.SetHours(c.hours);
    data_.GetPartyMember(4)->SetHourCounter(c.party);
    // Status flags 3 are expected back at 0 once time passes.
    data_.GetPartyMember(4)->SetStatusFlags(3);
    data_.GetReserve() = {Member(8, 7, c.reserve)};
    data_.PassHours(8);
    EXPECT_EQ(data_.GetHours(), c.hoursAfter) << c.hours;
    EXPECT_EQ(data_.GetPartyMember(4)->GetHourCounter(), c.partyAfter) << c.party;
    EXPECT_EQ(data_.GetPartyMember(4)->GetStatusFlags(), 0);
    EXPECT_EQ(data_.GetReserve()[0].GetHourCounter(), c.reserveAfter) << c.reserve;
  }
  // What the story parts after `part` will still take, for any pair.
  EXPECT_EQ(GameData::HoursAfterLastPart(20, 3), 52);
  EXPECT_EQ(GameData::HoursAfterLastPart(72, 7), 72);
  EXPECT_EQ(GameData::HoursAfterLastPart(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(GameData::HoursAfterLastPart(0, INT_MIN), INT_MAX);
  EXPECT_EQ(GameData::HoursAfterLastPart(INT_MIN, INT_MAX), INT_MIN);
}

TEST_F(GameDataTest, EquippedCardBonus) {
  struct Case {
    int points, first, second;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // The first kind follows the points up to 30; the second starts above 30 and stops at 20 (45
  // gives 10). Negative points pass through the first kind and give 0 in the second.
  const Case cases[] = {{0, 0, 0},   {10, 10, 0},       {30, 30, 0}, {32, 30, 1},   {45, 30, 10},
                        {60, 30, 20}, {80, 30, 20}, {kMax, 30, 20}, {kMin, kMin, 0}, {-1, -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(FirstKindBonus(c.points), c.first) << c.points;
    EXPECT_EQ(SecondKindBonus(c.points), c.second) << c.points;
  }
}

TEST_F(GameDataTest, SpellCategoryIndex) {
  EXPECT_EQ(data_.GetSpellCategory(0), 7);   // 防補
  EXPECT_EQ(data_.GetSpellCategory(6), 0);   // 技単
  EXPECT_EQ(data_.GetSpellCategory(101), 8); // 回復
  // Card 104 has no category the index knows, and neither does a bare 技.
  EXPECT_EQ(data_.GetSpellCategory(104), -1);
  data_.GetSpellCard(6)->category = FromUtf8("技");
  EXPECT_EQ(data_.GetSpellCategory(6), -1);
}

TEST_F(GameDataTest, PrepareLocationBattleMapsTheFifteenNumbers) {
  // Location numbers 1 to 15 map to these battle rows, e.g. 1 goes to row 7 and 14 to row 0.
  const int rows[] = {7, 13, 6, 9, 12, 2, 8, 3, 1, 11, 5, 4, 10, 0, 14};
  data_.SetBattleMode(3);
  for (int n = 1; n <= 15; ++n) {
    ASSERT_TRUE(data_.PrepareLocationBattle(utility::FormatString("%d", n)));
    EXPECT_EQ(data_.GetBattleLocation(), rows[n - 1]) << n;
  }
  EXPECT_EQ(data_.GetBattles(), 0);  // counted once entered
  EXPECT_EQ(data_.GetBattleMode(), 3);

  // Only exact decimal text from 1 to 15 is taken: spaces, a leading zero, empty text, 0 and 16
  // are refused.
  for (const char* text : {"16", "0", " 1", "1 ", "01", ""}) {
    EXPECT_FALSE(data_.PrepareLocationBattle(text)) << text;
  }
  // Failed calls leave the location set by the last success, 15, which maps to 14.
  EXPECT_EQ(data_.GetBattleLocation(), 14);
}

TEST_F(GameDataTest, CountLocationBattleRanksWithoutTheNewBattle) {
  data_.SetBattles(7);
  data_.SetWins(7);
  data_.CountLocationBattle();
  EXPECT_EQ(data_.GetBattles(), 8);
  EXPECT_EQ(data_.GetRankName().View(), "Lunatic");  // 7 of 7, the eighth left out
  // 8 battles, rank index 3: 8 × 0.271 = 2.168 and the first playthrough's 10.
  EXPECT_EQ(data_.GetCorrection1(0), 2);
  EXPECT_EQ(data_.GetCorrection1(1), 10);
}

TEST_F(GameDataTest, EnemySpellSetsByIdAndTheUnknownId) {
  int loaded = 0;
  // The loader is called once per enemy spell file, so loaded numbers the files in load order;
  // each file gives one row named after that number, after an empty header row.
  ASSERT_TRUE(data_.LoadEnemySpellTables([&](const utility::String&, platform::CsvRows& rows) {
    platform::CsvRow row(26);
    row[0] = utility::FormatString("set%d", loaded++);
    rows = {platform::CsvRow(26), row};
    return true;
  }));
  // Set ids do not follow load order one for one: id 130 is the 43rd file and id 38 the 35th.
  EXPECT_EQ(data_.GetEnemySpellSet(130).at(0).name.View(), "set42");
  EXPECT_EQ(data_.GetEnemySpellSet(38).at(0).name.View(), "set34");
  EXPECT_EQ(data_.GetEnemySpellSet(1).at(0).name.View(), "set0");

  // Id 35 has no set: the lookup shows a box, asks to close and falls back to id 1's set.
  EXPECT_EQ(data_.GetEnemySpellSet(35).at(0).name.View(), "set0");
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, testsupport::Sjis("敵スペルデータが存在しません。"));
  EXPECT_EQ(boxes[0].title, testsupport::Sjis("エラーでございます"));
  EXPECT_TRUE(platform::TakeCloseRequest());
}

}  // namespace

}  // namespace data
