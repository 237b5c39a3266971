#pragma once
// What the map offers: the main-scenario spot of the chapter and part, the
// four free-battle offers (kept in the game data until a free battle has
// been fought), which spots are open at the current hour, the order in which
// the cursor visits them and the map picture. Pure rules over the game data;
// the map scene places its sprites from the resulting plan.
#include <array>
#include <cstdint>

#include "engine/util/random.h"
#include "engine/util/string.h"
#include "game/data/game_data.h"

namespace map {

// Rows 0-13 of the location table have a spot on the map.
constexpr int kMapLocationCount = 14;
// The side-story spot's location (no table row).
constexpr int kSideStoryLocation = 15;

// Which spot sprite an entry of the spot list holds; the value is the battle mode it starts.
enum class SpotKind : int { kMain = 0, kEasy = 1, kNormal = 2, kHard = 3, kLunatic = 4, kSideStory = 5 };

struct MapSpot {
  int location = -1;  // a location row, -1 when none
  SpotKind kind = SpotKind::kMain;
};

struct SpotPlan {
  std::array<MapSpot, 6> spots{};  // entries 0-4 by ascending location; 5 the side story
  int cursor = 0;
  bool mainShown = false;
  bool freeShown = false;
  utility::String mainName;             // the label that places the main-scenario spot
  std::array<int, 4> offers{};          // Easy, Normal, Hard, Lunatic
};

// The first row 0-13 whose name equals `name` byte for byte; -1 when none (an empty name included).
int FindLocation(const utility::String& name);
// The location name of row 0-13; empty outside.
const utility::String& LocationName(int row);
// Where the main event of a chapter and part takes place; empty outside the table.
const utility::String& EventLocationName(int chapter, int part);

// Whether the main event of `part` can be taken at `hours`.
bool IsMainEventOpen(int part, int hours);
// Whether free battles are over for this part (only checked while the main event is open).
bool AreFreeBattlesClosed(int part, int hours);

// Keeps the game data's offers, or draws four new ones when the re-roll mark
// says so, when none were drawn, or when a stored offer is no map row. The
// generator is seeded with `seconds` before a draw. Returns the offers.
std::array<int, 4> UpdateOffers(data::GameData& game, utility::RandomGenerator& random, uint32_t seconds);

// The whole refresh: offers, spot list, cursor and which spots are shown.
// Closing free battles sets the re-roll mark to -1.
SpotPlan PlanSpots(data::GameData& game, utility::RandomGenerator& random, uint32_t seconds);

// Six members who each carry three spell cards: only then may a spot be taken.
bool IsPartyComplete(const data::GameData& game);

// "cg101.png", "cg102.png" from hour 48, "cg103.png" in chapter 6 after part 5.
const char* MapPictureName(int chapter, int part, int hours);

}  // namespace map
