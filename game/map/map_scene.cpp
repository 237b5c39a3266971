#include "game/map/map_scene.h"

namespace map {

MapScene::MapScene() = default;
MapScene::~MapScene() = default;

int MapScene::Run(int frameMs) {
  (void)frameMs;
  ++runs_;
  return result_;
}

}  // namespace map
