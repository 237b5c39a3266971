// The map and the battle: a location chosen on the map leads into its story
// or straight into a free battle, the way back leads to the camp menu; a
// finished battle leads back into the story behind its battle line or, after
// a free battle, to the camp.
#include "app/flow/free_battle.h"

#include <algorithm>

#include "app/flow/camp_scenes.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/graphics/transition.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/log.h"
#include "engine/platform/saturate.h"
#include "engine/sound/sound_player.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_scene.h"
#include "game/camp/camp_scene.h"
#include "game/camp/camp_state.h"
#include "game/core/game_context.h"
#include "game/data/builtin_tables.h"
#include "game/frontend/save_file.h"
#include "game/map/map_scene.h"
#include "game/story/adv_scene.h"
#include "game/story/scenario_player.h"

namespace app {
namespace {

constexpr int kFreeBattleHours = 4;

// The scenario sheet of (chapter, part); null outside the table.
const utility::String* ScenarioFile(int chapter, int part) {
  if (chapter < 0 || chapter >= static_cast<int>(data::ScenarioFileTable.size())) return nullptr;
  const auto& row = data::ScenarioFileTable[static_cast<size_t>(chapter)];
  if (part < 0 || part >= static_cast<int>(row.size())) return nullptr;
  return &row[static_cast<size_t>(part)];
}

void StartStory(core::GameContext& app, const utility::String& sheet) {
  if (story::AdvScene* adv = app::Get<story::AdvScene>(app)) adv->SetEntryTransition(true);
  app.GetScenarioPlayer().Start(sheet);
}

void StartFreeBattle(core::GameContext& app) {
  data::GameData& game = app.GetGameData();
  if (const auto line = FreeBattleBackgroundLine(game.GetBattleLocation(), game.GetHours())) {
    app.GetScenarioPlayer().ApplyLineLayers(*line);
  }
  app.SetGameState(core::GameState::kBattle);
  gui::MakeActive(MakeBattleScene(app));

  const BattleMusic music = FreeBattleMusic(game.GetChapter());
  sound::SoundPlayer& sound = app.GetSoundPlayer();
  sound.SetStreamFadeInStep(0, 0);
  if (music.loopEnd > 0) {
    sound.SetStreamLoopStart(0, music.loopStart);
    sound.SetStreamLoopEnd(0, music.loopEnd);
  }
  sound.LoadStream(0, music.name);
  sound.PlayStream(0, true);

  graphics::Transition& wipe = app.GetTransition();
  wipe.Fill(0);
  wipe.LoadMask("tr29.png");
  wipe.SetSoftness(64.0f);
  wipe.Start(false, 1500);
}

// After a free battle: the time it took, the items it used up, and the camp.
void ReturnToCamp(core::GameContext& app) {
  data::GameData& game = app.GetGameData();
  CountFreeBattle(game);
  app.FreeBattleScene();
  if (story::AdvScene* adv = app::Get<story::AdvScene>(app)) {
    for (int i = 0; i < story::ScenarioLine::kLayers; ++i)
      if (gui::ImageSprite* layer = adv->GetLayer(i)) layer->GetPicture()->Release();
  }

  app.SetGameState(core::GameState::kCamp);
  RebuildCampScenes(app);  // sets the camp up and activates it
  camp::CampScene* camp = app::Get<camp::CampScene>(app);
  frontend::WriteSaveFile(game, frontend::kAutosaveFileName);
  camp->Run(0, true);
}

}  // namespace

std::optional<story::ScenarioLine> FreeBattleBackgroundLine(int location, int hours) {
  if (location < 0 || location >= static_cast<int>(data::LocationTable.size())) return std::nullopt;
  const auto index = static_cast<size_t>(location);
  const data::LocationRow& maps = hours < 48 ? data::LocationTable[index] : data::LateLocationTable[index];
  utility::CsvRow row(story::ScenarioLine::kCells);
  auto cell = [&row](int c) -> utility::String& { return row[static_cast<size_t>(story::ScenarioLine::ColumnOfCell(c))]; };
  cell(9) = SJ("背景スクロール");
  cell(10) = data::LocationTable[index][1];
  cell(10) += "3";
  for (int i = 0; i < story::ScenarioLine::kBackgroundLayers; ++i) cell(11 + i) = maps[static_cast<size_t>(2 + i)];
  return story::ScenarioLine(row);
}

BattleMusic FreeBattleMusic(int chapter) {
  if (chapter == 1) return {"bgm_104.ogg", 0.72, 163.23};
  return {"bgm_105.ogg", 0, 0};
}

void CountFreeBattle(data::GameData& game) {
  game.SetFreeBattles(platform::SaturatingAdd(game.GetFreeBattles(), 1));
  game.UpdateCorrection(false, utility::String());
  game.PassHours(kFreeBattleHours);
}

namespace {

// The map's way back has faded out: the camp menu comes in again.
void MapToCamp(core::GameContext& context) {
  if (camp::CampScene* camp = app::Get<camp::CampScene>(context)) {
    camp->SetState(camp::CampState::kMenu);
    gui::MakeActive(*camp);
  }
  context.SetGameState(core::GameState::kCamp);
}

// The fight has closed: a free battle goes back to the camp; a battle of the
// story lets the scenario go on behind its battle line in this frame, and the
// battle scene stays for the next one.
void BattleOver(core::GameContext& context) {
  context.SetSkipMode(false);
  data::GameData& game = context.GetGameData();
  if (game.GetBattleMode() != 0) {
    ReturnToCamp(context);
    return;
  }
  game.SetRunBattleCount(game.GetRunBattleCount() + 1);
  game.UpdateCorrection(false, utility::String());
  if (story::AdvScene* adv = app::Get<story::AdvScene>(context)) gui::MakeActive(*adv);
  context.SetGameState(core::GameState::kStory);
  context.GetScenarioPlayer().RunUntilBlocked();
}

}  // namespace

battle::BattleScene& MakeBattleScene(core::GameContext& context) {
  context.RecreateBattleScene();
  battle::BattleScene& battle = *app::Get<battle::BattleScene>(context);
  battle.SetupSprites();
  return battle;
}

bool EnterBattle(core::GameContext& context) {
  battle::BattleScene* battle = app::Get<battle::BattleScene>(context);
  if (battle == nullptr) {
    // Entering state 18 without a scene would stop the story for good.
    platform::WriteLog(SJ("戦闘シーンがないため、戦闘を開始しませんでした。").View());
    return false;
  }
  context.SetGameState(core::GameState::kBattle);
  context.SetSkipMode(false);
  battle->ResetBattle();
  gui::MakeActive(*battle);
  return true;
}

data::BattleStart StartLocationBattle(core::GameContext& context, const utility::String& locationNumber) {
  data::GameData& game = context.GetGameData();
  const int previousLocation = game.GetBattleLocation();
  if (!game.PrepareLocationBattle(locationNumber)) return data::BattleStart::kUnknownLocation;
  if (!EnterBattle(context)) {
    game.SetBattleLocation(previousLocation);
    return data::BattleStart::kNoBattleScene;
  }
  game.CountLocationBattle();
  return data::BattleStart::kStarted;
}

void UpdateMapState(int frameMs) {
  core::GameContext* app = core::FindContext();
  map::MapScene* map = app ? app::Get<map::MapScene>(*app) : nullptr;
  if (!map) return;
  const map::MapResult result = map->Run(frameMs);
  if (result == map::MapResult::kToCamp) MapToCamp(*app);
  if (result != map::MapResult::kToLocation) return;
  // The story scene takes over at once; what it shows follows from the spot's kind.
  app->SetGameState(core::GameState::kStory);
  if (story::AdvScene* adv = app::Get<story::AdvScene>(*app)) gui::MakeActive(*adv);
  FreeCampScenes(*app);
  data::GameData& game = app->GetGameData();
  const int mode = game.GetBattleMode();
  game.ClearNewFlags();
  const int chapter = game.GetChapter();
  const int part = game.GetPart();
  if (mode == 0) {
    MakeBattleScene(*app);
    if (const utility::String* sheet = ScenarioFile(chapter, part)) StartStory(*app, *sheet);
  } else if (mode == 5) {
    // The side story of the shop spot: the sheet of the part before, "+" before ".csv".
    const utility::String* sheet = ScenarioFile(chapter, part - 1);
    if (sheet == nullptr || sheet->View().size() < 4) return;
    utility::String side = sheet->Substr(0, sheet->GetLength() - 4);
    side += "+.csv";
    // Its sheet may hold a battle line too: the scene is ready as for the main story.
    MakeBattleScene(*app);
    StartStory(*app, side);
  } else if (mode >= 1 && mode <= 4) {
    StartFreeBattle(*app);
  }
}

void UpdateBattleState(int frameMs) {
  core::GameContext* app = core::FindContext();
  battle::BattleScene* battle = app ? app::Get<battle::BattleScene>(*app) : nullptr;
  if (!battle) return;
  switch (battle->Run(frameMs)) {
    case battle::BattleResult::kStay:
      break;
    case battle::BattleResult::kOver:
      BattleOver(*app);
      break;
  }
}

}  // namespace app
