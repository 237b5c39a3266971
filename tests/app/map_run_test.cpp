// The map in a whole headless run on the generated data set: the camp's
// cancel opens the map, a cancel there leads back to the camp with the
// free-battle offers kept, and on the second visit a free battle is taken.
// What the choice leaves for the next screen is checked here: the game
// state, the battle mode and the location in the game data.
#include <gtest/gtest.h>

#include <array>

#include "app/application.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "game/camp/camp_scene.h"
#include "game/map/map_scene.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/app/run_script.h"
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

using Phase = map::MapScene::Phase;

struct Script : RunScript {
  int taken = 0;  // frames on which the map reported a choice
  int mark = 0;   // a frame to wait from
  bool look = false;
};
Script* script = nullptr;

// The map's frame up to its choice, and the way back to the camp as the
// flow takes it; what follows a choice is not this run's business.
void MapFrame(int ms) {
  script->Frame(ms, [](int frameMs) {
    Application& app = *GetApplication();
    map::MapScene* scene = app::Get<map::MapScene>(app);
    const map::MapResult result = scene ? scene->Run(frameMs) : map::MapResult::kStay;
    if (result == map::MapResult::kToLocation) {
      ++script->taken;
      app.SetGameState(core::GameState::kStory);
    } else if (result == map::MapResult::kToCamp) {
      app::Get<camp::CampScene>(app)->SetState(camp::CampState::kMenu);
      gui::MakeActive(*app::Get<camp::CampScene>(app));
      app.SetGameState(core::GameState::kCamp);
    }
  });
  if (!script->look) return;
  script->look = false;
  SaveScreenshot("MAP_SCREENSHOT");
}

std::array<int, 4> Offers(const data::GameData& game) {
  return {game.GetFreeSpot1(), game.GetFreeSpot2(), game.GetFreeSpot3(), game.GetFreeSpot4()};
}

bool MapIn(Application& app, Phase phase) {
  map::MapScene* scene = app::Get<map::MapScene>(app);
  return app.GetGameState() == core::GameState::kMap && scene && scene->GetState() == static_cast<int>(phase) &&
         !scene->GetOperation().GetNormalLook().GetPlayer().IsPlaying() &&
         !scene->GetOperation().GetMotion().GetPlayer().IsPlaying();
}

RunStep InMap(Phase phase, int command) {
  return PressWhen([phase](Application& app) { return MapIn(app, phase); }, command);
}

bool IsFreeBattle(map::SpotKind kind) { return kind >= map::SpotKind::kEasy && kind <= map::SpotKind::kLunatic; }

class MapRun : public ScriptedRunTest<Script, &script> {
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
    table[core::StateIndex(core::GameState::kConfig)] = EnterCampFromSlot1;
    table[core::StateIndex(core::GameState::kCamp)] = [](int ms) { script->Frame(ms, UpdateCampState); };
    table[core::StateIndex(core::GameState::kMap)] = MapFrame;
    table[core::StateIndex(core::GameState::kStory)] = [](int ms) { script->Frame(ms, [](int) {}); };
    StartScript();
  }
};

TEST_F(MapRun, FromTheCampAFreeBattleIsChosen) {
  std::array<int, 4> offers{};
  map::SpotKind chosen = map::SpotKind::kMain;
  s.steps = {
      [&](Application& app) {
        if (!CampTakesKeys(app)) return false;
        offers = Offers(app.GetGameData());
        for (int row : offers) EXPECT_TRUE(row >= 0 && row < map::kMapLocationCount) << row;
        return true;
      },
      InCamp(platform::kCommandZ),  // cancel in the camp menu opens the map
      InMap(Phase::kChoosing, platform::kCommandZ),
      [&](Application& app) {
        if (!CampTakesKeys(app)) return false;
        EXPECT_EQ(Offers(app.GetGameData()), offers);  // no free battle fought: the same offers
        return true;
      },
      InCamp(platform::kCommandZ),
      // The cursor starts on the main scenario; it glides on to the next free battle.
      [&](Application& app) {
        if (!MapIn(app, Phase::kChoosing)) return false;
        map::MapScene& scene = *app::Get<map::MapScene>(app);
        EXPECT_EQ(scene.GetSpot(scene.GetSpotCursor()).kind, map::SpotKind::kMain);
        return true;
      },
      [&](Application& app) {
        if (!MapIn(app, Phase::kChoosing)) return false;
        map::MapScene& scene = *app::Get<map::MapScene>(app);
        chosen = scene.GetSpot(scene.GetSpotCursor()).kind;
        if (IsFreeBattle(chosen)) {
          script->mark = script->frames;
          return true;
        }
        PressButton(platform::kCommandRight);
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
