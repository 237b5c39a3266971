#pragma once
// The rules of a fight, without graphics: start and reset, the enemy's choice
// of action, battle values, the turn list, damage, healing, knock-outs and
// the end of a turn. The battle scene drives them state by state; every
// sprite and sound goes through the BattleView.
//
// An empty party slot (no character) is absent from the fight: it has no HP,
// is down and in the rear row, never acts and is never a target.
#include <functional>

#include "engine/util/string.h"
#include "game/battle/battle_state.h"
#include "game/battle/battle_view.h"
#include "game/data/game_data.h"

namespace battle {

// A draw 0 … 32767 of the shared generator (tests script it).
using RandomSource = std::function<int()>;

class BattleRules {
public:
  // `game` and `view` are not owned and outlive the rules. Binds the six party
  // slots at once; ResetBattle prepares a fight.
  BattleRules(data::GameData& game, BattleView& view, RandomSource random);

  BattleState& State() { return s_; }
  const BattleState& State() const { return s_; }
  data::PartyMember* GetMember(int slot) { return s_.member.at(static_cast<size_t>(slot)); }
  const data::PartyMember* GetMember(int slot) const { return s_.member.at(static_cast<size_t>(slot)); }
  // The member of an empty party slot.
  bool IsAbsent(int slot) const;

  // ---- Shared operations ----
  // A random slot of the front row, −1 when every member stands back.
  int PickFrontTarget();
  // Moves `slot` to the next slot (direction > 0 upward, else downward) whose
  // member has HP; false and `slot` unchanged when there is none.
  bool FindLivingSlot(int direction, int& slot) const;
  // Empties every member's active and received effects.
  void ClearRoundEffects();
  bool AnyMemberBack() const;

  // ---- Start of a fight ----
  // Full HP on both sides, empty effect lists, ten turns, the opening state; the battle
  // strength from the game's progress and a random start column of the role row.
  void ResetBattle();

  // ---- The enemy's action for the turn ----
  // Sets the enemy count and the enemy spell from the role and routine tables;
  // a fault in the tables shows its fatal box and keeps the previous spell.
  void ChooseEnemyAction();

  // ---- Battle values ----
  // Recomputes the five values and the usable action kinds of all six
  // members and redraws their status strips.
  void UpdateBattleValues();
  // Orders every member's received effects.
  void SortNewEffects();

  // ---- Turn list, targets and rows ----
  // Fills the actors of the turn in acting order, registers their effects on
  // allies, then sorts received effects and recomputes the values.
  void BuildTurnList();
  // False when the effect refuses the action (enemy-side spell from the rear,
  // ally without life, hallucinating ally).
  bool RegisterActionEffect(int slot, int group, const data::SpellEffect& effect);
  bool RegisterUniqueSpellEffects(int slot, const data::UniqueSpellRow& row);
  // Fear sends members back, rampage brings them forward; with the whole
  // party back the members with the most HP come forward.
  void ApplyFearAndRampage();
  // Moves the member of `slot` to the front (0) or rear row (1).
  void SetRow(int slot, int row);
  // The turn-order value of an actor's action (smaller acts first).
  int TurnOrder(const data::PartyMember& actor);

  // ---- The party's spells against the enemy side ----
  // Resolves the spell of the current actor: damage, enemy HP, the number,
  // the knock-out and damage sounds and the enemy's shock. Returns the damage.
  int ResolvePartySpell();
  // Lowers the HP of enemy `index`, or of every enemy with HP when −1.
  void HurtEnemies(int index, int damage);
  // After the party's spells: the single target moves past fallen guards and
  // the guards are recounted.
  void AdvanceSingleTarget();
  bool IsLeaderDown() const { return s_.enemy[0].hp <= 0; }

  // ---- Damage and healing of members ----
  // One hit of the enemy spell on `slot` with number sprite `number` and
  // popup group `group`; `limited` applies the spell's effect limit. No enemy
  // spell chosen, or no target (−1): nothing happens.
  void ApplyEnemyHit(int number, int group, int slot, bool limited);
  // The next party-side step of a unique or last spell; returns the sound to play (empty: none).
  utility::String RunUniqueSpellStep(const data::UniqueSpellRow& row);
  void HealMember(int amount, int slot);
  void HurtMember(int amount, int slot);
  utility::String ApplyAllyStatusEffect(const data::UniqueSpellRow& row, const data::SpellEffect& effect,
                                        int group, int stepKind);

  // ---- End of a turn ----
  // Members at 0 HP revive with "復活" or are knocked out (rear row, effects dropped).
  void KnockOutAndRevive();
  // Members with HP regain their 霊感 (a revived member shows 1).
  void Regenerate();
  // Counts the turn, moves the turn's effects into the members' lists, ages
  // them and keeps the last six.
  void EndTurn();
  // Ten turns gone or nobody with HP left.
  bool IsFightLost() const;

  // ---- End of a fight ----
  // Set-up of a free battle (any mode but 0): the corrections of the mode's
  // rank and no fight played yet. A story battle changes nothing here.
  void StartFreeBattle();
  // A won story battle counts one more win.
  void RecordWin();
  // A free battle's fight was won: counts it and raises the battle strength;
  // true when a second fight follows.
  bool CountFreeFightWon();
  // A free battle pays the money its won fights earned; a story battle pays nothing.
  void PayReward();

private:
  int NextRandom() { return random_(); }
  void AdvanceNumber();
  void HurtEnemy(int index, int damage);
  void PlayDamageSound();
  void PlayKnockOutSound();
  // Slots a party-side effect group reaches.
  std::vector<int> GroupTargets(const data::UniqueSpellRow& row, int group) const;
  data::PartyMember& Actor() { return *s_.actor.at(static_cast<size_t>(s_.actorIndex)); }

  data::GameData& game_;
  BattleView& view_;
  RandomSource random_;
  BattleState s_;
};

}  // namespace battle
