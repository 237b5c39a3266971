#include "game/party/equip_scene.h"

namespace party {

EquipScene::EquipScene() = default;
EquipScene::~EquipScene() = default;

int EquipScene::Run(int frameMs, bool firstRun) {
  (void)frameMs;
  (void)firstRun;
  ++runs_;
  return result_;
}

}  // namespace party
