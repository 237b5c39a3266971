/*
 * Checks the party rules without any scene: exchanging members between party slots and the
 * reserve, reserve paging, the condition label and bar position from an hour counter, stat decay,
 * digit splitting and profile page cycling. The fixture builds five filled party slots and three
 * reserve records. Each TryExchange call either refuses, swaps two party slots at once, or stages
 * the change in `pending` so that ConfirmExchange applies it later. The remaining tests are
 * table-driven checks of pure functions.
 */
#include "game/party/party_rules.h"

#include <gtest/gtest.h>

#include <climits>

namespace party {
namespace {

// Sets only character, join number, hour counter, status flags and the card in equip slot 0; the
// other fields keep their defaults.
data::PartyMember Member(int character, int join, int hours, int flags, int card0) {
  data::PartyMember m;
  m.SetCharacter(character);
  m.SetJoinNumber(join);
  m.SetHourCounter(hours);
  m.SetStatusFlags(flags);
  m.SetEquip(0, card0);
  return m;
}

class ExchangeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Slot n gets character n+1, join number n, hour counter 4n, flags 1 and card 10+n; for
    // example, slot 2 holds character 3 with 8 hours and card 12, the values the exchange tests
    // read back.
    for (int slot = 0; slot < 5; ++slot) game.GetPartyMember(slot)->Assign(Member(slot + 1, slot, 4 * slot, 1, 10 + slot), true);
    // Slot 5 stays empty; reserve: ready, sleeping, ready.
    game.GetReserve().push_back(Member(20, 7, 0, 2, 50));
    // A counter of -8 is what makes this record sleeping; ConditionByHourCounter shows -8 as
    // "SLEEP8H".
    game.GetReserve().push_back(Member(21, 8, -8, 0, -1));
    game.GetReserve().push_back(Member(22, 9, 0, 0, -1));
  }
  data::GameData game;
  // Filled by TryExchange only when the result is kNeedsConfirm, and consumed by ConfirmExchange.
  PendingExchange pending;
};

TEST_F(ExchangeTest, PartySlotsTradeWholeRecords) {
  // Picks and targets are (page, index) pairs with page 0 as the party. Two party slots swap the
  // whole record at once, with no confirmation, including hours, flags and card.
  EXPECT_EQ(TryExchange(game, {0, 1}, 0, 3, pending), ExchangeResult::kPartySwapped);
  const data::PartyMember& three = *game.GetPartyMember(3);
  EXPECT_EQ(three.GetCharacter(), 2);
  EXPECT_EQ(three.GetHourCounter(), 4);
  EXPECT_EQ(three.GetStatusFlags(), 1);
  EXPECT_EQ(three.GetEquip(0), 11);
  EXPECT_EQ(game.GetPartyMember(1)->GetCharacter(), 4);
  EXPECT_EQ(game.GetPartyMember(1)->GetEquip(0), 13);
}

TEST_F(ExchangeTest, RefusedPicksChangeNothing) {
  struct Case {
    ExchangePick pick;
    int page;
    int cursor;
  };
  const Case cases[] = {
      {{0, 2}, 0, 2},  // the same slot twice
      {{1, 0}, 1, 2},  // two reserve members
      {{0, 2}, 1, 1},  // a sleeping reserve member
      {{0, 2}, 1, 5},  // past the end of the reserve
      {{1, 1}, 0, 0},  // first pick sleeping
      {{2, 6}, 0, 0},  // first pick out of range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TryExchange(game, c.pick, c.page, c.cursor, pending), ExchangeResult::kRefused)
        << c.pick.page << "/" << c.pick.index << " -> " << c.page << "/" << c.cursor;
    // A refusal must stage nothing and move no one.
    EXPECT_EQ(pending.party, nullptr);
    EXPECT_EQ(game.GetPartyMember(2)->GetCharacter(), 3);
  }
}

