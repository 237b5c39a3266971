// The way into a game: the settings screen hands over to the title; the
// title to the route select (a new game) or to the camp (a loaded game); the
// in-game save/load screens back to the camp; the route select to the story.
#include "app/flow/camp_scenes.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "game/camp/camp_scene.h"
#include "game/camp/camp_state.h"
#include "game/core/game_context.h"
#include "game/data/builtin_tables.h"
#include "game/data/game_data.h"
#include "game/frontend/config_scene.h"
#include "game/frontend/save_file.h"
#include "game/frontend/title_scene.h"
#include "game/map/map_scene.h"
#include "game/map/route_scene.h"
#include "game/story/adv_scene.h"
#include "game/story/scenario_player.h"

namespace app {
namespace {

// A new game (or a load at part 0): the route select, made and activated.
void TitleToRouteSelect(core::GameContext& context) {
  context.SetGameState(core::GameState::kRoute);
  context.RecreateRouteScene();
  if (map::RouteScene* route = app::Get<map::RouteScene>(context)) {
    route->SetupSprites();
    gui::MakeActive(*route);
  }
}

// The in-game screens have closed: the camp takes over in `subState`.
void TitleToCamp(core::GameContext& context, camp::CampState subState) {
  if (camp::CampScene* camp = app::Get<camp::CampScene>(context)) {
    camp->SetState(subState);
    gui::MakeActive(*camp);
  }
  context.SetGameState(core::GameState::kCamp);
}

// The route select has stored the chapter: the story scene becomes active;
// the party of the route's opening, the autosave, then its first sheet.
void StartNewGame(core::GameContext& context, int route) {
  context.SetGameState(core::GameState::kStory);
  if (story::AdvScene* adv = app::Get<story::AdvScene>(context)) gui::MakeActive(*adv);
  context.FreeRouteScene();
  data::GameData& game = context.GetGameData();
  game.ClearNewFlags();
  game.ApplyStoryParty();
  game.SetStoryPartyApplied(true);
  game.SetPart(1);
  // The map draws the first free-battle offers so that the autosave holds them.
  context.RecreateMapScene();
  app::Get<map::MapScene>(context)->SetupSprites();
  frontend::WriteSaveFile(game, frontend::kAutosaveFileName);
  context.FreeMapScene();
  context.GetSharedPictures().Release();
  game.SetBattleMode(0);
  game.SetRunBattleCount(0);
  if (story::AdvScene* adv = app::Get<story::AdvScene>(context)) adv->SetEntryTransition(true);
  MakeBattleScene(context);
  // Route r opens with the chapter's first sheet; no other value starts one.
  if (route < 0 || route >= static_cast<int>(data::ScenarioFileTable.size())) return;
  const utility::String& sheet = data::ScenarioFileTable[static_cast<size_t>(route)][0];
  if (!sheet.IsEmpty()) context.GetScenarioPlayer().Start(sheet);
}

}  // namespace

void UpdateTitleState(int frameMs) {
  core::GameContext* context = core::FindContext();
  frontend::TitleScene* title = context ? app::Get<frontend::TitleScene>(*context) : nullptr;
  if (!title) return;
  switch (title->Run(frameMs, false)) {
    case frontend::TitleResult::kStay:
      break;
    case frontend::TitleResult::kToRoute:
      TitleToRouteSelect(*context);
      context->FreeTitleScene();
      break;
    case frontend::TitleResult::kLoaded:  // the camp gets no first run here
      context->SetGameState(core::GameState::kCamp);
      // Also frees this title scene and makes it again for the in-game screens.
      RebuildCampScenes(*context, camp::CampState::kStart);
      break;
    case frontend::TitleResult::kToCampMenu:
      TitleToCamp(*context, camp::CampState::kMenu);
      break;
    case frontend::TitleResult::kToCampAfterSaveOrLoad:
      TitleToCamp(*context, camp::CampState::kAfterSaveOrLoad);
      break;
  }
}

void UpdateConfigState(int /*frameMs*/) {
  core::GameContext* context = core::FindContext();
  frontend::ConfigScene* config = context ? app::Get<frontend::ConfigScene>(*context) : nullptr;
  if (!config || config->Run() != frontend::ConfigResult::kDone) return;
  context->FreeConfigScene();
  context->SetGameState(core::GameState::kTitle);
  context->RecreateTitleScene();
  frontend::TitleScene* title = app::Get<frontend::TitleScene>(*context);
  title->SetupSprites(frontend::TitleMode::kTitle);
  gui::MakeActive(*title);
  title->Run(0, true);
}

void UpdateRouteState(int frameMs) {
  core::GameContext* context = core::FindContext();
  map::RouteScene* route = context ? app::Get<map::RouteScene>(*context) : nullptr;
  if (!route || route->Run(frameMs) != map::RouteResult::kChosen) return;
  StartNewGame(*context, context->GetGameData().GetChapter());
}

}  // namespace app
