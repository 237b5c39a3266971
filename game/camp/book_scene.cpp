#include "game/camp/book_scene.h"

namespace camp {

BookScene::BookScene() = default;
BookScene::~BookScene() = default;

int BookScene::Run(int frameMs, bool firstRun) {
  (void)frameMs;
  (void)firstRun;
  ++runs_;
  return result_;
}

}  // namespace camp
