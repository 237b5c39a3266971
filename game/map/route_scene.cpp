#include "game/map/route_scene.h"

namespace map {

RouteScene::RouteScene() = default;
RouteScene::~RouteScene() = default;

int RouteScene::Run(int frameMs) {
  (void)frameMs;
  ++runs_;
  return result_;
}

}  // namespace map
