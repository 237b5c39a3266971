#include "game/party/party_scene.h"

namespace party {

PartyScene::PartyScene() = default;
PartyScene::~PartyScene() = default;

void PartyScene::SetupSprites() { images_[1].Load("data020.png", false, true, false); }

graphics::TiledTexture* PartyScene::GetImage(int i) {
  if (i < 0 || i >= static_cast<int>(images_.size())) return nullptr;
  return &images_[static_cast<size_t>(i)];
}

int PartyScene::Run(int frameMs, bool firstRun) {
  (void)frameMs;
  (void)firstRun;
  ++runs_;
  return result_;
}

}  // namespace party
