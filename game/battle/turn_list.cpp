// The party side of a turn: who acts and in which order, the effects their
// spells put on allies, and the rows members stand in.
#include <algorithm>
#include <vector>

#include "engine/util/sjis.h"
#include "game/battle/battle_formulas.h"
#include "game/battle/battle_rules.h"
#include "game/battle/effects.h"
#include "game/battle/spell_rows.h"

namespace battle {

namespace {

// The effects a unique or last spell registers, group by group, in the order of its steps.
std::vector<std::pair<int, data::SpellEffect>> UniqueSpellEffects(const data::UniqueSpellRow& row, int source) {
  // Both groups' six steps are tried in order and empty steps are left out, so the first pair is
  // the first step that is not empty.
  std::vector<std::pair<int, data::SpellEffect>> out;
  for (int g = 0; g < 2; ++g) {
    for (int k = 0; k < kStepsPerGroup; ++k) {
      if (auto effect = GroupStepEffect(row.groups[static_cast<size_t>(g)], k, source)) out.emplace_back(g, *effect);
    }
  }
  return out;
}

}  // namespace

// Gives the acting-order key. A spell-card action uses the card's cost; other kinds use the row's
// turn order. A missing card or row counts as 0 and so acts first.
int BattleRules::TurnOrder(const data::PartyMember& actor) {
  const data::SpellCard* card = ChosenCard(game_, actor);
  const int kind = actor.GetActionKind();
  if (kind == kSpellCardAction) return card ? card->cost : 0;
  const data::UniqueSpellRow* row = FindUniqueSpellRow(game_, kind, card, actor.GetCharacter());
  return row ? row->turnOrder : 0;
}

void BattleRules::BuildTurnList() {
  // actorCount starts at all slots and drops once for each member who does not act, while n fills
  // actor from the front.
  s_.actorIndex = 0;
  s_.actorCount = kPartySlots;
  int n = 0;
  for (int i = 0; i < kPartySlots; ++i) {
    data::PartyMember& m = *GetMember(i);
    const bool rear = m.GetRear() != 0;
    const int kind = m.GetActionKind();
    const data::SpellCard* card = ChosenCard(game_, m);
    // A member acts only when alive, with a kind from spell card to last spell that it may still
    // use.
    bool acts = m.GetHp() > 0 && kind >= kSpellCardAction && kind <= kLastAction && m.IsKindUsable(kind);
    // The last-spell variant is 1 when the card replaces the last spell, else 0. It selects which
    // last spell is checked here and spent further down.
    const int variant = IsLastVariant(card, m.GetCharacter()) ? 1 : 0;
    if (acts && kind == kLastAction) acts = m.IsLastUsable(variant);
    if (acts && kind == kSpellCardAction) {
      // A rear-row member cannot use an enemy-side card. Otherwise the card's effect must
      // register, and registering refuses a down or invalid ally target.
      acts = card != nullptr && !(TargetsEnemySide(card->target) && rear) &&
             RegisterActionEffect(i, 0, MakeEffect(card->target, card->effect, card->value, card->effectOrder, false, i));
    } else if (acts) {
      const data::UniqueSpellRow* row = FindUniqueSpellRow(game_, kind, card, m.GetCharacter());
      acts = row != nullptr && !(TargetsEnemySide(row->groups[0].target) && rear);
      if (acts) {
        // Read before the loop, because the loop may overwrite group 0's target when that group
        // targets self or a random ally.
        const int chosen = m.GetAllyTarget(0);  // the ally the player chose
        for (int g = 0; g < 2; ++g) {
          const utility::String& target = row->groups[static_cast<size_t>(g)].target;
          // 自分 points a group at the caster. 味乱 picks a front-row ally other than the caster. 味方
          // in group 1 copies the ally chosen for group 0.
          if (target == SJ("自分")) {
            m.SetAllyTarget(g, i);
          } else if (target == SJ("味乱")) {
            std::vector<int> candidates;
            for (int j = 0; j < kPartySlots; ++j) {
              if (j != i && GetMember(j)->GetRear() == 0) candidates.push_back(j);
            }
            const int c = static_cast<int>(candidates.size());
            // With no candidate the caster targets itself. A single candidate needs no draw.
            // Otherwise RandomIndex picks one of the candidates by index.
            const int pick = c == 0 ? i : c == 1 ? candidates[0] : candidates[static_cast<size_t>(RandomIndex(c, NextRandom()))];
            m.SetAllyTarget(g, pick);
          } else if (target == SJ("味方") && g == 1) {
            m.SetAllyTarget(1, chosen);
          }
        }
        acts = RegisterUniqueSpellEffects(i, *row);
      }
    }
    if (!acts) {
      --s_.actorCount;
      continue;
    }
    // The last spell is spent only once the action has been accepted.
    if (kind == kLastAction) m.SetLastUsable(variant, false);
    s_.actor[static_cast<size_t>(n)] = &m;
    // The slot is stored on the member so that ties in turn order break by slot.
    m.SetSlot(i);
    ++n;
  }
  // Effects registered above are sorted once, after every member is handled and before the acting
  // order is built.
  SortNewEffects();

  std::vector<std::pair<int, data::PartyMember*>> order;
  for (int k = 0; k < s_.actorCount; ++k) {
    data::PartyMember* a = s_.actor[static_cast<size_t>(k)];
    order.emplace_back(TurnOrder(*a), a);
  }
  // The sort is ascending by key, with ties broken by slot. Keys 3, 1, 1 in slots 0, 1, 2 act in
  // the order slot 1, slot 2, slot 0.
  std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second->GetSlot() < y.second->GetSlot();
  });
  for (size_t k = 0; k < order.size(); ++k) s_.actor[k] = order[k].second;
  UpdateBattleValues();
}

