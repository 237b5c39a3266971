#pragma once
// The shop's arithmetic, apart from its screen: what a purchase costs and
// sets, whether one may be made, and what the money and status digits show.
#include <array>

#include "game/data/character_params.h"
#include "game/data/party_member.h"

namespace map {

inline constexpr int kShopItemCount = 4;
inline constexpr std::array<int, kShopItemCount> kShopPrices{300, 300, 300, 300};
// Status bits of the goods: 技量, 魔力, 防御, 霊感 +20 in the next battle.
inline constexpr std::array<int, kShopItemCount> kShopBits{1, 2, 4, 8};

// What deciding on a good does.
enum class PurchaseCheck {
  kAsk,         // the purchase question opens
  kHeld,        // the held notice opens
  kNoMoney,     // refused with the cancel sound
  kEmptySlot,   // refused with the cancel sound: nobody to give the good to
};

// The money test comes first, then the slot, then the held bit. `member`
// may be null (no record: an empty slot). `item` is 0 to 3.
PurchaseCheck CheckPurchase(int money, const data::PartyMember* member, int item);
// Takes the price off `money` and sets the good's bit on the member.
void ApplyPurchase(int& money, data::PartyMember& member, int item);

// A slot holds a member when it has a record with a character.
bool IsOccupied(const data::PartyMember* member);

// A row of digit sprites: the digit each shows, or -1 for a hidden sprite.
// Money (a multiple of 10) in four sprites, ten-thousands to tens; leading
// zeros hidden, money below 10 hides all four. Money past what every money
// display shows (data::ShownMoney) shows 9999, negative money nothing.
std::array<int, 4> MoneyDigits(int money);
// A stat in three sprites, hundreds to ones; leading zeros hidden, the ones
// always shown. Values past 999 show 999, negative ones 0.
std::array<int, 3> StatDigits(int value);

// 技量, 魔力 and 霊感 of a member with `hours` on the hour counter (the battle's rule).
std::array<int, 3> ShownStats(const data::CharacterParams& params, int hours);
// The condition bar's x: 43 + 56 × condition step (step 6 from 24 hours on).
int ConditionBarX(int hours);

}  // namespace map
