#include "game/map/route_scene.h"

namespace game {

RouteScene::RouteScene() = default;
RouteScene::~RouteScene() = default;

int RouteScene::Run(int frameMs) {
  (void)frameMs;
  ++runs_;
  return result_;
}

}  // namespace game
