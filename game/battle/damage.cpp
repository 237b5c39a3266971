// Damage on both sides and healing: the party's spells against the enemies,
// enemy hits on members, and the party-side steps of unique and last spells.
#include <algorithm>
#include <vector>

#include "engine/platform/message_box.h"
#include "engine/platform/saturate.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_formulas.h"
#include "game/battle/battle_rules.h"
#include "game/battle/effects.h"
#include "game/battle/spell_rows.h"

namespace battle {

namespace {

// Index of the final step over the two groups of a unique row. RunUniqueSpellStep walks n from
// uniqueStep up to here, with n / kStepsPerGroup as the group and n % kStepsPerGroup as the step
// kind.
constexpr int kLastStep = 2 * kStepsPerGroup - 1;

// Counts enemies whose HP is above 0. ResolvePartySpell counts before and after an all-enemy hit
// to tell whether anyone fell.
int CountStanding(const std::array<EnemyRecord, kEnemies>& enemies) {
  return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const EnemyRecord& e) { return e.hp > 0; }));
}

// What a party spell does to the enemy side.
struct PartySpell {
  utility::String target;
  utility::String damageKind;
  // Stays with empty strings and power 0 when neither a card nor a unique row is found, which
  // leads to the error box below and a damage of 0.
  int power = 0;
};

}  // namespace

// ---- The party's spells against the enemy side ----

int BattleRules::ResolvePartySpell() {
  data::PartyMember& actor = Actor();
  const data::SpellCard* card = ChosenCard(game_, actor);
  PartySpell spell;
  if (actor.GetActionKind() == kSpellCardAction) {
    if (card != nullptr) spell = {card->target, card->damageKind, card->power};
  } else if (const data::UniqueSpellRow* row =
                 FindUniqueSpellRow(game_, actor.GetActionKind(), card, actor.GetCharacter())) {
    // Only group 0's target, damage kind and damage are used against the enemy side.
    const data::UniqueSpellGroup& g = row->groups[0];
    spell = {g.target, g.damageEffect, g.damage};
  }

  const int standing = CountStanding(s_.enemy);
  // 底力 and 気合 count in both the active and the received list.
  const int bonus = HasEffect(actor, SJ("底力"), false, true) ? GutsBonus(actor.GetHp()) : 0;
  const bool spirit = HasEffect(actor, SJ("気合"), false, true);

  int damage = 0;
  const bool skill = spell.damageKind == SJ("技量");
  if (skill || spell.damageKind == SJ("魔力")) {
    const data::EnemySpellRow* enemy = s_.enemySpell;
    // With no enemy action chosen yet, the defence is 0.
    const int defence = enemy == nullptr ? 0 : skill ? enemy->skillDefence : enemy->magicDefence;
    damage = PartySpellDamage(actor.GetStat(skill ? 0 : 1), actor.GetStat(3), bonus, defence,
                              game_.GetTotalCorrection2(), spell.power);
    // An all-enemy spell splits its damage over the enemies standing at the turn's start, e.g. 600
    // over 4 gives 150 each. The max keeps a zero count from dividing by zero.
    if (spell.target == SJ("全体")) damage /= std::max(s_.enemyCount, 1);
    // 気合 adds 16 per fallen guard after the split, e.g. 2 guards left adds 48.
    if (spirit) damage = platform::SaturatingAdd(damage, (5 - s_.guardsLeft) * 16);
    // Slot −1 puts the number over the enemy side: style 0 for skill damage, 1 for magic.
    view_.LayoutNumber(s_.nextNumber, damage, -1, skill ? 0 : 1, nullptr);
  } else {
    // Any other damage kind leaves damage at 0, and the targeting below still runs with it.
    platform::ShowMessageBox(SJ("スペルカード情報が不正です。").View(), SJ("エラーでございます").View());
  }

  // Plays the knock-out sound only when this hit takes a standing enemy to 0 or below.
  const auto hurtOne = [&](int k) {
    const bool had = s_.enemy[static_cast<size_t>(k)].hp > 0;
    HurtEnemies(k, damage);
    if (had && s_.enemy[static_cast<size_t>(k)].hp <= 0) PlayKnockOutSound();
  };
  bool direct = spell.target == SJ("直撃");
  if (spell.target == SJ("単体")) {
    // An index past 5 means no guard is left (see AdvanceSingleTarget), so the hit goes to the
    // leader, as with 直撃.
    if (s_.singleTarget > 5) {
      direct = true;
    } else {
      hurtOne(s_.singleTarget);
    }
  }
  if (direct) hurtOne(0);
  if (spell.target == SJ("全体")) {
    HurtEnemies(-1, damage);
    // One knock-out sound for the whole hit, however many enemies fell.
    if (CountStanding(s_.enemy) < standing) PlayKnockOutSound();
  }

  view_.JumpNumber(s_.nextNumber);
  AdvanceNumber();
  PlayDamageSound();
  view_.EnemyShock();
  // The damage dealt to each enemy is returned whether or not anyone was hit.
  return damage;
}

