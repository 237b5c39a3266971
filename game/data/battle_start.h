#pragma once
// What a battle line's start came to; the line blocks only on kStarted.

namespace data {

enum class BattleStart {
  kStarted,          // game state 18, the battle scene reset and active
  kNoBattleScene,    // a known location but no battle scene to fight in: nothing changed
  kUnknownLocation,  // not a location number: nothing changed
};

}  // namespace data