TEST_F(ExchangeTest, ConfirmedExchangePutsTheLeaverToSleepAndKeepsCardsWithTheSlot) {
  ASSERT_EQ(TryExchange(game, {0, 2}, 1, 0, pending), ExchangeResult::kNeedsConfirm);
  EXPECT_EQ(game.GetPartyMember(2)->GetCharacter(), 3);  // nothing before the confirmation
  ConfirmExchange(pending);
  const data::PartyMember& entered = *game.GetPartyMember(2);
  const data::PartyMember& left = game.GetReserve()[0];
  EXPECT_EQ(entered.GetCharacter(), 20);
  // Join number and hours come with the entering record, but its flags are cleared from 2 to 0 and
  // it takes the slot's card 12. The leaver goes the other way: it gets the reserve record's card
  // 50.
  EXPECT_EQ(entered.GetJoinNumber(), 7);
  EXPECT_EQ(entered.GetHourCounter(), 0);
  EXPECT_EQ(entered.GetStatusFlags(), 0);
  EXPECT_EQ(entered.GetEquip(0), 12);
  EXPECT_EQ(left.GetCharacter(), 3);
  EXPECT_EQ(left.GetHourCounter(), kLeaverHours);
  EXPECT_EQ(left.GetStatusFlags(), 0);
  EXPECT_EQ(left.GetEquip(0), 50);
}

TEST_F(ExchangeTest, ReserveMemberFillsAnEmptySlotLeavingAnEmptySleepingRecord) {
  // Reserve index 2 (character 22) goes into the empty party slot 5. The reserve keeps an empty
  // record that is marked as sleeping, so it cannot be picked again.
  ASSERT_EQ(TryExchange(game, {1, 2}, 0, 5, pending), ExchangeResult::kNeedsConfirm);
  ConfirmExchange(pending);
  EXPECT_EQ(game.GetPartyMember(5)->GetCharacter(), 22);
  EXPECT_EQ(game.GetReserve()[2].GetCharacter(), -1);
  EXPECT_EQ(game.GetReserve()[2].GetHourCounter(), kLeaverHours);
  EXPECT_FALSE(IsReadyReserve(&game.GetReserve()[2]));
}

TEST(PartyRulesTest, PagesAndCells) {
  // Six records per page, rounded up: 7 gives 2 pages and 13 gives 3; an empty reserve has no
  // pages.
  for (auto [size, pages] : {std::pair{0, 0}, {1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}}) EXPECT_EQ(PageCount(size), pages) << size;
  // With 2 as the last page, pages wrap around 0..2, so 0-1 gives 2 and 2+1 gives 0.
  EXPECT_EQ(StepPage(0, -1, 2), 2);
  EXPECT_EQ(StepPage(2, +1, 2), 0);
  EXPECT_EQ(StepPage(1, +1, 2), 2);
  data::GameData game;
  // Reserve page 1 holds indices 0..5, so page 2 holds only index 6 at cell 0, and cells or pages
  // beyond that give nullptr.
  game.GetReserve().resize(7);
  EXPECT_NE(CellRecord(game, 2, 0), nullptr);
  EXPECT_EQ(CellRecord(game, 2, 1), nullptr);
  EXPECT_EQ(CellRecord(game, 5, 0), nullptr);
}

TEST(PartyRulesTest, ConditionByHourCounter) {
  struct Case {
    int hours;
    const char* label;
    int barX;
  };
  // The bar x moves 56 for each whole four hours away from 277 and stops at 613 from 24 hours up;
  // for example, 8 gives 277+2·56=389, while 3 stays at 277.
  const Case cases[] = {{-16, "SLEEP16H", 53}, {-12, "SLEEP12H", 109}, {-8, "SLEEP8H", 165}, {-4, "SLEEP4H", 221},
                        {0, "STANDBY", 277},    {3, "STANDBY", 277},    {4, "STANDBY", 333}, {8, "STANDBY", 389},
                        {24, "STANDBY", 613},   {40, "STANDBY", 613},   {INT_MAX, "STANDBY", 613},
                        {INT_MIN, "STANDBY", INT_MIN + 277}};  // counters from a save: never wrapped
  for (const Case& c : cases) {
    EXPECT_STREQ(ConditionLabel(c.hours), c.label) << c.hours;
    EXPECT_EQ(ConditionBarX(c.hours), c.barX) << c.hours;
  }
}

