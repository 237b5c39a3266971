#pragma once
// The one object that owns the run: the six resource packs, the twelve scene
// slots, the game data, the input manager, the scenario player, the sound
// player, the screen transition, a few player settings and the game state.
// Main thread only.
#include <memory>

#include "engine/graphics/transition.h"
#include "engine/gui/animation_group.h"
#include "engine/gui/exit_confirm_dialog.h"
#include "app/button_routing.h"
#include "app/story_host_adapter.h"
#include "engine/platform/direct_input.h"
#include "engine/platform/resource_pack.h"
#include "engine/sound/sound_player.h"
#include "engine/util/string.h"
#include "game/battle/battle_scene.h"
#include "game/camp/book_scene.h"
#include "game/camp/camp_scene.h"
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

// Game states in use.
enum GameStates {
  kStateStory = 3,
  kStateStoryBacklog = 4,
  kStateSaveMenu = 6,
  kStateTitle = 9,
  kStateConfig = 12,
  kStateRoute = 13,
  kStateCamp = 14,
  kStateParty = 15,
  kStateEquip = 16,
  kStateMap = 17,
  kStateBattle = 18,
  kStateShop = 19,
  kStateBook = 20,
};

class Application {
public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The whole run: start-up, the main loop, shutdown. Returns the exit code:
  // the main loop's (0), or 1 when the window or its device could not be made.
  int Run();
  // Builds the story scene and opens the first screen (settings, or a
  // scenario in a developer start through "debug.ini").
  void StartGame();
  // Frees what the run built, scenes last, in a fixed order.
  void Shutdown();
  // Switches between window and full screen, busy meanwhile.
  void ToggleFullScreen();

  // Scene slots: Recreate deletes the slot's object (if any) and stores a new
  // one; Free deletes it and empties the slot; Get returns it or null.
  void RecreateExitConfirmDialog();
  void FreeExitConfirmDialog();
  gui::ExitConfirmDialog* GetExitConfirmDialog() { return exitDialog_.get(); }
  void RecreateBookScene();
  void FreeBookScene();
  camp::BookScene* GetBookScene() { return bookScene_.get(); }
  void RecreateShopScene();
  void FreeShopScene();
  map::ShopScene* GetShopScene() { return shopScene_.get(); }
  void RecreateBattleScene();
  void FreeBattleScene();
  battle::BattleScene* GetBattleScene() { return battleScene_.get(); }
  void RecreateEquipScene();
  void FreeEquipScene();
  party::EquipScene* GetEquipScene() { return equipScene_.get(); }
  void RecreatePartyScene();
  void FreePartyScene();
  party::PartyScene* GetPartyScene() { return partyScene_.get(); }
  void RecreateMapScene();
  void FreeMapScene();
  map::MapScene* GetMapScene() { return mapScene_.get(); }
  void RecreateCampScene();
  void FreeCampScene();
  camp::CampScene* GetCampScene() { return campScene_.get(); }
  void RecreateRouteScene();
  void FreeRouteScene();
  map::RouteScene* GetRouteScene() { return routeScene_.get(); }
  void RecreateTitleScene();
  void FreeTitleScene();
  frontend::TitleScene* GetTitleScene() { return titleScene_.get(); }
  void FreeConfigScene();  // the settings scene is made only by StartGame
  frontend::ConfigScene* GetConfigScene() { return configScene_.get(); }
  void RecreateAdvScene();
  void FreeAdvScene();
  story::AdvScene* GetAdvScene() { return advScene_.get(); }

  // Members.
  platform::PackSet& GetPacks() { return packs_; }
  platform::ResourcePack& GetTextPack() { return packs_.text; }
  platform::ImagePack& GetImagePack() { return packs_.img; }
  platform::ResourcePack& GetSePack() { return packs_.se; }
  platform::ResourcePack& GetVoicePack() { return packs_.voice; }
  platform::ResourcePack& GetBgmPack() { return packs_.bgm; }
  platform::ImagePack& GetMoviePack() { return packs_.movie; }
  graphics::Transition& GetTransition() { return transition_; }
  data::GameData& GetGameData() { return gameData_; }
  gui::AnimationTable& GetAnimationMap() { return animationMap_; }
  platform::DirectInput& GetDirectInput() { return input_; }
  story::ScenarioPlayer& GetScenarioPlayer() { return scenarioPlayer_; }
  sound::SoundPlayer& GetSoundPlayer() { return soundPlayer_; }

  // Values.
  int GetGameState() const { return gameState_; }
  void SetGameState(int state) { gameState_ = state; }  // stores only; activates nothing
  bool GetSkipMode() const { return skipMode_; }
  void SetSkipMode(bool on) { skipMode_ = on; }
  bool GetSkipUnread() const { return skipUnread_; }
  void SetSkipUnread(bool on) { skipUnread_ = on; }
  bool GetEffectCut() const { return effectCut_; }
  void SetEffectCut(bool on) { effectCut_ = on; }
  int GetLastSaveNo() const { return lastSaveNo_; }
  void SetLastSaveNo(int number) { lastSaveNo_ = number; }
  const utility::String& GetStartSheet() const { return startSheet_; }
  void SetStartSheet(const utility::String& name) { startSheet_ = name; }
  bool IsDebugStart() const { return debugStart_; }

private:
  platform::PackSet packs_;
  bool debugStart_ = false;
  graphics::Transition transition_;
  std::unique_ptr<gui::ExitConfirmDialog> exitDialog_;
  std::unique_ptr<camp::BookScene> bookScene_;
  std::unique_ptr<map::ShopScene> shopScene_;
  std::unique_ptr<battle::BattleScene> battleScene_;
  std::unique_ptr<party::EquipScene> equipScene_;
  std::unique_ptr<party::PartyScene> partyScene_;
  std::unique_ptr<map::MapScene> mapScene_;
  std::unique_ptr<camp::CampScene> campScene_;
  data::GameData gameData_;
  std::unique_ptr<map::RouteScene> routeScene_;
  std::unique_ptr<frontend::TitleScene> titleScene_;
  std::unique_ptr<frontend::ConfigScene> configScene_;
  std::unique_ptr<story::AdvScene> advScene_;
  gui::AnimationTable animationMap_;
  platform::DirectInput input_;
  ButtonRouting buttonRouting_;
  story::ScenarioPlayer scenarioPlayer_;
  sound::SoundPlayer soundPlayer_;
  ApplicationStoryHost storyHost_{*this};
  int lastSaveNo_ = -1;
  utility::String startSheet_;
  bool skipMode_ = false;
  bool skipUnread_ = false;
  bool effectCut_ = false;
  int gameState_ = 0;  // set to 3 by Run before anything reads it
};

// The application of the run (set by the program's entry); null outside a run.
Application* GetApplication();
void SetApplication(Application* application);

// The process command line (CP932); empty unless the program was given one.
utility::String& CommandLine();
// The window caption.
const utility::String& WindowTitle();

}  // namespace app
