#pragma once
// The one object that owns the run: the six resource packs, the twelve scene
// slots, the game data, the input manager, the scenario player, the sound
// player, the screen transition, a few player settings and the game state.
// Main thread only.
#include <array>
#include <memory>
#include <optional>

#include "engine/graphics/transition.h"
#include "engine/gui/animation_group.h"
#include "engine/gui/exit_confirm_dialog.h"
#include "app/button_routing.h"
#include "app/global_settings.h"
#include "app/story_host_adapter.h"
#include "engine/platform/direct_input.h"
#include "engine/platform/resource_pack.h"
#include "engine/sound/sound_player.h"
#include "engine/util/random.h"
#include "engine/util/string.h"
#include "game/battle/battle_scene.h"
#include "game/camp/book_scene.h"
#include "game/camp/camp_scene.h"
#include "game/core/game_context.h"
#include "game/data/game_data.h"
#include "game/frontend/config_scene.h"
#include "game/frontend/title_scene.h"
#include "game/map/map_scene.h"
#include "game/map/route_scene.h"
#include "game/map/shop_scene.h"
#include "game/party/equip_scene.h"
#include "game/party/party_scene.h"
#include "game/story/adv_scene.h"
#include "game/story/scenario_player.h"

namespace app {

class Application : public core::GameContext {
public:
  Application();
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The whole run: start-up, the main loop, shutdown. Returns the exit code:
  // the main loop's (0), or 1 when the window or its device could not be made.
  int Run();
  // Opens the story scene, loads the animation file and the tables, reads
  // (and removes) "debug.ini", then has the flow open the first screen:
  // the settings, or the file's scenario in a developer start.
  void StartGame();
  // The run's end begins (a termination request, the close question's or
  // the exit dialog's Yes, a fatal error's box): writes "global.dat" before
  // any step that can wait on the display, once per run; from here the run
  // watch bounds what is left of the end (run_watch.h).
  void BeginEnd();
  // Frees what the run built, scenes last, in a fixed order.
  void Shutdown();
  // Brings the display to the wanted mode (true: a window), busy meanwhile;
  // nothing when it is in that mode already.
  void ToggleFullScreen(bool windowed) override;
  // Forwards to the story scene, when there is one.
  void UpdateStoryBackground(int frameMs) override;

  // Scene slots (the classes come from the scene registry).
  gui::Scene* GetScene(core::SceneSlot slot) override;
  void RecreateScene(core::SceneSlot slot) override;
  void FreeScene(core::SceneSlot slot) override;

  // Services.
  platform::PackSet& GetPacks() override { return packs_; }
  graphics::Transition& GetTransition() override { return transition_; }
  data::GameData& GetGameData() override { return gameData_; }
  gui::AnimationTable& GetAnimationMap() override { return animationMap_; }
  platform::DirectInput& GetDirectInput() override { return input_; }
  story::ScenarioPlayer& GetScenarioPlayer() override { return scenarioPlayer_; }
  sound::SoundPlayer& GetSoundPlayer() override { return soundPlayer_; }
  core::SharedPictures& GetSharedPictures() override { return sharedPictures_; }
  graphics::ImageLoader* GetImageLoader(int index) override;
  utility::RandomGenerator& GetRandom() override { return random_; }
  int GetFrameTime() const override;

  // Values.
  core::GameState GetGameState() const override { return gameState_; }
  void SetGameState(core::GameState state) override { gameState_ = state; }

private:
  // Hands the run watch the settings file as it would be written now, when
  // the settings changed since it last got it: an end it takes writes it.
  // Each frame: settings that did not change cost no allocation.
  void KeepEndWrite();

  platform::PackSet packs_;
  utility::RandomGenerator random_;
  graphics::Transition transition_;
  data::GameData gameData_;
  gui::AnimationTable animationMap_;
  platform::DirectInput input_;
  ButtonRouting buttonRouting_;
  story::ScenarioPlayer scenarioPlayer_;
  sound::SoundPlayer soundPlayer_;
  ApplicationStoryHost storyHost_{*this};
  core::GameState gameState_ = core::GameState::kNone;  // set to 3 by Run before anything reads it
  core::SharedPictures sharedPictures_;
  std::optional<GlobalSettings> endWriteCopy_;  // what the run watch holds
  GlobalSettings gathered_;                     // this frame's, compared with it
  bool endBegun_ = false;
  // Last, so that the scenes go before the services and pictures they use.
  std::array<std::unique_ptr<gui::Scene>, core::kSceneSlotCount> scenes_;
};

// The application of the run (set by the program's entry; it is also the
// game context the scenes reach); null outside a run.
Application* GetApplication();
void SetApplication(Application* application);

// The process command line (CP932); empty unless the program was given one.
utility::String& CommandLine();
// The window caption.
const utility::String& WindowTitle();

}  // namespace app
