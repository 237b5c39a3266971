#include "game/camp/camp_scene.h"

namespace camp {

CampScene::CampScene() = default;
CampScene::~CampScene() = default;

void CampScene::SetupSprites() {
  static const char* const kNames[] = {"cg101.png", "black.png", "data900.png", "data010.png", "data030.png", "data930.png"};
  for (size_t i = 0; i < images_.size(); ++i) images_[i].Load(kNames[i], false, true, false);
}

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
