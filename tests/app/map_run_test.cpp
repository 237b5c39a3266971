// The map in a whole headless run on the generated data set: the camp's
// cancel opens the map, a cancel there leads back to the camp with the
// free-battle offers kept, and on the second visit a free battle is taken.
// What the choice leaves for the next screen is checked here: the game
// state, the battle mode and the location in the game data.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "app/application.h"
#include "app/camp_scenes.h"
#include "app/frame.h"
#include "app/state_handlers.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "game/camp/camp_scene.h"
#include "game/frontend/save_file.h"
#include "game/map/map_scene.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/app/run_screenshot.h"
#include "tests/support/test_support.h"
#include "tools/dataset/camp_pictures.h"
#include "tools/dataset/database_writer.h"
#include "tools/dataset/equip_pictures.h"
#include "tools/dataset/map_pictures.h"
#include "tools/dataset/party_pictures.h"
#include "tools/dataset/title_pictures.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

using camp::CampState;
using Phase = map::MapScene::Phase;

using Step = std::function<bool(Application&)>;
struct Script {
  std::vector<Step> steps;
  size_t next = 0;
  int frames = 0;
  int taken = 0;  // frames on which the map reported a choice
  int mark = 0;  // a frame to wait from
  bool look = false;
};
Script* script = nullptr;

void Press(int command) {
  const platform::ButtonEvent event{0, platform::kNotSet, command, platform::kNotSet};
  gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetActiveScene(), event);
}

void Frame(int frameMs, void (*handler)(int)) {
  ++script->frames;
  if (script->next < script->steps.size() && script->steps[script->next](*GetApplication())) ++script->next;
  if (script->next == script->steps.size() || script->frames > 3000) platform::PostCloseRequest();
  handler(frameMs);
}

// The settings are skipped: the first frame loads slot 1 and enters the camp as the title would.
void StartFrame(int) {
  Application& app = *GetApplication();
  ASSERT_TRUE(frontend::ReadSaveFile(app.GetGameData(), frontend::SaveSlotFileName(1)));
  app.SetGameState(core::GameState::kCamp);
  RebuildCampScenes(app);
  app.GetCampScene()->SetState(CampState::kStart);
  app.GetCampScene()->Activate(gui::GetActiveScene(), gui::GetActiveHandlers());
}

// The map's frame up to its choice; what follows a choice is not this run's business.
void MapFrame(int ms) {
  Frame(ms, [](int frameMs) {
    map::MapScene* scene = GetApplication()->GetMapScene();
    if (scene && scene->Run(frameMs) == 1) ++script->taken;
  });
  if (!script->look) return;
  script->look = false;
  SaveScreenshot("MAP_SCREENSHOT");
}

std::array<int, 4> Offers(const data::GameData& game) {
  return {game.GetFreeSpot1(), game.GetFreeSpot2(), game.GetFreeSpot3(), game.GetFreeSpot4()};
}

Step InCamp(int command) {
  return [command](Application& app) {
    camp::CampScene* camp = app.GetCampScene();
    if (app.GetGameState() != core::GameState::kCamp || !camp ||
        camp->GetState() != static_cast<int>(CampState::kChoosing) ||
        camp->GetOperationSprite()->GetNormalLook().GetPlayer().IsPlaying())
      return false;
    if (command) Press(command);
    return true;
  };
}

bool MapIn(Application& app, Phase phase) {
  map::MapScene* scene = app.GetMapScene();
  return app.GetGameState() == core::GameState::kMap && scene && scene->GetState() == static_cast<int>(phase) &&
         !scene->GetOperation().GetNormalLook().GetPlayer().IsPlaying() &&
         !scene->GetOperation().GetMotion().GetPlayer().IsPlaying();
}

Step InMap(Phase phase, int command) {
  return [phase, command](Application& app) {
    if (!MapIn(app, phase)) return false;
    Press(command);
    return true;
  };
}

bool IsFreeBattle(map::SpotKind kind) { return kind >= map::SpotKind::kEasy && kind <= map::SpotKind::kLunatic; }

class MapRun : public AppRunTest {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    for (auto write : {dataset::WriteTitlePictures, dataset::WriteCampPictures, dataset::WritePartyPictures,
                       dataset::WriteEquipPictures, dataset::WriteMapPictures}) {
      ASSERT_TRUE(write(dir.Path()));
    }
    fixture::SaveImage game = dataset::MakeTrialSave();
    game.part = 1;  // the first story part is over: its main event waits on the map
    dir.Write("save/save01.dat", fixture::MakeSaveFile(game));
    StartApplication();
    table[core::StateIndex(core::GameState::kConfig)] = StartFrame;
    table[core::StateIndex(core::GameState::kCamp)] = [](int ms) { Frame(ms, UpdateCampState); };
    table[core::StateIndex(core::GameState::kMap)] = MapFrame;
    table[core::StateIndex(core::GameState::kStory)] = [](int ms) { Frame(ms, [](int) {}); };
    SetStateHandlers(&table);
    script = &s;
  }
  void TearDown() override {
    AppRunTest::TearDown();
    script = nullptr;
  }

  Script s;
};

TEST_F(MapRun, FromTheCampAFreeBattleIsChosen) {
  std::array<int, 4> offers{};
  map::SpotKind chosen = map::SpotKind::kMain;
  s.steps = {
      [&](Application& app) {
        if (!InCamp(0)(app)) return false;
        offers = Offers(app.GetGameData());
        for (int row : offers) EXPECT_TRUE(row >= 0 && row < map::kMapLocationCount) << row;
        return true;
      },
      InCamp(platform::kCommandZ),  // cancel in the camp menu opens the map
      InMap(Phase::kChoosing, platform::kCommandZ),
      [&](Application& app) {
        if (!InCamp(0)(app)) return false;
        EXPECT_EQ(Offers(app.GetGameData()), offers);  // no free battle fought: the same offers
        return true;
      },
      InCamp(platform::kCommandZ),
      // The cursor starts on the main scenario; it glides on to the next free battle.
      [&](Application& app) {
        if (!MapIn(app, Phase::kChoosing)) return false;
        map::MapScene& scene = *app.GetMapScene();
        EXPECT_EQ(scene.GetSpot(scene.GetSpotCursor()).kind, map::SpotKind::kMain);
        return true;
      },
      [&](Application& app) {
        if (!MapIn(app, Phase::kChoosing)) return false;
        map::MapScene& scene = *app.GetMapScene();
        chosen = scene.GetSpot(scene.GetSpotCursor()).kind;
        if (IsFreeBattle(chosen)) {
          script->mark = script->frames;
          return true;
        }
        Press(platform::kCommandRight);
        return false;
      },
      [](Application&) { return script->frames > script->mark + 10 && (script->look = true); },  // the glide is over
      InMap(Phase::kChoosing, platform::kCommandX),
      InMap(Phase::kConfirm, platform::kCommandX),
      [&](Application& app) {
        if (script->taken == 0) return false;
        const data::GameData& game = app.GetGameData();
        EXPECT_EQ(app.GetGameState(), core::GameState::kStory);
        EXPECT_EQ(game.GetBattleMode(), static_cast<int>(chosen));
        EXPECT_EQ(game.GetBattleLocation(), offers.at(static_cast<size_t>(chosen) - 1));
        EXPECT_EQ(game.GetRunBattleCount(), 0);
        return true;
      },
  };
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(testsupport::MessageBoxes().Take().size(), 1u);  // the close question only
  EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next;
  EXPECT_EQ(s.taken, 1);
}

}  // namespace
}  // namespace app
