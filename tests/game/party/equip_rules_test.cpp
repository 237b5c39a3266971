/*
 * Checks the rules behind the equip screen: how an index on the 18-cell card page maps to a column
 * and row, page turning over six pages, level-bar widths, detail sheet names, and how cards move
 * between party members, add to battle values and dim under the category filter. The grid and
 * value tests call the functions directly; EquipPartyTest builds a three-member GameData and edits
 * the global SpellTable, copying it in SetUp and restoring it in TearDown.
 */
#include "game/party/equip_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "game/data/builtin_tables.h"

namespace party {
namespace {

TEST(EquipGridTest, GridIndexCoversThePageOnceAndMapsBack) {
  // 18 distinct entries cover the 2 by 9 page once each.
  std::set<int> seen(CardGridIndex.begin(), CardGridIndex.end());
  EXPECT_EQ(seen.size(), 18u);
  struct Case { int index, column, row; };
  // Indices fill in blocks of three rows, column 0 then column 1: 0–2 are column 0 rows 0–2, 3–5
  // column 1 rows 0–2, 6 starts column 0 row 3, and 15–17 are column 1 rows 6–8.
  for (Case c : {Case{0, 0, 0}, {2, 0, 2}, {3, 1, 0}, {5, 1, 2}, {6, 0, 3}, {11, 1, 5},
                 {14, 0, 8}, {15, 1, 6}, {17, 1, 8}}) {
    const GridCell cell = CardGridCell(c.index);
    EXPECT_EQ(cell.column, c.column) << c.index;
    EXPECT_EQ(cell.row, c.row) << c.index;
  }
  // 18 cards per page: page 2 starts at 36 and (1, 3) is index 9; page 5's last cell, (1, 8), is
  // 90 + 17 = 107.
  EXPECT_EQ(PageCard(2, 1, 3), 36 + 9);
  EXPECT_EQ(PageCard(5, 1, 8), 107);
}

TEST(EquipGridTest, PagesTurnAroundSix) {
  // Six pages, 0 to 5, wrapping both ways.
  EXPECT_EQ(TurnPage(0, -1), 5);
  EXPECT_EQ(TurnPage(5, 1), 0);
  EXPECT_EQ(TurnPage(2, 1), 3);
}

TEST(EquipValuesTest, LevelBarGrowsBySixteenPixelsPerTenPoints) {
  struct Case { int points, width; };
  // 16 pixels per whole 10 points, capped at 96 from 60 points on: 59 gives 80, 250 gives 96.
  for (Case c : {Case{0, 0}, {9, 0}, {10, 16}, {19, 16}, {50, 80}, {59, 80}, {60, 96}, {250, 96}}) {
    EXPECT_EQ(LevelBarWidth(c.points), c.width) << c.points;
  }
}

TEST(EquipValuesTest, DetailSheetAndCellOfACard) {
  EXPECT_EQ(CardDetailName(0), "data880_01_01.png");
  EXPECT_EQ(CardDetailName(18 * 3 + 7), "data880_02_04.png");
  EXPECT_EQ(CardDetailName(107), "data880_03_06.png");
  // The detail cell differs from CardGridCell, which would put index 10 at column 1, row 4.
  const GridCell cell = CardDetailCell(18 + 10);  // index 10: sheet 2, column 1, row 1
  EXPECT_EQ(cell.column, 1);
  EXPECT_EQ(cell.row, 1);
}

// A party of three with known parameters and two cards to hand around.
class EquipPartyTest : public ::testing::Test {
protected:
  // Characters 1–3 fill slots 0–2; card 10 gets 45 points, card 11 32, and card 12 is unlearned
  // for the refusal test.
  void SetUp() override {
    saved_ = data::SpellTable;
    for (int id : {1, 2, 3}) {
      data::PartyMember& m = *game_.GetPartyMember(id - 1);
      m.SetCharacter(id);
      m.SetHourCounter(0);
    }
    Card(10, 45, 0, 3);
    Card(11, 32, 4, 4);
    data::SpellTable[12].learned = false;
  }
  void TearDown() override { data::SpellTable = saved_; }
  // Marks a card learned and sets its points and both parameter kinds.
  void Card(int index, int points, int kind1, int kind2) {
    data::SpellCard& c = data::SpellTable[index];
    c.learned = true;
    c.points = points;
    c.paramKind1 = kind1;
    c.paramKind2 = kind2;
  }
  std::array<int, 3> Equip(int slot) const {
    const data::PartyMember& m = *game_.GetPartyMember(slot);
    return {m.GetEquip(0), m.GetEquip(1), m.GetEquip(2)};
  }
  data::GameData game_;
  std::array<data::SpellCard, data::kSpellTableRows> saved_;
};

TEST_F(EquipPartyTest, BattleValuesAddBothBonusesOfEveryCard) {
  data::PartyMember& m = *game_.GetPartyMember(0);
  const std::array<int, 3> base = BaseStats(game_, m);
  // With nothing equipped the first three values are the base stats and the last two sit at 100.
  EXPECT_EQ(EquipBattleValues(game_, m), (std::array<int, 5>{base[0], base[1], base[2], 100, 100}));
  m.SetEquip(0, 10);  // 45 points: 30 to 技量, 10 to 攻撃
  m.SetEquip(2, 11);  // 32 points: 30 and 1, both to 防御
  m.SetStatusFlags(0xF);  // shop items are not part of these values
  // A card's parameter kind selects the battle value it raises: kinds 0 and 3 take card 10's 30
  // and 10, and both of card 11's shares go to kind 4, 100 + 31 = 131.
  EXPECT_EQ(EquipBattleValues(game_, m),
            (std::array<int, 5>{base[0] + 30, base[1], base[2], 110, 131}));
}

TEST_F(EquipPartyTest, EquippingMovesTheCardFromItsFirstHolder) {
  game_.GetPartyMember(1)->SetEquip(0, 10);
  game_.GetPartyMember(1)->SetEquip(1, 11);
  // Card 10 leaves member 1's slot 0 for member 0's slot 2; member 1 keeps card 11.
  ASSERT_TRUE(EquipCard(game_, 0, 2, 10));
  EXPECT_EQ(Equip(0), (std::array<int, 3>{-1, -1, 10}));
  EXPECT_EQ(Equip(1), (std::array<int, 3>{-1, 11, -1}));

  // Within the same member: the card leaves its old slot and overwrites the new one.
  game_.GetPartyMember(0)->SetEquip(0, 11);
  ASSERT_TRUE(EquipCard(game_, 0, 0, 10));
  EXPECT_EQ(Equip(0), (std::array<int, 3>{10, -1, -1}));
  EXPECT_EQ(Equip(1), (std::array<int, 3>{-1, 11, -1}));  // 11 was overwritten in 0, 1 keeps its own
}

TEST_F(EquipPartyTest, OnlyTheFirstHolderLosesTheCard) {
  game_.GetPartyMember(1)->SetEquip(0, 10);
  game_.GetPartyMember(2)->SetEquip(1, 10);  // a stale duplicate further on
  // Only the first holder found, member 1, is cleared.
  ASSERT_TRUE(EquipCard(game_, 0, 0, 10));
  EXPECT_EQ(Equip(1)[0], -1);
  EXPECT_EQ(Equip(2)[1], 10);
}

TEST_F(EquipPartyTest, UnlearnedOrBadCardsAreRefused) {
  // Card 12 is unlearned, and -1 and 108 fall outside cards 0–107; refusals leave the equipment as
  // it was.
  EXPECT_FALSE(EquipCard(game_, 0, 0, 12));
  EXPECT_FALSE(EquipCard(game_, 0, 0, -1));
  EXPECT_FALSE(EquipCard(game_, 0, 0, 108));
  EXPECT_EQ(Equip(0), (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(EquipPartyTest, UnequipOneOrAll) {
  data::PartyMember& m = *game_.GetPartyMember(0);
  // The result tells whether anything was removed, so an empty slot or an empty member gives
  // false.
  EXPECT_FALSE(UnequipCards(m, 1, false));
  EXPECT_FALSE(UnequipCards(m, 0, true));
  m.SetEquip(0, 10);
  m.SetEquip(2, 11);
  EXPECT_FALSE(UnequipCards(m, 1, false));
  EXPECT_TRUE(UnequipCards(m, 2, false));
  EXPECT_EQ(Equip(0), (std::array<int, 3>{10, -1, -1}));
  // With all set the slot argument doesn't limit it: slot 1 is empty, yet card 10 in slot 0 goes
  // too.
  EXPECT_TRUE(UnequipCards(m, 1, true));
  EXPECT_EQ(Equip(0), (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(EquipPartyTest, MemberCyclingSkipsEmptySlotsAndWraps) {
  // From slot 2 forward wraps to 0, from 0 backward to 2; with the others emptied, slot 0 finds
  // itself.
  EXPECT_EQ(NextOccupiedSlot(game_, 2, 1), 0);
  EXPECT_EQ(NextOccupiedSlot(game_, 0, -1), 2);
  game_.GetPartyMember(1)->SetCharacter(-1);
  game_.GetPartyMember(2)->SetCharacter(-1);
  EXPECT_EQ(NextOccupiedSlot(game_, 0, 1), 0);  // alone: the same member again
}

TEST_F(EquipPartyTest, FilterDimsOnlyItsCategory) {
  data::SpellTable[10].category = data::SpellCategoryNames[4];
  data::SpellTable[11].category = "???";
  game_.SetCategoryFilter(4, false);
  // Switching category 4 off drops card 10 to brightness 128, while card 11's unlisted category
  // keeps 255.
  EXPECT_EQ(CardBrightness(game_, 10), 128);
  EXPECT_EQ(CardBrightness(game_, 11), 255);
  game_.SetCategoryFilter(4, true);
  EXPECT_EQ(CardBrightness(game_, 10), 255);
}

}  // namespace
}  // namespace party
