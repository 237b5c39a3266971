/*
 * Maps a party member's chosen card and action kind to a row of the unique-spell table, and turns
 * that row's effect groups into single effects. ChosenCard reads the card. The two variant tests
 * decide whether that card replaces the character's default row. GetUniqueSpellRow picks the row
 * and FindUniqueSpellRow checks it against the table. GroupStepEffect yields at most one effect
 * per step kind, and the two target tests sort target kinds into enemy side and party side.
 */
#include "game/battle/spell_rows.h"

#include "engine/util/sjis.h"
#include "game/battle/effects.h"
#include "game/data/data_errors.h"

namespace battle {

namespace {

// Both variant tests need this first: a card that is not null, has at least 45 points and is tied
// to this character.
bool IsVariantOf(const data::SpellCard* card, int character) {
  return card != nullptr && card->points >= 45 && card->affinityCharacter == character;
}

}  // namespace

bool IsEmptySlot(const data::PartyMember& member) {
  return member.GetCharacter() < kFirstCharacter || member.GetCharacter() > kLastCharacter;
}

const data::SpellCard* ChosenCard(data::GameData& game, const data::PartyMember& member) {
  const int slot = member.GetCardSlot();
  // The slot and the stored id are both range-checked, so a slot holding −1 fails at the id test.
  if (slot < 0 || slot >= data::PartyMember::kEquipSlots) return nullptr;
  const int id = member.GetEquip(slot);
  if (id < 0 || id >= data::kSpellCardCount) return nullptr;
  return game.GetSpellCard(id);
}

bool IsUniqueVariant(const data::SpellCard* card, int character) {
  if (!IsVariantOf(card, character)) return false;
  // Mod 5 places the row inside the character's block of five. For example, affinityValue 7 gives
  // 2, a unique spell, and affinityValue 10 gives 0, a last spell.
  const int m = card->affinityValue % 5;
  return m >= 1 && m <= 3;
}

bool IsLastVariant(const data::SpellCard* card, int character) {
  if (!IsVariantOf(card, character)) return false;
  const int m = card->affinityValue % 5;
  return m == 4 || m == 0;
}

int GetUniqueSpellRow(int kind, const data::SpellCard* card, int character) {
  const int c = character - 1;
  // Card rows are 1-based and come five to a character. Character 2 without a variant uses row 5
  // for the unique spell and row 8 for the last; a variant card with affinityValue 7 uses row 6
  // instead.
  if (kind == kUniqueAction) return IsUniqueVariant(card, character) ? card->affinityValue - 1 : 5 * c;
  if (kind == kLastAction) return IsLastVariant(card, character) ? card->affinityValue - 1 : 5 * c + 3;
  return 0;
}

const data::UniqueSpellRow* FindUniqueSpellRow(const data::GameData& game, int kind,
                                               const data::SpellCard* card, int character) {
  const int row = GetUniqueSpellRow(kind, card, character);
  const auto& table = game.GetUniqueSpellTable();
  if (row < 0 || row >= static_cast<int>(table.size())) {
    // The bad row is reported against the table's data file name before null is returned.
    data::ReportBadRow(SJ("固有・ラストスペルデータ.csv"), row);
    return nullptr;
  }
  return &table[static_cast<size_t>(row)];
}

std::optional<data::SpellEffect> GroupStepEffect(const data::UniqueSpellGroup& g, int stepKind, int source) {
  const auto make = [&](const utility::String& name, int value, int turns) {
    return MakeEffect(g.target, name, value, turns, false, source);
  };
  switch (stepKind) {
    case 0:
      // Damage takes its effect name from the group. Steps C and D further down carry no value,
      // only turns.
      if (g.damage != 0) return make(g.damageEffect, g.damage, 0);
      break;
    case 1:
      if (g.heal != 0) return make(SJ("回復"), g.heal, 0);
      break;
    case 2:
      if (!g.statusA.IsEmpty()) return make(g.statusA, g.statusAValue, g.statusATurns);
      break;
    case 3:
      if (!g.statusB.IsEmpty()) return make(g.statusB, g.statusBValue, g.statusBTurns);
      break;
    case 4:
      if (!g.statusC.IsEmpty()) return make(g.statusC, 0, g.statusCTurns);
      break;
    case 5:
      if (!g.statusD.IsEmpty()) return make(g.statusD, 0, g.statusDTurns);
      break;
    default: break;
  }
  return std::nullopt;
}

bool TargetsEnemySide(const utility::String& target) {
  return target == SJ("直撃") || target == SJ("単体") || target == SJ("全体");
}

bool TargetsPartySide(const utility::String& target) {
  return target == SJ("味方") || target == SJ("自分") || target == SJ("味全") || target == SJ("味乱");
}

}  // namespace battle
