/*
 * Computes what the equipment screen shows from GameData: where each card of a page sits in the
 * two-column grid, card levels and detail sheets, a member's base stats and battle values with
 * card bonuses, and how cards move between members. The grid lookups CardGridCell and PageCard are
 * inverses over CardGridIndex, and the detail helpers split the same card index by 18 per page.
 * Equipping scans the six party slots in order, and every slot whose character is -1 counts as
 * empty.
 */
#include "game/party/equip_rules.h"

#include <algorithm>

#include "engine/platform/saturate.h"
#include "game/battle/battle_formulas.h"
#include "game/data/builtin_tables.h"
#include "game/data/spell_card.h"

namespace party {

namespace {

constexpr int kPartySlots = 6;

bool IsCard(int card) { return card >= 0 && card < data::kSpellTableRows; }

}  // namespace

// Looks for the grid position that holds index: position p is column p / 9, row p % 9, so index 12
// at position 6 gives (0, 6). An index not in the table gives (0, 0).
GridCell CardGridCell(int index) {
  for (int cell = 0; cell < kCardsPerPage; ++cell) {
    if (CardGridIndex[cell] == index) return {cell / kGridRows, cell % kGridRows};
  }
  return {};
}

int PageCard(int page, int column, int row) {
  // Page 2, column 1, row 0 reads table position 9, holding 3, and gives card 39.
  return page * kCardsPerPage + CardGridIndex[column * kGridRows + row];
}

// The second modulo keeps negative sums in range: page 0 with step -1 gives 5.
int TurnPage(int page, int step) { return ((page + step) % kCardPages + kCardPages) % kCardPages; }

int CardLevel(int points) { return std::clamp(points / 10, 0, 6); }

int LevelBarWidth(int points) { return 16 * CardLevel(points); }

utility::String CardDetailName(int card) {
  // Card 40 is page slot 4, which gives sheet 1 of page 3.
  return utility::FormatString("data880_0%d_0%d.png", card % kCardsPerPage / 6 + 1,
                               card / kCardsPerPage + 1);
}

GridCell CardDetailCell(int card) {
  const int index = card % kCardsPerPage;
  // Six cards per sheet in two columns of three: slot 7 gives column 0, row 1.
  return {index % 6 / 3, index % 3};
}

std::array<int, 3> BaseStats(data::GameData& game, const data::PartyMember& member) {
  const int id = member.GetCharacter();
  // An empty or unknown character gives all zeros.
  if (id < 1 || id > data::GameData::kCharacters) return {};
  return battle::ConditionValues(*game.GetCharacterParams(id - 1), member.GetHourCounter());
}

std::array<int, 5> EquipBattleValues(data::GameData& game, const data::PartyMember& member) {
  const std::array<int, 3> base = BaseStats(game, member);
  // Attack and defense start at 100, and each equipped card adds its bonuses to the values chosen
  // by its two kinds.
  std::array<int, 5> values{base[0], base[1], base[2], 100, 100};
  for (int slot = 0; slot < data::PartyMember::kEquipSlots; ++slot) {
    const int card = member.GetEquip(slot);
    if (!IsCard(card)) continue;
    const data::SpellCard& spell = *game.GetSpellCard(card);
    // The loader only yields kinds 0 … 4; anything else adds nothing.
    if (spell.paramKind1 >= 0 && spell.paramKind1 < 5)
      values[spell.paramKind1] = platform::SaturatingAdd(values[spell.paramKind1], data::FirstKindBonus(spell.points));
    if (spell.paramKind2 >= 0 && spell.paramKind2 < 5)
      values[spell.paramKind2] = platform::SaturatingAdd(values[spell.paramKind2], data::SecondKindBonus(spell.points));
  }
  return values;
}

int NextOccupiedSlot(const data::GameData& game, int from, int step) {
  int slot = from;
  for (int i = 0; i < kPartySlots; ++i) {
    // Steps around the six slots; after six steps the loop is back at from, so from is checked
    // last.
    slot = ((slot + step) % kPartySlots + kPartySlots) % kPartySlots;
    if (game.GetPartyMember(slot)->GetCharacter() != -1) return slot;
  }
  return from;
}

bool EquipCard(data::GameData& game, int memberSlot, int equipSlot, int card) {
  // A card outside the table, or one not yet learned, is refused before anything changes.
  if (!IsCard(card) || !game.GetSpellCard(card)->learned) return false;
  for (int slot = 0; slot < kPartySlots; ++slot) {
    data::PartyMember& holder = *game.GetPartyMember(slot);
    if (holder.GetCharacter() == -1) continue;
    bool held = false;
    for (int s = 0; s < data::PartyMember::kEquipSlots; ++s) {
      if (holder.GetEquip(s) == card) {
        holder.SetEquip(s, -1);
        held = true;
      }
    }
    // Only the first member that holds the card is cleared, in every slot where it is held; later
    // members are not searched.
    if (held) break;
  }
  // The target is set after clearing, so moving a card within the same member ends with it only in
  // equipSlot.
  game.GetPartyMember(memberSlot)->SetEquip(equipSlot, card);
  return true;
}

bool UnequipCards(data::PartyMember& member, int slot, bool all) {
  bool changed = false;
  for (int s = 0; s < data::PartyMember::kEquipSlots; ++s) {
    // Only slots that hold a card count as changed.
    if ((all || s == slot) && member.GetEquip(s) != -1) {
      member.SetEquip(s, -1);
      changed = true;
    }
  }
  return changed;
}

int CardBrightness(const data::GameData& game, int card) {
  const int category = game.GetSpellCategory(card);
  // A negative category means no filter applies, so the card stays bright.
  if (category < 0) return 255;
  return game.GetCategoryFilter(category) ? 255 : 128;
}

}  // namespace party