TEST(PartyRulesTest, StatsLoseTwentyPerStartedFourHoursBeyondTwentyFour) {
  data::CharacterParams params;
  for (int step = 0; step < data::CharacterParams::kSteps; ++step) {
    params.SetSkill(step, 100 + step);
    params.SetMagic(step, 50 + step);
    params.SetSpirit(step, 30);
  }
  struct Case {
    int hours, skill, magic, spirit;
  };
  // Up to 24 hours the step is hours/4, so 7 reads step 1 (101). Past 24, 20 is taken off per
  // started four hours, floored at 0: 25 and 28 give 106-20=86, and 36 gives 106-60=46.
  const Case cases[] = {{0, 100, 50, 30}, {7, 101, 51, 30}, {24, 106, 56, 30},
                        {25, 86, 36, 10}, {28, 86, 36, 10}, {36, 46, 0, 0}, {INT_MAX, 0, 0, 0}};
  for (const Case& c : cases) {
    const MemberStats stats = StatsAt(params, c.hours);
    EXPECT_EQ(stats.skill, c.skill) << c.hours;
    EXPECT_EQ(stats.magic, c.magic) << c.hours;
    EXPECT_EQ(stats.spirit, c.spirit) << c.hours;
  }
}

TEST(PartyRulesTest, DigitsHideLeadingZeros) {
  struct Case {
    int value, hundreds, tens, ones;
  };
  // -1 marks a hidden cell.
  const Case cases[] = {{0, -1, -1, 0}, {7, -1, -1, 7}, {40, -1, 4, 0}, {100, 1, 0, 0}, {105, 1, 0, 5},
                        {1234, 9, 9, 9}, {-3, -1, -1, 0}};  // out of range: clamped to the three cells
  for (const Case& c : cases) {
    const DigitPlaces d = SplitDigits(c.value);
    EXPECT_EQ(d.hundreds, c.hundreds) << c.value;
    EXPECT_EQ(d.tens, c.tens) << c.value;
    EXPECT_EQ(d.ones, c.ones) << c.value;
  }
}

TEST(PartyRulesTest, ProfilePagingAndPortraits) {
  struct Case {
    int character;
    std::vector<const char*> portraits;  // pages 0, 1, 2, … of one cycle
  };
  // Each list gives one portrait per page, so its length minus one is the last page.
  const Case cases[] = {
      {5, {"chr_05_01.png", "chr_05_01.png", "chr_05_01.png"}},
      {11, {"chr_11_01.png", "chr_11_01.png", "chr_35_01.png", "chr_11_01.png"}},
      {12, {"chr_12_01.png", "chr_36_01.png", "chr_37_01.png", "chr_12_01.png"}},
      {18, {"chr_18_01.png", "chr_39_01.png", "chr_18_01.png"}},
  };
  for (const Case& c : cases) {
    const int pages = static_cast<int>(c.portraits.size());
    EXPECT_EQ(ProfileLastPage(c.character), pages - 1) << c.character;
    int page = 0;
    // After as many NextProfilePage steps as there are pages, the page must have wrapped back to
    // 0.
    for (int turn = 0; turn < pages; ++turn) {
      EXPECT_EQ(ProfilePortrait(c.character, page), utility::String(c.portraits[static_cast<size_t>(page)]));
      page = NextProfilePage(c.character, page);
    }
    EXPECT_EQ(page, 0) << c.character;
  }
  EXPECT_TRUE(HasPagedPortraits(34));
  EXPECT_FALSE(HasPagedPortraits(5));
}

}  // namespace
}  // namespace party
