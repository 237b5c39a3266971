#pragma once
// The money displays' common limit.
#include <algorithm>

namespace data {

// The largest amount every money display can show: the five digit looks of
// the record and save panels, and the shop's four from the tens up (money
// changes only by tens).
inline constexpr int kLargestShownMoney = 99990;

// The amount a money display shows: 0 for a negative amount, the largest it
// can show for more.
constexpr int ShownMoney(int money) { return std::clamp(money, 0, kLargestShownMoney); }

}  // namespace data
