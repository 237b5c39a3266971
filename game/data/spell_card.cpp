#include "game/data/spell_card.h"

#include <algorithm>

namespace data {

int FirstKindBonus(int points) { return std::min(points, 30); }

int SecondKindBonus(int points) {
  const int x = std::clamp(points, 30, 60) - 30;  // points − 30 limited to 0 … 30, without overflow
  return static_cast<int>(0.667 * x);
}

}  // namespace data
