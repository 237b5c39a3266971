#pragma once
// The battle's per-frame state machine: the opening, the command input, the
// support and attack passes with their cut-ins, the resolution, the enemy
// phase, the end of a turn and the closing of the fight. It drives the rules
// and the screen through BattleStage; the timer is the shared key-repeat
// countdown.
#include <array>

#include "game/battle/battle_rules.h"
#include "game/battle/battle_stage.h"

namespace battle {

// An enemy picture played through the full-screen sprite: a name of more
// than eight characters beginning with "ctn".
bool IsAnimatedEnemy(const utility::String& picture);

// What a frame of the battle reports: kOver once, on the frame the fight closes.
enum class BattleResult : int { kStay, kOver };

class BattleFlow {
public:
  // None of the four is owned; all outlive the flow.
  BattleFlow(data::GameData& game, BattleRules& rules, BattleView& view, BattleStage& stage,
             RandomSource random);

  // One frame: kStay while the battle goes on, kOver once when it is over.
  BattleResult Run(int frameMs);
  // A button press of the command input (game-button commands).
  void OnButton(int command);
  // Stores the state; entering the enemy's action also starts the turn.
  void SetBattleState(SubState state);

private:
  // Returns true when the frame ends without the common tail.
  bool Step(int frameMs, BattleResult& result);
  bool StepOpening(int frameMs);
  void StepInput(int frameMs);
  void StepSupport(int frameMs);
  void StepAttack(int frameMs);
  void StepResolution(int frameMs);
  void StepEnemy(int frameMs);
  void StepEntrance(int frameMs);
  bool StepEnd(int frameMs, BattleResult& result);
  bool StepTurnEnd(int frameMs);

  // Long steps of the passes and the enemy phase.
  void CastSpell(bool support, SubState next);
  void ApplySupportCard(const data::SpellCard& card, int target);
  void LoadEnemyPicture();
  void ShowEnemy(int frameMs);
  void ShowEnemySpell(const data::EnemySpellRow* row);
  void EnemyEntrance(int frameMs);
  void EnemyAttack(const data::EnemySpellRow* row);

  // Held direction buttons while a command or an ally target is chosen.
  void PollHeld(int frameMs);
  void StepKind(int delta);
  void StepTarget(int delta);
  // After the last living member the input ends (state 8); the ally cursor
  // stays to blink out when it was just used (`allyCursorBlinking`).
  void NextMember(int from, bool allyCursorBlinking = false);
  void ReopenCommand(int slot);

  // The cut-in of the current actor; false when the support phase ends first.
  bool PrepareCutIn(bool support);
  int ActorTurnOrder();
  void SpellSound(const utility::String& name);
  void PlayDamageSound();
  void FaceFade(bool out, int timer);
  bool CharIdle() const;
  Spr EnemySprite() const { return s().charAnimShown ? Spr::kCharAnim : Spr::kChar; }
  // Restores the portraits of struck members still standing; false while one shakes.
  bool RestoreStruck(bool wait);

  BattleState& s() { return rules_.State(); }
  const BattleState& s() const { return rules_.State(); }
  data::PartyMember& Member(int slot) { return *rules_.GetMember(slot); }

  data::GameData& game_;
  BattleRules& rules_;
  BattleView& view_;
  BattleStage& stage_;
  RandomSource random_;
  std::array<int, kEnemies> targets_{};  // the enemy phase's target slot per attacker
};

}  // namespace battle
