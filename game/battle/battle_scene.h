#pragma once
// The battle scene: its screen (sprites and pictures, battle_screen.h) and
// the rules of a fight, which write to the screen through BattleView. The
// state machine that runs a fight and the command input are not here yet:
// Run draws the screen and reports the result set with SetStandInResult (by
// default: the battle goes on), and the button handler takes no command.
#include <memory>

#include "engine/gui/scene.h"
#include "game/battle/battle_rules.h"
#include "game/battle/battle_screen.h"

namespace battle {

class BattleScene : public gui::Scene {
public:
  BattleScene();
  ~BattleScene() override;

  // SetupSprites below with the game data, sounds and random generator of the context.
  void SetupSprites();
  // Builds the screen over `game` (borrowed, outlives the scene): pictures,
  // sprites and copies, the corrections of a free battle, the first reset,
  // and the bands start scrolling. `sounds` may be null. Once per scene.
  void SetupSprites(data::GameData& game, sound::SoundPlayer* sounds, RandomSource random);
  // Prepares a new fight (after SetupSprites; nothing before).
  void ResetBattle();
  // Non-zero while the battle goes on, 0 once it is over.
  int Run(int frameMs);
  // The button-down handler.
  void OnButton(const platform::ButtonEvent& event);

  bool IsSetUp() const { return rules_ != nullptr; }
  BattleScreen& Screen() { return screen_; }
  BattleRules& Rules() { return *rules_; }

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }

private:
  BattleScreen screen_;
  std::unique_ptr<BattleRules> rules_;
  int result_ = 1;
  int runs_ = 0;
};

}  // namespace battle
