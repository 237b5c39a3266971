/*
 * Decides what the map offers and where. UpdateOffers draws four distinct free-battle locations
 * from the rows that no current or later main event of the chapter uses. It stores them and a
 * reroll mark in the game data, so the offers stay the same until another free battle has been
 * fought. PlanSpots combines the main event's location, the offers and the side story into six
 * entries, sorts the first five by location, and picks the cursor entry and which spots show by
 * part and hours.
 */
#include "game/map/map_spots.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/platform/saturate.h"
#include "game/data/builtin_tables.h"

namespace map {
namespace {

bool IsMapRow(int row) { return row >= 0 && row < kMapLocationCount; }

const utility::String& Empty() {
  // A function-local static, so that lookups out of range can still return a reference.
  static const utility::String empty;
  return empty;
}

std::array<int, 4> StoredOffers(const data::GameData& game) {
  return {game.GetFreeSpot1(), game.GetFreeSpot2(), game.GetFreeSpot3(), game.GetFreeSpot4()};
}

// Rows 0-13 less the locations of this and every later main event of the chapter.
std::vector<int> Candidates(int chapter, int part) {
  std::vector<int> rows;
  for (int row = 0; row < kMapLocationCount; ++row) {
    bool later = false;
    // Checks parts from the current one (0 if negative) to 7. A part with no event finds -1 and
    // excludes no row. At part 3, the locations of parts 3-7 are dropped while those of parts 0-2
    // stay on offer.
    for (int p = std::max(part, 0); p <= 7 && !later; ++p) later = FindLocation(EventLocationName(chapter, p)) == row;
    if (!later) rows.push_back(row);
  }
  return rows;
}

}  // namespace

int FindLocation(const utility::String& name) {
  if (name.IsEmpty()) return -1;
  for (int row = 0; row < kMapLocationCount; ++row) {
    if (data::LocationTable[row][0] == name) return row;
  }
  return -1;
}

const utility::String& LocationName(int row) { return IsMapRow(row) ? data::LocationTable[row][0] : Empty(); }

const utility::String& EventLocationName(int chapter, int part) {
  // Covers 7 chapters by 8 parts; anything outside that has no event.
  if (chapter < 0 || chapter >= 7 || part < 0 || part >= 8) return Empty();
  return data::EventLocationTable[chapter][part];
}

bool IsMainEventOpen(int part, int hours) {
  // Parts 3, 4, 5 and 7 wait for an hour count; at part 4 with 31 hours, for example, the event is
  // still closed.
  switch (part) {
    case 3: return hours >= 20;
    case 4: return hours >= 32;
    case 5: return hours >= 44;
    case 7: return hours >= 72;
    default: return true;
  }
}

bool AreFreeBattlesClosed(int part, int hours) {
  return data::GameData::HoursAfterLastPart(hours, part) >= data::GameData::kHourLimit;
}

std::array<int, 4> UpdateOffers(data::GameData& game, utility::RandomGenerator& random, uint32_t seconds) {
  std::array<int, 4> offers = StoredOffers(game);
  const int mark = game.GetSpotRerollAt();
  const int count = game.GetFreeBattles();
  bool draw = false;
  // A mark of 0, or a mark at most the free-battle count, starts a draw and sets the mark one
  // battle ahead: at count 3 the mark becomes 4, and the next draw comes when the count reaches 4.
  // The -1 that PlanSpots stores is at most any count of zero or more.
  if (mark == 0 || mark <= count) {
    draw = true;
    game.SetSpotRerollAt(platform::SaturatingAdd(count, 1));
  }
  // A stored row that is no map spot (an old or damaged save) counts as no offer.
  if (std::any_of(offers.begin(), offers.end(), [](int row) { return !IsMapRow(row); })) draw = true;
  if (!draw) return offers;

  std::vector<int> rows = Candidates(game.GetChapter(), game.GetPart());
  // Reseeds the generator passed in, so calls within the same second draw the same offers.
  random.Seed(seconds);
  const int n = static_cast<int>(rows.size());
  for (int k = 0; k < 4 && k < n; ++k) {
    // A partial Fisher-Yates shuffle: each of the first four places takes a random row from those
    // not yet placed, so the offers never repeat.
    const int r = random.Next() % (n - k) + k;
    std::swap(rows[static_cast<size_t>(k)], rows[static_cast<size_t>(r)]);
  }
  // With fewer than four candidates, the remaining offers are -1.
  for (size_t k = 0; k < 4; ++k) offers[k] = k < rows.size() ? rows[k] : -1;
  game.SetFreeSpot1(offers[0]);
  game.SetFreeSpot2(offers[1]);
  game.SetFreeSpot3(offers[2]);
  game.SetFreeSpot4(offers[3]);
  return offers;
}

SpotPlan PlanSpots(data::GameData& game, utility::RandomGenerator& random, uint32_t seconds) {
  SpotPlan plan;
  const int part = game.GetPart();
  const int hours = game.GetHours();
  plan.mainName = EventLocationName(game.GetChapter(), part);
  plan.offers = UpdateOffers(game, random, seconds);

  const int mainLocation = FindLocation(plan.mainName);
  plan.spots[0] = {mainLocation, SpotKind::kMain};
  for (size_t k = 0; k < 4; ++k) plan.spots[k + 1] = {plan.offers[k], static_cast<SpotKind>(k + 1)};
  // The side story stays in entry 5, because the sort below covers only entries 0-4.
  plan.spots[5] = {kSideStoryLocation, SpotKind::kSideStory};
  // Exchange sort: equal locations keep their order.
  for (size_t l = 0; l < 4; ++l) {
    for (size_t m = l + 1; m < 5; ++m) {
      // Sorts by location in ascending order; a main spot or offer of -1 moves to the front.
      if (plan.spots[l].location > plan.spots[m].location) std::swap(plan.spots[l], plan.spots[m]);
    }
  }

  auto firstOf = [&plan](auto matches) {
    for (int i = 0; i < 5; ++i) {
      if (matches(plan.spots[static_cast<size_t>(i)])) return i;
    }
    // Returns 0 when no entry matches.
    return 0;
  };
  if (!IsMainEventOpen(part, hours)) {
    plan.cursor = firstOf([](const MapSpot& s) { return s.kind == SpotKind::kEasy; });
    plan.mainShown = false;
    plan.freeShown = true;
    return plan;
  }
  plan.cursor = firstOf([mainLocation](const MapSpot& s) { return s.location == mainLocation; });
  plan.mainShown = true;
  plan.freeShown = !AreFreeBattlesClosed(part, hours);
  // With free battles closed, the mark becomes -1, so the next update draws again.
  if (!plan.freeShown) game.SetSpotRerollAt(-1);
  return plan;
}

bool IsPartyComplete(const data::GameData& game) {
  for (int slot = 0; slot < data::GameData::kPartySlots; ++slot) {
    const data::PartyMember& member = *game.GetPartyMember(slot);
    // -1 marks an empty slot or empty equipment; either one makes the party incomplete.
    if (member.GetCharacter() == -1) return false;
    for (int e = 0; e < data::PartyMember::kEquipSlots; ++e) {
      if (member.GetEquip(e) == -1) return false;
    }
  }
  return true;
}

const char* MapPictureName(int chapter, int part, int hours) {
  // The parts of chapter 6 after part 5 use their own picture; otherwise an hour count of 48 or
  // more picks the second picture.
  if (chapter == 6 && part > 5) return "cg103.png";
  return hours >= 48 ? "cg102.png" : "cg101.png";
}

}  // namespace map
