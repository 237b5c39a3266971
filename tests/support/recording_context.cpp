/*
 * Implements the test context. Each request from a scene appends a text line to `calls`, and
 * RecreateScene builds scenes through the factory. The context installs itself as the current one
 * on construction and uninstalls itself on destruction only if it is still current.
 */
#include "tests/support/recording_context.h"

#include "game/story/adv_scene.h"

namespace testsupport {

std::string SlotName(core::SceneSlot slot) {
  switch (slot) {
// The slot's enumerator name minus its first character, so kCamp gives "Camp".
#define SLOT_NAME(Name, slot) \
  case core::SceneSlot::slot:       \
    return std::string(#slot).substr(1);
    CORE_SCENE_SLOTS(SLOT_NAME)
#undef SLOT_NAME
  }
  // Reached only for a value outside CORE_SCENE_SLOTS.
  return "?";
}

RecordingContext::RecordingContext(SceneFactory factory) : factory_(std::move(factory)) {
  // The transition draws from this context's generator, which is seeded with 1.
  transition_.SetRandomSource(&random_);
  core::SetContext(this);
}

RecordingContext::~RecordingContext() {
  // The scenes are destroyed while this context is still installed.
  for (auto& scene : scenes_) scene.reset();
  // A context installed later is left alone.
  if (core::FindContext() == this) core::SetContext(nullptr);
}

void RecordingContext::SetGameState(core::GameState state) {
  gameState_ = state;
  calls.push_back("SetGameState " + std::to_string(static_cast<int>(state)));
}

void RecordingContext::RecreateScene(core::SceneSlot slot) {
  calls.push_back("Recreate " + SlotName(slot));
  auto& scene = scenes_[static_cast<size_t>(slot)];
  // The old scene is destroyed before the factory runs. Without a factory the slot stays empty.
  scene.reset();
  if (factory_) scene = factory_(slot);
}

void RecordingContext::FreeScene(core::SceneSlot slot) {
  calls.push_back("Free " + SlotName(slot));
  scenes_[static_cast<size_t>(slot)].reset();
}

void RecordingContext::UpdateStoryBackground(int frameMs) {
  // The kAdv slot's scene is cast to AdvScene. An empty slot does nothing.
  if (auto* adv = static_cast<story::AdvScene*>(GetScene(core::SceneSlot::kAdv))) adv->UpdateBackgroundLayers(frameMs);
}

void RecordingContext::PutScene(core::SceneSlot slot, std::unique_ptr<gui::Scene> scene) {
  // Replaces any scene already there, destroying it, and adds nothing to `calls`.
  scenes_[static_cast<size_t>(slot)] = std::move(scene);
}

}  // namespace testsupport