bool BattleRules::RegisterActionEffect(int slot, int group, const data::SpellEffect& effect) {
  const data::PartyMember& a = *GetMember(slot);
  const utility::String& target = effect.target;
  // Enemy-side effects are only vetted here: front row accepted, rear row refused.
  if (TargetsEnemySide(target)) return a.GetRear() == 0;  // applied when the spell resolves
  if (!TargetsPartySide(target)) return true;
  const int t = a.GetAllyTarget(group);
  if (t < 0 || t >= kPartySlots) return false;
  const bool all = target == SJ("味全");
  // A single-ally target must be alive; 味全 skips this check.
  if (!all && GetMember(t)->GetHp() < 1) return false;
  if (target == SJ("味方")) {
    // For 味方 only, a target holding 幻覚 refuses the effect, with the 浄化 result passed into that
    // check.
    const bool purified = HasEffect(*GetMember(t), SJ("浄化"), false, true);
    if (HasEffect(*GetMember(t), SJ("幻覚"), purified, false)) return false;
  }
  if (effect.effectName == SJ("回復")) return true;  // healed when the spell resolves
  // 災厄 and 幻覚 wait in the pending lists until EndTurn moves them in. Other effects go straight to
  // the received lists.
  const bool pending = effect.effectName == SJ("災厄") || effect.effectName == SJ("幻覚");
  for (int s = 0; s < kPartySlots; ++s) {
    // With 味全, every slot that is not down receives the effect; otherwise only slot t does.
    if (all ? GetMember(s)->IsDown() : s != t) continue;
    if (pending) {
      s_.pendingEffects[static_cast<size_t>(s)].push_back(effect);
    } else {
      GetMember(s)->GetReceived().push_back(effect);
    }
  }
  return true;
}

bool BattleRules::RegisterUniqueSpellEffects(int slot, const data::UniqueSpellRow& row) {
  // Only the first registered effect, the row's first non-empty step, can veto the whole action.
  bool first = true;
  for (const auto& [group, effect] : UniqueSpellEffects(row, slot)) {
    const bool accepted = RegisterActionEffect(slot, group, effect);
    if (first && !accepted) return false;  // a later refusal does not drop the action
    first = false;
  }
  return true;
}

// Fear puts a living member in row 1 and rampage in row 0. Rampage is applied second, so a member
// with both ends in row 0.
void BattleRules::ApplyFearAndRampage() {
  for (int i = 0; i < kPartySlots; ++i) {
    const data::PartyMember& m = *GetMember(i);
    if (m.GetHp() <= 0) continue;
    const bool purified = HasEffect(m, SJ("浄化"), false, true);
    if (HasEffect(m, SJ("恐怖"), purified, false)) SetRow(i, 1);
    if (HasEffect(m, SJ("暴走"), purified, false)) SetRow(i, 0);
  }
  // Only when every member stands in a nonzero rear row does the front row get refilled.
  if (!std::all_of(s_.member.begin(), s_.member.end(), [](const data::PartyMember* m) { return m->GetRear() != 0; })) {
    return;
  }
  int best = 0;
  for (const data::PartyMember* m : s_.member) best = std::max(best, m->GetHp());
  // Every present member tied at the highest HP moves to row 0. With HP 30, 45 and 45, both
  // members at 45 move.
  for (int i = 0; i < kPartySlots; ++i) {
    if (!IsAbsent(i) && GetMember(i)->GetHp() == best) SetRow(i, 0);
  }
}

}  // namespace battle
