#include "game/camp/camp_scene.h"

namespace game {

CampScene::CampScene() = default;
CampScene::~CampScene() = default;

int CampScene::Run(int frameMs, bool firstRun) {
  (void)frameMs;
  (void)firstRun;
  ++runs_;
  return result_;
}

}  // namespace game