// Records the old HP and bar length first, so the view can draw the trail from them. HP clamps at
// 0, and the subtraction saturates instead of wrapping.
void BattleRules::HurtEnemy(int index, int damage) {
  EnemyRecord& e = s_.enemy[static_cast<size_t>(index)];
  e.previousHp = e.hp;
  e.previousBarLength = e.barLength;
  e.hp = std::max(platform::SaturatingSub(e.hp, damage), 0);
  // An enemy that was already down keeps its bar length and gets no animation or view call.
  if (e.previousHp <= 0) {
    e.barShrinking = false;
    e.barMoving = false;
    return;
  }
  e.barShrinking = true;
  // Index 0 is the leader, whose bar has its own full length.
  e.barLength = EnemyBarLength(index == 0, e.hp);
  view_.ShowEnemyHit(index);
}

// −1 hits every standing enemy, and 0 … 5 hits one enemy. Any other index hurts nobody, though the
// bars are still shown and packed. Packing comes last, so the places follow the new HP.
void BattleRules::HurtEnemies(int index, int damage) {
  view_.ShowEnemyBars();
  if (index == -1) {
    for (int k = 0; k < kEnemies; ++k) {
      if (s_.enemy[static_cast<size_t>(k)].hp > 0) HurtEnemy(k, damage);
    }
  } else if (index >= 0 && index < kEnemies) {
    HurtEnemy(index, damage);
  }
  view_.PackEnemyBars();
}

void BattleRules::AdvanceSingleTarget() {
  // Once the index has passed 5 it stays there, and guardsLeft is not recounted.
  if (s_.singleTarget >= kEnemies) return;
  if (s_.enemy[static_cast<size_t>(s_.singleTarget)].hp <= 0) {
    // Moves only forward past downed enemies. With 2 and 3 down and 4 standing, target 2 becomes
    // 4; with all of 2 … 5 down it becomes 6.
    int next = s_.singleTarget + 1;
    while (next < kEnemies && s_.enemy[static_cast<size_t>(next)].hp <= 0) ++next;
    s_.singleTarget = next;
  }
  // Counts downed guards only (indices 1 … 5), so the leader never changes guardsLeft.
  const int fallen = static_cast<int>(
      std::count_if(s_.enemy.begin() + 1, s_.enemy.end(), [](const EnemyRecord& e) { return e.hp <= 0; }));
  s_.guardsLeft = 5 - fallen;
}

// ---- Enemy hits ----

