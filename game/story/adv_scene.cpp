#include "game/story/adv_scene.h"

namespace story {

AdvScene::AdvScene() = default;
AdvScene::~AdvScene() = default;

void AdvScene::Update(int /*frameMs*/) { ++updates_; }
void AdvScene::Draw(int /*frameMs*/) {}

}  // namespace story
