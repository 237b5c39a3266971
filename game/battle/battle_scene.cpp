#include "game/battle/battle_scene.h"

#include "engine/util/random.h"
#include "game/core/game_context.h"

namespace battle {

BattleScene::BattleScene() : screen_(*this, nullptr) {}
BattleScene::~BattleScene() = default;

void BattleScene::SetupSprites() {
  core::GameContext& context = core::GetContext();
  utility::RandomGenerator& random = context.GetRandom();
  SetupSprites(context.GetGameData(), &context.GetSoundPlayer(), [&random] { return random.Next(); });
}

void BattleScene::SetupSprites(data::GameData& game, sound::SoundPlayer* sounds, RandomSource random) {
  screen_.SetSoundPlayer(sounds);
  screen_.Build();
  SetButtonDownHandler(gui::OwnHandler<&BattleScene::OnButton>);
  rules_ = std::make_unique<BattleRules>(game, screen_, std::move(random));
  screen_.Bind(game, rules_->State());
  rules_->StartFreeBattle();
  rules_->State().nextNumber = 0;
  rules_->ResetBattle();
  screen_.StartBandScrolls();
}

void BattleScene::ResetBattle() {
  if (rules_) rules_->ResetBattle();
}

int BattleScene::Run(int frameMs) {
  ++runs_;
  if (rules_) {
    for (BattleSprite band : {BattleSprite::Attack0, BattleSprite::Attack1, BattleSprite::Attack00,
                              BattleSprite::Attack11}) {
      screen_.Get(band).GetMotion().GetAnimation().UpdateEffect(frameMs);
    }
    DrawWidgets();
  }
  return result_;
}

void BattleScene::OnButton(const platform::ButtonEvent& event) { (void)event; }

}  // namespace battle
