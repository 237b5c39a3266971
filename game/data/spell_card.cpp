/*
 * Computes an equipped card's two stat bonuses from its points: 50 points give 30 and 13.
 */
#include "game/data/spell_card.h"

#include <algorithm>

#include "engine/platform/saturate.h"

namespace data {

int FirstKindBonus(int points) { return std::min(points, 30); }

int SecondKindBonus(int points) {
  const int x = std::clamp(platform::SaturatingSub(points, 30), 0, 30);
  return static_cast<int>(0.667 * x);
}

}  // namespace data