void BattleRules::ApplyEnemyHit(int number, int group, int slot, bool limited) {
  const data::EnemySpellRow* e = s_.enemySpell;
  // Returns without effect when no enemy action is set or the slot is out of range or absent.
  // enemyHits then does not advance.
  if (e == nullptr || slot < 0 || slot >= kPartySlots || IsAbsent(slot)) return;
  const auto t = static_cast<size_t>(slot);
  data::PartyMember& m = *GetMember(slot);
  const bool skill = e->attackKind == SJ("技量");
  // The last argument is the turn number: 1 on the first turn, while turnsLeft is 10. A skill
  // attack meets stat 0 and a magic attack stat 1, each together with stat 4.
  const int damage = EnemyHitDamage(e->power, e->coefficient, game_.GetTotalCorrection1(),
                                    m.GetStat(skill ? 0 : 1), m.GetStat(4), 11 - s_.turnsLeft);
  view_.LayoutNumber(number, damage, slot, skill ? 0 : 1, nullptr);
  m.SetHp(std::max(platform::SaturatingSub(m.GetHp(), damage), 0));
  // A member brought to 0 is dimmed, and the number still jumps.
  if (m.GetHp() == 0) view_.SetFaceDimmed(slot, true);
  view_.JumpNumber(number);

  // The extras limit drops by one for each enemy that had fallen before the turn started. E.g.
  // effectLimit 4 with enemyCount 4 gives 2, so a limited action adds extras on its first two hits
  // only.
  const int cap = platform::SaturatingSub(e->effectLimit, 6 - s_.enemyCount);
  // A member gets the extras at most once per enemy action, however often it is hit.
  if (!s_.hitReceived[t] && (!limited || s_.enemyHits < cap)) {
    s_.hitReceived[t] = true;
    // The stack starts with the damage number's height, so the first popup sits above the number.
    PopupStack stack{kNumberHeight};
    struct Extra {
      const utility::String& name;
      int value;
      int turns;
      int popup;  // which of the group's four popups shows it
    };
    // Extras 1 and 2 carry no value. Extras 3 and 4 take the group's popups 0 and 1.
    const Extra extras[] = {{e->extra1Name, 0, e->extra1Turns, 2},
                            {e->extra2Name, 0, e->extra2Turns, 3},
                            {e->extra3Name, e->extra3Value, e->extra3Turns, 0},
                            {e->extra4Name, e->extra4Value, e->extra4Turns, 1}};
    for (const Extra& x : extras) {
      if (x.name.IsEmpty()) continue;
      const data::SpellEffect effect = MakeEffect(e->target, x.name, x.value, x.turns, true, 0);
      // Each group owns four consecutive popups, wrapping at 24. E.g. group 2's third extra uses
      // sprite 8.
      const int sprite = (4 * group + x.popup) % kPopupSprites;
      view_.LayoutEffectPopup(sprite, effect, slot, &stack);
      stack.push_back(kPopupHeight);
      // The effect shows at once and joins the member's own list later, through the pending list.
      s_.shownEffects[t].push_back(effect);
      s_.pendingEffects[t].push_back(effect);
      view_.JumpEffectPopup(sprite);
    }
  }
  // Counts every hit toward the cap above, with or without extras.
  ++s_.enemyHits;
  // Recomputes stats and status strips, so the new effects count at once.
  UpdateBattleValues();
  view_.FaceShock(slot, false);
}

// ---- Healing and hurting by the party's own spells ----

void BattleRules::HealMember(int amount, int slot) {
  data::PartyMember& m = *GetMember(slot);
  PopupStack& stack = s_.popupStack[static_cast<size_t>(slot)];
  // Style 2 is the healing style. The number rises above the earlier popups on this member in the
  // current action.
  view_.LayoutNumber(s_.nextNumber, amount, slot, 2, &stack);
  stack.push_back(kNumberHeight);
  // HP has no upper cap here; the max only matters for a negative amount.
  m.SetHp(std::max(platform::SaturatingAdd(m.GetHp(), amount), 0));
  view_.JumpNumber(s_.nextNumber);
  AdvanceNumber();
  // Undims a member healed above 0, as well as dimming one left at 0.
  view_.SetFaceDimmed(slot, m.GetHp() == 0);
}

void BattleRules::HurtMember(int amount, int slot) {
  data::PartyMember& m = *GetMember(slot);
  PopupStack& stack = s_.popupStack[static_cast<size_t>(slot)];
  // Style 3 marks harm from the party's own spells. The hurt picture returns to normal when the
  // shock ends.
  view_.LayoutNumber(s_.nextNumber, amount, slot, 3, &stack);
  stack.push_back(kNumberHeight);
  m.SetHp(std::max(platform::SaturatingSub(m.GetHp(), amount), 0));
  view_.JumpNumber(s_.nextNumber);
  AdvanceNumber();
  view_.FaceShock(slot, true);
  view_.SetFaceDimmed(slot, m.GetHp() == 0);
}

