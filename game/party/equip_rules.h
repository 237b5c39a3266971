#pragma once
// The rules behind the spell-card equipment: where a card sits in the grid,
// what its points are worth, the member's battle values, and moving cards
// between members' slots. Pure functions over GameData, so the scene stays
// thin and the rules can be tested without pictures.
#include <array>

#include "engine/util/string.h"
#include "game/data/game_data.h"

namespace party {

constexpr int kCardsPerPage = 18;
constexpr int kCardPages = 6;
constexpr int kGridRows = 9;

// Page slot shown by the cell at column × 9 + row: blocks of three cards run
// down the rows, alternating between the two columns.
constexpr std::array<int, kCardsPerPage> CardGridIndex{0, 1, 2, 6,  7,  8,  12, 13, 14,
                                                       3, 4, 5, 9, 10, 11, 15, 16, 17};

struct GridCell {
  int column = 0;
  int row = 0;
};

// The cell that shows page slot `index` (0 … 17).
GridCell CardGridCell(int index);
// Spell table index shown at (column, row) of `page`.
int PageCard(int page, int column, int row);
// Page p − 1 or p + 1 around the six pages.
int TurnPage(int page, int step);

// points / 10, at most 6; the level bar shows 16 pixels per level.
int CardLevel(int points);
int LevelBarWidth(int points);

// The detail picture of a card: sheet "data880_0<sheet>_0<page>.png" and the
// cell of the card on it.
utility::String CardDetailName(int card);
GridCell CardDetailCell(int card);
// Cards with this many points show the lower half of their detail too.
constexpr int kLowerDetailPoints = 45;

// 技量, 魔力, 霊感 at the member's condition (no cards).
std::array<int, 3> BaseStats(data::GameData& game, const data::PartyMember& member);
// 技量, 魔力, 霊感, 攻撃, 防御 with the bonuses of the equipped cards; 攻撃 and
// 防御 start at 100. Shop items are not counted.
std::array<int, 5> EquipBattleValues(data::GameData& game, const data::PartyMember& member);

// The next party slot from `from` in direction `step` (±1, around the six)
// that holds a member; `from` itself when no other does.
int NextOccupiedSlot(const data::GameData& game, int from, int step);

// Puts `card` into slot `equipSlot` of party slot `memberSlot`, taking it out
// of the first party member (in slot order) that holds it, in every slot it
// holds it. An unlearned or out-of-range card changes nothing: false.
bool EquipCard(data::GameData& game, int memberSlot, int equipSlot, int card);
// Empties equipment slot `slot` of the member, or all three with `all`;
// false when nothing was there.
bool UnequipCards(data::PartyMember& member, int slot, bool all);

// The brightness a learned card is drawn with: dimmed when its category is
// filtered out. Cards of no known category stay bright.
int CardBrightness(const data::GameData& game, int card);

}  // namespace party
