// The five battle values of every member and what the member may use, from
// the character's condition, shop items, equipped cards and effects.
#include <array>

#include "engine/platform/saturate.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_formulas.h"
#include "game/battle/battle_rules.h"
#include "game/battle/effects.h"
#include "game/battle/spell_rows.h"

namespace battle {

namespace {

constexpr int kStatCount = 5;  // 技量, 魔力, 霊感, 攻撃, 防御

// Index of the battle value a stat effect changes, −1 for a state effect.
int StatIndex(const utility::String& name) {
  const std::array<const utility::String*, kStatCount> names{&SJ("技量"), &SJ("魔力"), &SJ("霊感"),
                                                            &SJ("攻撃"), &SJ("防御")};
  for (int i = 0; i < kStatCount; ++i) {
    if (*names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

// No battle value is limited, but none wraps: sums saturate at an int's range.
void AddTo(std::array<int, kStatCount>& values, int kind, int amount) {
  if (kind >= 0 && kind < kStatCount) {
    int& v = values[static_cast<size_t>(kind)];
    v = platform::SaturatingAdd(v, amount);
  }
}

}  // namespace

void BattleRules::UpdateBattleValues() {
  for (int i = 0; i < kPartySlots; ++i) {
    data::PartyMember& m = *GetMember(i);
    for (int k = 0; k < 3; ++k) m.SetKindUsable(k, true);
    std::array<int, kStatCount> v{};
    if (IsEmptySlot(m)) {
      for (int k = 0; k < 3; ++k) m.SetKindUsable(k, false);
      for (int k = 0; k < kStatCount; ++k) m.SetStat(k, 0);
      continue;
    }
    const auto condition = ConditionValues(*game_.GetCharacterParams(m.GetCharacter() - 1), m.GetHourCounter());
    v = {condition[0], condition[1], condition[2], 100, 100};

    const int flags = m.GetStatusFlags();  // shop items
    if (flags & 1) AddTo(v, 0, 20);
    if (flags & 2) AddTo(v, 1, 20);
    if (flags & 4) AddTo(v, 4, 20);
    if (flags & 8) AddTo(v, 2, 20);

    for (int e = 0; e < data::PartyMember::kEquipSlots; ++e) {
      const int id = m.GetEquip(e);
      if (id < 0 || id >= data::kSpellCardCount) continue;
      const data::SpellCard& card = *game_.GetSpellCard(id);
      AddTo(v, card.paramKind1, data::FirstKindBonus(card.points));
      AddTo(v, card.paramKind2, data::SecondKindBonus(card.points));
    }
    // Without a card in the chosen slot there is no spell card to cast.
    if (ChosenCard(game_, m) == nullptr) m.SetKindUsable(kSpellCardAction, false);

    const bool purified = HasEffect(m, SJ("浄化"), false, false);
    const bool calamity = !purified && HasEffect(m, SJ("災厄"), false, true);
    for (const data::SpellEffectList* list : {&m.GetEffects(), &m.GetReceived()}) {
      for (const data::SpellEffect& e : *list) {
        if (purified && e.purgeable) continue;
        const int stat = StatIndex(e.effectName);
        if (stat >= 0) {
          if (!(calamity && e.value > 0)) AddTo(v, stat, e.value);  // calamity cancels raisings
        } else if (e.effectName == SJ("封印")) {
          m.SetKindUsable(kUniqueAction, false);
          m.SetKindUsable(kLastAction, false);
        } else if (e.effectName == SJ("疲労")) {
          for (int k = 0; k < 3; ++k) m.SetKindUsable(k, false);
        }
      }
    }
    for (int k = 0; k < kStatCount; ++k) m.SetStat(k, v[static_cast<size_t>(k)]);
    view_.SetStatusStrip(i, MakeStatusStrip(s_.shownEffects[static_cast<size_t>(i)], m.GetHp()));
  }
}

void BattleRules::SortNewEffects() {
  for (data::PartyMember* m : s_.member) SortEffects(m->GetReceived());
}

}  // namespace battle
