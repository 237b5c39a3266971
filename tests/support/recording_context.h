#pragma once
// A game context for tests: it records what scenes ask of the application
// (game state, slot recreations and frees, battle entry, screen-mode switch)
// as lines of text and hands out real services that nothing has started (no
// device, no sound thread, no packs opened). It installs itself while it lives.
//
// Recreate makes the slot's scene with `factory` when one is set (for
// example app::MakeScene for the game's real classes), else it only records
// and the slot stays empty.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/transition.h"
#include "engine/gui/scene.h"
#include "engine/platform/direct_input.h"
#include "engine/sound/sound_player.h"
#include "engine/util/random.h"
#include "game/core/game_context.h"
#include "game/data/game_data.h"
#include "game/story/scenario_player.h"

namespace testsupport {

class RecordingContext : public core::GameContext {
public:
  using SceneFactory = std::function<std::unique_ptr<gui::Scene>(core::SceneSlot)>;

  explicit RecordingContext(SceneFactory factory = nullptr);
  ~RecordingContext() override;
  RecordingContext(const RecordingContext&) = delete;
  RecordingContext& operator=(const RecordingContext&) = delete;

  // "SetGameState 14", "Recreate Camp", "Free Battle", "ToggleFullScreen 0"
  // (the wanted mode: 1 window), in call order.
  std::vector<std::string> calls;
  // The value GetFrameTime reports.
  int frameTime = 0;

  core::GameState GetGameState() const override { return gameState_; }
  void SetGameState(core::GameState state) override;
  gui::Scene* GetScene(core::SceneSlot slot) override { return scenes_[static_cast<size_t>(slot)].get(); }
  void RecreateScene(core::SceneSlot slot) override;
  void FreeScene(core::SceneSlot slot) override;
  // Puts a scene made by the test into a slot (not recorded).
  void PutScene(core::SceneSlot slot, std::unique_ptr<gui::Scene> scene);
  using core::GameContext::SetDebugStart;

  data::GameData& GetGameData() override { return gameData_; }
  sound::SoundPlayer& GetSoundPlayer() override { return soundPlayer_; }
  platform::DirectInput& GetDirectInput() override { return input_; }
  graphics::Transition& GetTransition() override { return transition_; }
  gui::AnimationTable& GetAnimationMap() override { return animationMap_; }
  story::ScenarioPlayer& GetScenarioPlayer() override { return scenarioPlayer_; }
  platform::PackSet& GetPacks() override { return packs_; }
  core::SharedPictures& GetSharedPictures() override { return sharedPictures_; }
  graphics::ImageLoader* GetImageLoader(int) override { return nullptr; }
  utility::RandomGenerator& GetRandom() override { return random_; }
  int GetFrameTime() const override { return frameTime; }

  void ToggleFullScreen(bool windowed) override {
    calls.push_back(windowed ? "ToggleFullScreen 1" : "ToggleFullScreen 0");
  }
  // Forwards to the story scene in its slot, as the application does (not recorded).
  void UpdateStoryBackground(int frameMs) override;

private:
  SceneFactory factory_;
  core::GameState gameState_ = core::GameState::kNone;
  data::GameData gameData_;
  sound::SoundPlayer soundPlayer_;
  platform::DirectInput input_;
  utility::RandomGenerator random_{1};
  graphics::Transition transition_;
  gui::AnimationTable animationMap_;
  story::ScenarioPlayer scenarioPlayer_;
  platform::PackSet packs_;
  core::SharedPictures sharedPictures_;
  std::array<std::unique_ptr<gui::Scene>, core::kSceneSlotCount> scenes_;
};

// The slot's short name in the recorded lines ("Camp", "ExitConfirmDialog").
std::string SlotName(core::SceneSlot slot);

}  // namespace testsupport