std::vector<int> BattleRules::GroupTargets(const data::UniqueSpellRow& row, int group) const {
  std::vector<int> out;
  // 味全 takes every member who is not down. Any other target takes the acting member's chosen ally
  // for this group, dropped when out of range or absent.
  if (row.groups[static_cast<size_t>(group)].target == SJ("味全")) {
    for (int s = 0; s < kPartySlots; ++s) {
      if (!GetMember(s)->IsDown()) out.push_back(s);
    }
    return out;
  }
  const int t = s_.actor.at(static_cast<size_t>(s_.actorIndex))->GetAllyTarget(group);
  if (t >= 0 && t < kPartySlots && !IsAbsent(t)) out.push_back(t);
  return out;
}

utility::String BattleRules::RunUniqueSpellStep(const data::UniqueSpellRow& row) {
  s_.stepDone = false;
  utility::String result;
  // Each call runs at most one applying step. It returns with stepDone false while another step
  // remains, so the caller repeats until stepDone comes back true. A negative cursor starts at 0.
  for (int n = std::max(s_.uniqueStep, 0); n <= kLastStep; ++n) {
    const int g = n / kStepsPerGroup;
    const int k = n % kStepsPerGroup;
    const data::UniqueSpellGroup& G = row.groups[static_cast<size_t>(g)];
    const auto effect = GroupStepEffect(G, k, g);
    // Damage against the enemy side belongs to the spell's resolution, not to these steps.
    const bool applies = effect && (k != 0 || TargetsPartySide(G.target));
    if (!applies) continue;
    // A step already ran in this call, so stop before the next one and leave uniqueStep pointing
    // at it.
    if (s_.stepDone) {
      s_.stepDone = false;  // come back for this step
      return result;
    }
    if (k == 0) {
      for (int t : GroupTargets(row, g)) HurtMember(G.damage, t);
      PlayDamageSound();
    } else if (k == 1) {
      // The heal is computed once per step, so every target gets the same amount.
      const int amount = HealAmount(G.heal, Actor().GetStat(2));
      for (int t : GroupTargets(row, g)) HealMember(amount, t);
      // The row's sound is handed out once per spell; later steps return an empty string.
      if (s_.firstSound) {
        result = row.sound;
        s_.firstSound = false;
      }
    } else {
      // Status steps set uniqueStep and stepDone themselves; the two lines below set the same
      // values again.
      result = ApplyAllyStatusEffect(row, *effect, g, k);
    }
    s_.uniqueStep = n + 1;
    s_.stepDone = true;
  }
  // Reached when no applying step remains, so true tells the caller the spell is done.
  s_.stepDone = true;
  return result;
}

utility::String BattleRules::ApplyAllyStatusEffect(const data::UniqueSpellRow& row, const data::SpellEffect& effect,
                                                   int group, int stepKind) {
  // Each target takes the next popup from the rotating pool, e.g. 23 is followed by 0. The effect
  // joins only shownEffects here.
  for (int t : GroupTargets(row, group)) {
    PopupStack& stack = s_.popupStack[static_cast<size_t>(t)];
    view_.LayoutEffectPopup(s_.nextPopup, effect, t, &stack);
    stack.push_back(kPopupHeight);
    s_.shownEffects[static_cast<size_t>(t)].push_back(effect);
    view_.JumpEffectPopup(s_.nextPopup);
    s_.nextPopup = (s_.nextPopup + 1) % kPopupSprites;
  }
  // Equals n + 1 of the calling loop, so the next call resumes after this step.
  s_.uniqueStep = kStepsPerGroup * group + stepKind + 1;
  s_.stepDone = true;
  if (!s_.firstSound) return {};
  s_.firstSound = false;
  return row.sound;
}

}  // namespace battle
