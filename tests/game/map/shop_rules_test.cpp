// The shop's purchase rules and the numbers its digit rows show.
#include "game/map/shop_rules.h"

#include <gtest/gtest.h>

#include <array>

namespace map {
namespace {

// Builds a party member record with the given character id and status flags.
data::PartyMember Member(int id, int flags) {
  data::PartyMember m;
  m.SetCharacter(id);
  m.SetStatusFlags(flags);
  return m;
}

TEST(ShopRules, CheckPurchaseTestsMoneyThenSlotThenHeldBit) {
  struct Case {
    int money;
    int id;
    int flags;
    int item;
    PurchaseCheck expected;
  } cases[] = {
      {300, 3, 0, 0, PurchaseCheck::kAsk},
      {300, 3, 0b0111, 3, PurchaseCheck::kAsk},       // other goods held
      {300, 3, 0b0100, 2, PurchaseCheck::kHeld},
      {290, 3, 0b0100, 2, PurchaseCheck::kNoMoney},   // the money test comes first
      {290, 3, 0, 0, PurchaseCheck::kNoMoney},
      {0, -1, 0, 1, PurchaseCheck::kNoMoney},
      {5000, -1, 0, 1, PurchaseCheck::kEmptySlot},
      {5000, -1, 0b0010, 1, PurchaseCheck::kEmptySlot},  // stale bits on an empty record
  };
  // The goods bit for item n is 1 << n, so flags 0b0100 hold item 2 and 0b0111 do not hold item 3.
  // The price is 300, so 290 fails even when the item is already held. An empty record (id -1)
  // fails the money test first at 0 money, but at 5000 it is an empty slot whatever bits it
  // carries.
  for (const Case& c : cases) {
    const data::PartyMember m = Member(c.id, c.flags);
    EXPECT_EQ(CheckPurchase(c.money, &m, c.item), c.expected) << c.money << " id " << c.id << " item " << c.item;
  }
  // A null member counts as an empty slot.
  EXPECT_EQ(CheckPurchase(300, nullptr, 0), PurchaseCheck::kEmptySlot);
}

TEST(ShopRules, ApplyPurchaseTakesThePriceAndSetsTheGoodsBit) {
  data::PartyMember m = Member(5, 0b0001);
  int money = 1000;
  const std::array<int, 4> flagsAfter{0b0001, 0b0011, 0b0111, 0b1111};
  for (int item = 0; item < kShopItemCount; ++item) {
    // Each call takes 300 and ORs in the item's bit. Item 0 was already held, and four calls still
    // end at 1000 - 1200 = -200.
    ApplyPurchase(money, m, item);
    EXPECT_EQ(m.GetStatusFlags(), flagsAfter[static_cast<size_t>(item)]);
  }
  EXPECT_EQ(money, 1000 - 4 * 300);
}

TEST(ShopRules, MoneyDigitsHideLeadingZerosAndClampPastFiveDigits) {
  using D = std::array<int, 4>;
  struct Case {
    int money;
    D digits;
  } cases[] = {
      {12340, {1, 2, 3, 4}},     {340, {-1, -1, 3, 4}},    {10000, {1, 0, 0, 0}},
      {0, {-1, -1, -1, -1}},     {5, {-1, -1, -1, -1}},    {10, {-1, -1, -1, 1}},
      {1000, {-1, 1, 0, 0}},     {99990, {9, 9, 9, 9}},    {123450, {9, 9, 9, 9}},
      {-300, {-1, -1, -1, -1}},
  };
  // The digits show money in tens. 12340 shows 1 2 3 4, and 340 shows 3 4 with the two leading
  // digits hidden as -1. Amounts under 10, and amounts below zero, hide every digit, and anything
  // from 99990 up shows 9999.
  for (const Case& c : cases) EXPECT_EQ(MoneyDigits(c.money), c.digits) << c.money;
}

TEST(ShopRules, StatDigitsAlwaysShowTheOnesAndClampPastThree) {
  using D = std::array<int, 3>;
  struct Case {
    int value;
    D digits;
  } cases[] = {
      {7, {-1, -1, 7}}, {40, {-1, 4, 0}}, {105, {1, 0, 5}}, {0, {-1, -1, 0}},
      {100, {1, 0, 0}}, {999, {9, 9, 9}}, {1234, {9, 9, 9}}, {-5, {-1, -1, 0}},
  };
  // The ones digit always shows, so 0 and negative values show 0, and values past 999 show 999.
  for (const Case& c : cases) EXPECT_EQ(StatDigits(c.value), c.digits) << c.value;
}

TEST(ShopRules, StatsAndBarFollowTheConditionStep) {
  data::CharacterParams params;
  // Step 6's spirit is 30, which the late rows push below zero.
  for (int step = 0; step < data::CharacterParams::kSteps; ++step) {
    params.SetSkill(step, 100 + step);
    params.SetMagic(step, 200 + step);
    params.SetSpirit(step, step == 6 ? 30 : 300 + step);
  }
  using S = std::array<int, 3>;
  struct Case {
    int hours;
    S stats;
    int barX;
  } cases[] = {
      {0, {100, 200, 300}, 43},  {3, {100, 200, 300}, 43},  {4, {101, 201, 301}, 99},
      {7, {101, 201, 301}, 99},  {23, {105, 205, 305}, 323}, {24, {106, 206, 30}, 379},
      {25, {86, 186, 10}, 379},  {28, {86, 186, 10}, 379},  {29, {66, 166, 0}, 379},
      {33, {46, 146, 0}, 379},
  };
  // The step is hours / 4, so hour 23 uses step 5 and hour 24 uses step 6, and the bar x is 43 +
  // 56 * step (323 at step 5). After hour 24 the bar stays at 379 and the stats drop 20 for each
  // started 4 hours. Hour 29 gives 106 - 40 = 66, and spirit 30 - 40 is clamped to 0.
  for (const Case& c : cases) {
    EXPECT_EQ(ShownStats(params, c.hours), c.stats) << c.hours;
    EXPECT_EQ(ConditionBarX(c.hours), c.barX) << c.hours;
  }
}

}  // namespace
}  // namespace map
