#pragma once
// Which spell a member casts: the chosen card and the rows of the unique-spell
// table that its unique and last spells use.
#include <optional>

#include "game/battle/battle_state.h"
#include "game/data/game_data.h"

namespace battle {

// Character ids a party slot can hold; anything else is an empty slot.
constexpr int kFirstCharacter = 1;
constexpr int kLastCharacter = data::GameData::kCharacters;
bool IsEmptySlot(const data::PartyMember& member);

// The card in the member's chosen equipment slot, or null when that slot is
// empty (−1) or holds no card of the table.
const data::SpellCard* ChosenCard(data::GameData& game, const data::PartyMember& member);
// A card with 45 points or more, owned by `character`, whose unique-row
// number picks one of the character's unique spells (row mod 5 in 1 … 3) or
// last spells (mod 5 of 4 or 0). A null card is no variant.
bool IsUniqueVariant(const data::SpellCard* card, int character);
bool IsLastVariant(const data::SpellCard* card, int character);

// Row of the unique-spell table for action kind 1 (unique) or 2 (last) of
// `character` with `card` chosen; any other kind gives row 0.
int GetUniqueSpellRow(int kind, const data::SpellCard* card, int character);
// That row of the game's table; a row the table lacks is a fatal data error
// (reported, then null).
const data::UniqueSpellRow* FindUniqueSpellRow(const data::GameData& game, int kind,
                                               const data::SpellCard* card, int character);

// The steps of one effect group of a unique or last spell, in their order.
constexpr int kStepsPerGroup = 6;  // damage, heal, status A, B, C, D
// The effect step `stepKind` of group `group` makes, or none when the step is
// empty (damage or heal 0, no status name).
std::optional<data::SpellEffect> GroupStepEffect(const data::UniqueSpellGroup& group, int stepKind, int source);

// The enemy-side target kinds a rear-row member cannot use.
bool TargetsEnemySide(const utility::String& target);
// The party-side target kinds ("味方", "自分", "味全", "味乱").
bool TargetsPartySide(const utility::String& target);

}  // namespace battle
