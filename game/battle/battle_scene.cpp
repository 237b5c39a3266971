#include "game/battle/battle_scene.h"

namespace battle {

BattleScene::BattleScene() = default;
BattleScene::~BattleScene() = default;

int BattleScene::Run(int frameMs) {
  (void)frameMs;
  ++runs_;
  return result_;
}

}  // namespace battle
