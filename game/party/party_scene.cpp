#include "game/party/party_scene.h"

namespace party {

PartyScene::PartyScene() = default;
PartyScene::~PartyScene() = default;

int PartyScene::Run(int frameMs, bool firstRun) {
  (void)frameMs;
  (void)firstRun;
  ++runs_;
  return result_;
}

}  // namespace party
