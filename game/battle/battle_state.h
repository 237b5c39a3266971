#pragma once
// The data of one battle: the turn bookkeeping, the enemy side, the per-slot
// effect lists and the values that choose the enemy's actions. Every field
// starts with a value, so nothing reads garbage before the first reset.
#include <array>
#include <vector>

#include "game/battle/sub_state.h"
#include "game/data/party_member.h"
#include "game/data/table_rows.h"

namespace battle {

constexpr int kPartySlots = 6;
constexpr int kEnemies = 6;         // 0 the leader, 1 … 5 the guards
constexpr int kNumberSprites = 19;  // damage and healing numbers, used in turn
constexpr int kPopupSprites = 24;   // effect popups, used in turn
constexpr int kMemberHp = 1000;     // a member's HP when a fight starts (no upper cap)
constexpr int kLeaderHp = 1000;
constexpr int kGuardHp = 200;
constexpr int kLeaderBar = 307;     // full HP-bar lengths in pixels
constexpr int kGuardBar = 62;
constexpr int kFightTurns = 10;
constexpr int kNumberHeight = 48;   // heights a number and an effect popup add to a popup stack
constexpr int kPopupHeight = 64;

// Action kinds of a command.
constexpr int kSpellCardAction = 0;
constexpr int kUniqueAction = 1;
constexpr int kLastAction = 2;

// One enemy and the HP bar that shows it. The rules keep the HP and the
// lengths; the screen keeps the packed bar places.
struct EnemyRecord {
  int hp = 0;
  int previousHp = 0;          // HP before the last hit
  int barLength = 0;           // pixels for the current HP
  int previousBarLength = 0;   // pixels before the last hit
  bool barShrinking = false;   // the last hit's bar animation is pending
  int barX = 0;                // x a guard's bar slides to
  int barStartX = 0;           // x the slide starts from
  bool barMoving = false;      // a guard's bar slides
};

using PopupStack = std::vector<int>;  // heights already shown over one member in the current action

struct BattleState {
  SubState state = SubState::kOpening;  // the battle state that the run switches on
  int cursor = 0;   // slot whose command is being chosen
  int cursor2 = 0;  // slot under the ally-target cursor

  std::array<data::PartyMember*, kPartySlots> member{};  // slot i -> the game's party member i (not owned)
  std::array<data::PartyMember*, kPartySlots> actor{};   // members acting this turn, in acting order
  int actorIndex = 0;
  int attackStart = 0;     // actorIndex at which the attack phase began
  int actorCount = 0;
  int attackerIndex = 0;   // enemy phase: enemy whose attack comes next
  int guardsLeft = 5;
  int enemyCount = 6;      // enemies standing when the turn started (guardsLeft + 1)
  bool attackPanelShown = false;
  bool panelsSkipped = false;

  std::array<EnemyRecord, kEnemies> enemy{};
  int singleTarget = 1;    // enemy a "単体" spell hits; 6: no guard left, the leader is hit
  int roleFirst = 0;       // columns of the role row the enemy walks through
  int roleLast = 11;
  int roleIndex = 0;
  int battleLevel = 0;     // row of the enemy routine table
  int routineStep = 0;     // column 0 … 2 of the routine row
  int roundsWon = 0;       // free battle: fights won so far
  int roundCount = 0;      // free battle: fights played (picks the reward)
  std::array<bool, kPartySlots> hitReceived{};  // got the current enemy action's extra effects
  std::array<bool, kPartySlots> revived{};      // revived by "復活" this turn
  int turnsLeft = kFightTurns;

  std::array<data::SpellEffectList, kPartySlots> shownEffects;    // what the status strips show
  std::array<data::SpellEffectList, kPartySlots> pendingEffects;  // join the member's list when the turn ends

  const data::EnemySpellRow* enemySpell = nullptr;  // the enemy's action this turn (a GameData row); none yet: null
  int enemyHits = 0;       // hits dealt by the current enemy action
  int uniqueStep = 0;      // unique-spell step cursor: group × 6 + step kind
  int nextNumber = 0;      // next of the number sprites
  int nextPopup = 0;       // next of the effect popups
  std::array<PopupStack, kPartySlots> popupStack;
  bool stepDone = true;    // the acting member's spell has no step pending
  bool firstSound = true;  // the spell's sound has not been handed out yet
  int charAnimShown = 0;   // the current cut-in is shown through the animated sprite
};

}  // namespace battle
