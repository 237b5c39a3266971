#include "game/camp/camp_scene.h"

namespace camp {

CampScene::CampScene() = default;
CampScene::~CampScene() = default;

int CampScene::Run(int frameMs, bool firstRun) {
  (void)frameMs;
  (void)firstRun;
  ++runs_;
  return result_;
}

}  // namespace camp
