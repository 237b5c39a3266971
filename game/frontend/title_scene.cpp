#include "game/frontend/title_scene.h"

namespace frontend {

TitleScene::TitleScene() = default;
TitleScene::~TitleScene() = default;

int TitleScene::Run(int frameMs, bool firstRun) {
  (void)frameMs;
  (void)firstRun;
  ++runs_;
  return result_;
}

}  // namespace frontend
