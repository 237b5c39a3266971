#include "game/map/shop_scene.h"

namespace map {

ShopScene::ShopScene() = default;
ShopScene::~ShopScene() = default;

int ShopScene::Run(int frameMs, bool firstRun) {
  (void)frameMs;
  (void)firstRun;
  ++runs_;
  return result_;
}

}  // namespace map
