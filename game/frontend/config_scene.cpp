#include "game/frontend/config_scene.h"

namespace frontend {

ConfigScene::ConfigScene() = default;
ConfigScene::~ConfigScene() = default;

bool ConfigScene::Run() {
  ++runs_;
  return result_ != 0;
}

}  // namespace frontend
