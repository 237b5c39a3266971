#include "game/battle/battle_scene.h"

namespace battle {

BattleScene::BattleScene() : screen_(*this, nullptr) {}
BattleScene::~BattleScene() = default;

void BattleScene::SetupSprites(data::GameData& game, sound::SoundPlayer* sounds, RandomSource random) {
  screen_.SetSoundPlayer(sounds);
  screen_.Build();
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

}  // namespace battle
