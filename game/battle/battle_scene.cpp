/*
 * Owns one battle's screen, stage, rules and flow, and wires them in a fixed order. SetupSprites
 * builds the screen, creates the rules and the flow over it, binds the screen to the rules' state,
 * and only then runs the free-battle set-up and the first reset. Run, OnButton and ResetBattle do
 * nothing until SetupSprites has created the rules and flow.
 */
#include "game/battle/battle_scene.h"

#include "engine/util/random.h"
#include "game/core/game_context.h"

namespace battle {

// screen_ starts without a sound player, which SetupSprites supplies later. stage_ is built over
// screen_, which is declared before it.
BattleScene::BattleScene() : screen_(*this, nullptr), stage_(*this, screen_) {}
BattleScene::~BattleScene() = default;

void BattleScene::SetupSprites() {
  core::GameContext& context = core::GetContext();
  utility::RandomGenerator& random = context.GetRandom();
  // The lambda captures the context's generator by reference, so that generator has to outlive the
  // rules and flow that hold this source.
  SetupSprites(context.GetGameData(), &context.GetSoundPlayer(), [&random] { return random.Next(); });
}

void BattleScene::SetupSprites(data::GameData& game, sound::SoundPlayer* sounds, RandomSource random) {
  screen_.SetSoundPlayer(sounds);
  screen_.Build();
  SetButtonDownHandler(gui::OwnHandler<&BattleScene::OnButton>);
  rules_ = std::make_unique<BattleRules>(game, screen_, random);
  flow_ = std::make_unique<BattleFlow>(game, *rules_, screen_, stage_, std::move(random));
  screen_.Bind(game, rules_->State());
  rules_->StartFreeBattle();
  rules_->State().nextNumber = 0;
  rules_->ResetBattle();
  screen_.StartBandScrolls();
}

void BattleScene::ResetBattle() {
  if (rules_) rules_->ResetBattle();
}

BattleResult BattleScene::Run(int frameMs) {
  if (!flow_) return BattleResult::kStay;
  return flow_->Run(frameMs);
}

void BattleScene::OnButton(const platform::ButtonEvent& event) {
  if (flow_) flow_->OnButton(event.command);
}

}  // namespace battle
