#pragma once
// The battle scene: its screen (sprites and pictures, battle_screen.h) and
// the rules of a fight, which write to the screen through BattleView, and the
// state machine that runs a fight over both (battle_flow.h).
#include <memory>

#include "engine/gui/scene.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_rules.h"
#include "game/battle/battle_screen.h"
#include "game/battle/screen_stage.h"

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
  // kStay while the battle goes on (and before SetupSprites), kOver once it is over.
  BattleResult Run(int frameMs);
  // The button-down handler.
  void OnButton(const platform::ButtonEvent& event);

  bool IsSetUp() const { return rules_ != nullptr; }
  BattleScreen& Screen() { return screen_; }
  BattleRules& Rules() { return *rules_; }

  BattleFlow& Flow() { return *flow_; }

private:
  BattleScreen screen_;
  ScreenStage stage_;
  std::unique_ptr<BattleRules> rules_;
  std::unique_ptr<BattleFlow> flow_;
};

}  // namespace battle
