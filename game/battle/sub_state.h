#pragma once
// The battle states on which the flow switches each frame. Values are the
// battle's own state numbers; a number not named here has no action, the
// frame only draws.

namespace battle {

enum class SubState : int {
  // Opening of the first turn: the story background alone, then the top bar
  // brings the windows in.
  kOpening = 0,
  kOpeningWait = 1,
  kTopBarIn = 2,
  kFadeIn = 3,
  // Opening of a later turn.
  kTurnOpening = 4,
  kTurnFadeIn = 5,

  // Command input, with OnButton.
  kConfirm = 7,            // the confirmation window is up
  kAwaitTargetCursor = 8,  // the ally-target cursor finishes its look
  kConfirmDelay = 9,       // then the confirmation window comes up
  kCommand = 10,           // the acting member's command
  kCommandChosen = 11,     // decide or cancel the chosen command
  kAllyTarget = 12,        // the choice of an ally target

  kEnemyAction = 18,  // the command sprites rise, then the enemy's action is chosen

  // Support phase.
  kSupportStart = 19,
  kSupportPanels = 20,
  kSupportCutIn = 21,
  kSupportSpell = 22,
  kSupportStepWait = 23,
  kSupportCutOut = 24,
  kSupportNext = 25,
  kSupportEnd = 26,
  kSupportPanelsIdle = 27,

  // Attack phase.
  kAttackStart = 28,
  kAttackBackground = 29,
  kAttackPanels = 30,
  kAttackCounters = 31,
  kAttackCutIn = 32,
  kAttackSpell = 33,
  kAttackStepWait = 34,
  kAttackCutOut = 35,
  kAttackNext = 36,
  kEnemyPanelsIn = 37,
  kEnemyPicture = 38,
  kEnemyShown = 39,

  // Resolution of the party's spells against the enemies.
  kResolveSpell = 40,
  kTrailPause = 41,
  kBarTrails = 42,
  kFramePause = 43,
  kBarFrames = 44,
  kResolveNext = 45,
  kEnemyPictureOut = 46,
  kAwaitEnemyOut = 47,
  kRecountGuards = 48,
  kAnimatedEnemyIn = 49,

  // Enemy phase.
  kEnemyPhaseStart = 53,
  kEnemyBackground = 54,
  kEnemySpellIn = 55,
  kEnemyEntrance = 56,
  kEnemyMovie = 57,
  kEnemyAttack = 58,
  kEnemyAttackPause = 59,
  kEnemyFadeBack = 60,
  kRestoreStruck = 63,

  // End of a turn.
  kKnockOut = 64,
  kPanelsOut = 65,
  kAwaitPanels = 66,
  kRegenerate = 67,
  kAwaitNumbers = 68,
  kTurnEnd = 69,

  // Full-screen entrance of an ultimate last spell, support and attack side.
  kSupportUltimateFade = 71,
  kSupportUltimateIn = 72,
  kSupportUltimateFadeBack = 73,
  kAttackUltimateFade = 76,
  kAttackUltimateIn = 77,
  kAttackUltimateFadeBack = 78,

  // Close of the fight: lost, then won.
  kLostFade = 81,
  kLostPause = 82,
  kAwaitLostPicture = 83,
  kBlackout = 84,
  kClosing = 85,
  kWonFade = 87,
  kWonPause = 88,
  kAfterWin = 89,

  // Where a closed fight rests: no action, so Run answers 0 only once.
  kClosed = 90,
};

}  // namespace battle
