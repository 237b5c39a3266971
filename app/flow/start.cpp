// The way in and out: the story scene is there from the start; the first
// screen is the settings screen, or a developer start's scenario; at the end
// every scene goes, the story scene last.
#include "app/flow/camp_scenes.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "game/core/game_context.h"
#include "game/data/game_data.h"
#include "game/frontend/config_scene.h"
#include "game/frontend/save_file.h"
#include "game/story/adv_scene.h"
#include "game/story/scenario_player.h"

namespace app {
namespace {

// The autosave's game at the scenario's chapter and part, the battle scene
// ready for a battle line, and the sheet behind the entry wipe.
void StartDeveloperScenario(core::GameContext& context, story::AdvScene& adv, const DeveloperStart& start) {
  data::GameData& game = context.GetGameData();
  frontend::ReadSaveFile(game, frontend::kAutosaveFileName);
  // A name too short to hold the chapter and part keeps those of the autosave.
  if (auto position = ChapterAndPartFromScenarioName(start.scenario)) {
    game.SetChapter(position->chapterNumber - 1);
    game.SetPart(position->part);
  }
  game.SetRunBattleCount(0);
  game.SetBattleMode(0);
  MakeBattleScene(context);
  adv.SetEntryTransition(true);
  context.GetScenarioPlayer().Start(start.sheet);
}

}  // namespace

void MakeStoryScene(core::GameContext& context) {
  context.SetGameState(core::GameState::kStory);
  context.RecreateAdvScene();
}

story::AdvScene& OpenStoryScene(core::GameContext& context, story::StoryHost& host) {
  story::AdvScene& adv = *app::Get<story::AdvScene>(context);
  adv.SetupSprites();
  adv.SetStory(&context.GetScenarioPlayer(), &host);
  gui::MakeActive(adv);
  return adv;
}

void StartFirstScreen(core::GameContext& context, const std::optional<DeveloperStart>& developerStart) {
  if (developerStart) {
    StartDeveloperScenario(context, *app::Get<story::AdvScene>(context), *developerStart);
    return;
  }
  context.RecreateConfigScene();
  frontend::ConfigScene* config = app::Get<frontend::ConfigScene>(context);
  config->SetupSprites();
  gui::MakeActive(*config);
  context.SetGameState(core::GameState::kConfig);
}

void FreeAllScenes(core::GameContext& context) {
  context.FreeRouteScene();
  FreeCampScenes(context);  // and the pictures they share
  context.FreeBattleScene();
  context.FreeConfigScene();
  context.FreeAdvScene();
  *gui::GetActiveScene() = nullptr;
  *gui::GetActiveHandlers() = {};
  *gui::GetOverlayScene() = nullptr;
  *gui::GetOverlayHandlers() = {};
}

}  // namespace app
