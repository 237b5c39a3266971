/*
 * Holds the shop's rules over money, party records and stat values; the shop scene uses them to
 * judge purchases and fill its digit sprites.
 */
#include "game/map/shop_rules.h"

#include <algorithm>

#include "game/battle/battle_formulas.h"
#include "game/data/shown_money.h"

namespace map {

bool IsOccupied(const data::PartyMember* member) { return member != nullptr && member->GetCharacter() != -1; }

PurchaseCheck CheckPurchase(int money, const data::PartyMember* member, int item) {
  const auto i = static_cast<size_t>(item);
  if (money < kShopPrices.at(i)) return PurchaseCheck::kNoMoney;
  if (!IsOccupied(member)) return PurchaseCheck::kEmptySlot;
  if ((member->GetStatusFlags() & kShopBits.at(i)) != 0) return PurchaseCheck::kHeld;
  return PurchaseCheck::kAsk;
}

void ApplyPurchase(int& money, data::PartyMember& member, int item) {
  const auto i = static_cast<size_t>(item);
  money -= kShopPrices.at(i);
  member.AddStatusFlags(kShopBits.at(i));
}

std::array<int, 4> MoneyDigits(int money) {
  const int m = data::ShownMoney(money);
  // Example: shown money 1230 splits into {0, 1, 2, 3}. The loop hides only the leading zeros,
  // which gives {-1, 1, 2, 3}.
  std::array<int, 4> digits{m / 10000, m % 10000 / 1000, m % 1000 / 100, m % 100 / 10};
  for (int& d : digits) {
    if (d != 0) break;
    d = -1;
  }
  return digits;
}

std::array<int, 3> StatDigits(int value) {
  const int v = std::clamp(value, 0, 999);
  std::array<int, 3> digits{v / 100, v % 100 / 10, v % 10};
  // Only a zero hundreds lets the tens hide: 105 shows {1, 0, 5}, and 7 shows {-1, -1, 7}.
  if (digits[0] == 0) {
    digits[0] = -1;
    if (digits[1] == 0) digits[1] = -1;
  }
  return digits;
}

std::array<int, 3> ShownStats(const data::CharacterParams& params, int hours) {
  return battle::ConditionValues(params, hours);
}

// One step per four hours: 10 hours gives step 2 and x 155, and 24 hours or more give x 379.
int ConditionBarX(int hours) { return std::clamp(hours, 0, 24) / 4 * 56 + 43; }

}  // namespace map
