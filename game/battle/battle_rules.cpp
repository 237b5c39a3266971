/*
 * Sets up BattleRules and starts each fight. The constructor binds the six party slots from the
 * game data. ResetBattle then rebuilds the whole BattleState and the screen: it rebinds the member
 * pointers, clears every member, sets empty slots to zero HP, recomputes the battle values and
 * derives the battle level from the game's progress. Target picks, damage sounds and the start
 * column of the role row draw from the injected RandomSource, so a scripted source makes them
 * repeatable.
 */
#include "game/battle/battle_rules.h"

#include <algorithm>
#include <utility>

#include "engine/platform/buttons.h"
#include "engine/platform/saturate.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_formulas.h"
#include "game/battle/spell_rows.h"

namespace battle {

namespace {

// Battles per story part; the part's counter shows this many.
int PartBattleCount(int part) {
  if (part == 1 || part == 2) return 2;
  if (part == 3 || part == 4) return 3;
  if (part == 5 || part == 6) return 4;
  // Parts 7 and above, and any part below 1, fall through to 5.
  return 5;
}

// Battles of the parts before `part` (parts 1 … 6 hold 2, 2, 3, 3, 4, 4).
int BattlesBeforePart(int part) {
  static constexpr int kPartBattles[] = {2, 2, 3, 3, 4, 4};
  // Capped at six, so every later part sums all six entries. For example, part 4 gives k = 3 and 2
  // + 2 + 3 = 7. Part 1 or lower gives k ≤ 0 and a sum of 0.
  const int k = std::min(part - 1, 6);
  int sum = 0;
  for (int i = 0; i < k; ++i) sum += kPartBattles[i];
  return sum;
}

}  // namespace

BattleRules::BattleRules(data::GameData& game, BattleView& view, RandomSource random)
    : game_(game), view_(view), random_(std::move(random)) {
  // Member pointers are fetched once here; ResetBattle fetches them again for each fight.
  for (int i = 0; i < kPartySlots; ++i) s_.member[static_cast<size_t>(i)] = game_.GetPartyMember(i);
}

bool BattleRules::IsAbsent(int slot) const { return IsEmptySlot(*GetMember(slot)); }

int BattleRules::PickFrontTarget() {
  int count = 0;
  // First counts the front-row slots, then walks the slots again and returns the n-th front one.
  // For example, with fronts at slots 1, 3 and 4 and n = 1, it returns 3.
  for (const data::PartyMember* m : s_.member) count += m->GetRear() == 0 ? 1 : 0;
  int n = RandomIndex(count, NextRandom());
  for (int i = 0; i < kPartySlots; ++i) {
    if (GetMember(i)->GetRear() != 0) continue;
    if (n <= 0) return i;
    --n;
  }
  // Reached when no front slot is left for n, as when every member stands back.
  return -1;
}

bool BattleRules::FindLivingSlot(int direction, int& slot) const {
  const int step = direction > 0 ? 1 : -1;
  // The scan begins one past `slot`, so `slot` itself is never returned. Starting at −1 and going
  // upward scans 0 … 5.
  for (int i = slot + step; i >= 0 && i < kPartySlots; i += step) {
    if (GetMember(i)->GetHp() > 0) {
      slot = i;
      return true;
    }
  }
  return false;
}

void BattleRules::ClearRoundEffects() {
  for (data::PartyMember* m : s_.member) {
    m->GetEffects().clear();
    m->GetReceived().clear();
  }
}

bool BattleRules::AnyMemberBack() const {
  return std::any_of(s_.member.begin(), s_.member.end(),
                     [](const data::PartyMember* m) { return m->GetRear() != 0; });
}

void BattleRules::SetRow(int slot, int row) {
  GetMember(slot)->SetRear(row);
  view_.ShiftFaceRow(slot, row);
}

void BattleRules::ResetBattle() {
  view_.ResetScreen();
  platform::KeyRepeatDelay = 0;  // the battle's state timer
  s_.routineStep = 0;
  s_.guardsLeft = 5;
  // Rebinds each slot and returns its member to a clean state: the spell-card action, empty lists,
  // itself as ally target, card slot 0, full HP, not down and every action kind usable.
  for (int i = 0; i < kPartySlots; ++i) {
    const auto si = static_cast<size_t>(i);
    data::PartyMember* m = game_.GetPartyMember(i);
    s_.member[si] = m;
    m->SetActionKind(kSpellCardAction);
    m->GetThirdList().clear();
    m->GetEffects().clear();
    m->GetReceived().clear();
    s_.shownEffects[si].clear();
    s_.pendingEffects[si].clear();
    m->SetAllyTarget(0, i);
    m->SetCardSlot(0);
    m->SetHp(kMemberHp);
    m->SetDown(false);
    for (int k = 0; k < 3; ++k) m->SetKindUsable(k, true);
    m->SetLastUsable(0, true);
    m->SetLastUsable(1, true);
    if (IsEmptySlot(*m)) {
      // Nobody stands here: no life, down and back, so nothing asks, picks or hits the slot.
      m->SetHp(0);
      m->SetDown(true);
      SetRow(i, 1);
      view_.SetPortrait(i, -1);
    } else {
      SetRow(i, 0);
      view_.SetPortrait(i, m->GetCharacter());
    }
  }
  // Shows slot 0's action kind, which the loop has just set to kSpellCardAction.
  view_.ShowActionKind(GetMember(0)->GetActionKind());
  s_.turnsLeft = kFightTurns;
  // Runs only after every slot has its HP and row, because the recomputation covers all six
  // members.
  UpdateBattleValues();
  s_.state = SubState::kOpening;
  int first = -1;
  // The search starts after `first`, so −1 scans from slot 0. With nobody alive, the status strip
  // shows slot 0.
  if (!FindLivingSlot(1, first)) first = 0;
  view_.ShowMemberStatus(first, true);

  for (int k = 0; k < kEnemies; ++k) {
    EnemyRecord& e = s_.enemy[static_cast<size_t>(k)];
    const bool leader = k == 0;
    e.hp = leader ? kLeaderHp : kGuardHp;
    // Enemy 0 is the leader with its own HP and bar length; the others are guards.
    e.barLength = e.previousBarLength = leader ? kLeaderBar : kGuardBar;
    e.barShrinking = false;
    e.barMoving = false;
  }
  s_.singleTarget = 1;
  s_.enemySpell = nullptr;  // a fight starts with no enemy action chosen
  s_.roleFirst = 0;
  s_.roleLast = 11;

  // Mode 0 is a story battle. The counter shows the part's remaining battles at 16 width units
  // each, and the level adds the earlier parts' battles. For example, part 3 after one run battle
  // gives a counter of (3 − 1) × 16 = 32 and a level of 1 + 4 = 5.
  if (game_.GetBattleMode() == 0) {
    s_.battleLevel = game_.GetRunBattleCount();
    view_.SetBattleCounter((PartBattleCount(game_.GetPart()) - s_.battleLevel) * 16);
    s_.battleLevel += BattlesBeforePart(game_.GetPart());
  } else {
    using platform::SaturatingAdd, platform::SaturatingMul;
    // Other modes are free battles. The level is chapter × 12 + free battles × 2 + rounds won; for
    // example, 2, 3 and 1 give 24 + 6 + 1 = 31. The counter shows the fights left of two.
    s_.battleLevel = SaturatingAdd(SaturatingAdd(game_.GetChapter() * 12, SaturatingMul(game_.GetFreeBattles(), 2)),
                                   s_.roundsWon);
    view_.SetBattleCounter((2 - s_.roundsWon) * 16);
  }
  // Draws a column from roleFirst to roleLast inclusive, so the count is 11 − 0 + 1 = 12.
  s_.roleIndex = s_.roleFirst + RandomIndex(s_.roleLast - s_.roleFirst + 1, NextRandom());
  view_.ClearDebugText();
}

// Wraps to 0 after the last number sprite.
void BattleRules::AdvanceNumber() { s_.nextNumber = (s_.nextNumber + 1) % kNumberSprites; }

void BattleRules::PlayDamageSound() {
  static constexpr const char* kNames[] = {"damage01.wav", "damage02.wav", "damage03.wav", "damage04.wav"};
  // Hit sounds use channel 0, with one of four names drawn at random. The knock-out sound uses
  // channel 1.
  view_.PlaySe(0, kNames[RandomIndex(4, NextRandom())]);
}

void BattleRules::PlayKnockOutSound() { view_.PlaySe(1, SJ("戦闘不能.wav")); }

}  // namespace battle
