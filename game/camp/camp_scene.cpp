#include "game/camp/camp_scene.h"

namespace camp {

CampScene::CampScene() = default;
CampScene::~CampScene() = default;

graphics::TiledTexture* CampScene::GetImage(int i) {
  if (i < 0 || i >= static_cast<int>(images_.size())) return nullptr;
  return &images_[static_cast<size_t>(i)];
}

int CampScene::Run(int frameMs, bool firstRun) {
  (void)frameMs;
  (void)firstRun;
  ++runs_;
  return result_;
}

}  // namespace camp
