// The route select and the map in a whole headless run on the generated
// pictures: a new game goes from the title through the route select into the
// story on route 1; from the camp the map opens, refuses an incomplete party
// and hands a free battle over to the story scene.
#include <gtest/gtest.h>

#include <functional>

#include "app/application.h"
#include "app/state_handlers.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "game/camp/camp_scene.h"
#include "game/map/map_scene.h"
#include "game/map/route_scene.h"
#include "tests/app/app_test_data.h"
#include "tests/support/test_support.h"
#include "tools/dataset/config_pictures.h"
#include "tools/dataset/map_pictures.h"
#include "tools/dataset/title_pictures.h"

namespace app {
namespace {

using Step = std::function<bool(Application&)>;
std::vector<Step>* steps = nullptr;
size_t next = 0;
int frames = 0;

void Press(int command) {
  const platform::ButtonEvent event{0, platform::kNotSet, command, platform::kNotSet};
  gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetActiveScene(), event);
}

void Frame(int frameMs, void (*handler)(int)) {
  ++frames;
  if (next < steps->size() && (*steps)[next](*GetApplication())) ++next;
  if (next == steps->size() || frames > 4000) platform::PostCloseRequest();
  handler(frameMs);
}

void ConfigFrame(int ms) {
  GetApplication()->SetGameState(core::GameState::kTitle);
  GetApplication()->RecreateTitleScene();
  GetApplication()->GetTitleScene()->SetupSprites(0);
  GetApplication()->GetTitleScene()->Activate(gui::GetActiveScene(), gui::GetActiveHandlers());
  (void)ms;
}
void TitleFrame(int ms) { Frame(ms, UpdateTitleState); }
void RouteFrame(int ms) { Frame(ms, UpdateRouteState); }
void MapFrame(int ms) { Frame(ms, [](int frameMs) { GetApplication()->GetMapScene()->Run(frameMs); }); }
void IdleFrame(int ms) { Frame(ms, [](int) {}); }

bool GuideStill(gui::Sprite& operation) { return !operation.GetNormalLook().GetPlayer().IsPlaying(); }

Step PressOnRoute(map::RouteScene::Phase phase, int command) {
  return [phase, command](Application& app) {
    map::RouteScene* route = app.GetRouteScene();
    if (!route || route->GetState() != static_cast<int>(phase) || !GuideStill(route->GetOperation())) return false;
    Press(command);
    return true;
  };
}

Step PressOnMap(map::MapScene::Phase phase, int command) {
  return [phase, command](Application& app) {
    map::MapScene* map = app.GetMapScene();
    if (!map || map->GetState() != static_cast<int>(phase) || !GuideStill(map->GetOperation())) return false;
    Press(command);
    return true;
  };
}

class MapRun : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    ASSERT_TRUE(dataset::WriteTitlePictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteConfigPictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteMapPictures(dir.Path()));
    gui::ResetFrameState();
    platform::TakeCloseRequest();
    application = std::make_unique<Application>();
    SetApplication(application.get());
    table = GameStateHandlers();
    table[core::StateIndex(core::GameState::kConfig)] = ConfigFrame;
    table[core::StateIndex(core::GameState::kTitle)] = TitleFrame;
    table[core::StateIndex(core::GameState::kRoute)] = RouteFrame;
    table[core::StateIndex(core::GameState::kCamp)] = IdleFrame;
    table[core::StateIndex(core::GameState::kMap)] = MapFrame;
    table[core::StateIndex(core::GameState::kStory)] = IdleFrame;
    SetStateHandlers(&table);
    steps = &script;
    next = 0;
    frames = 0;
  }
  void TearDown() override {
    SetStateHandlers(nullptr);
    SetApplication(nullptr);
    application.reset();
    platform::SetClock(nullptr);
    steps = nullptr;
    testsupport::HeadlessTest::TearDown();
  }

  testsupport::TempDir dir;
  platform::ManualClock clock;
  std::unique_ptr<Application> application;
  StateHandlerTable table{};
  std::vector<Step> script;
};

TEST_F(MapRun, NewGameThroughTheRouteSelectThenAFreeBattleFromTheMap) {
  script = {
      [](Application& app) {
        frontend::TitleScene* title = app.GetTitleScene();
        if (!title || title->GetState() != static_cast<int>(frontend::TitleState::kChoosing) ||
            !GuideStill(*title->GetSprOperation())) {
          return false;
        }
        Press(platform::kCommandX);
        return true;
      },
      [](Application& app) {
        frontend::TitleScene* title = app.GetTitleScene();
        if (!title || title->GetState() != static_cast<int>(frontend::TitleState::kNewGameConfirm) ||
            !GuideStill(*title->GetSprOperation())) {
          return false;
        }
        Press(platform::kCommandX);
        return true;
      },
      PressOnRoute(map::RouteScene::Phase::kChoosing, platform::kCommandX),
      PressOnRoute(map::RouteScene::Phase::kConfirm, platform::kCommandX),
      // The route select hands over to the story on route 1.
      [](Application& app) {
        if (app.GetGameState() != core::GameState::kStory) return false;
        EXPECT_EQ(app.GetGameData().GetChapter(), 1);
        EXPECT_EQ(app.GetRouteScene(), nullptr);
        // The camp opens the map, as the camp menu will.
        app.GetGameData().SetPart(1);
        app.RecreateCampScene();
        app.GetCampScene()->SetupSprites();
        app.RecreateMapScene();
        app.GetMapScene()->SetupSprites();
        app.GetMapScene()->Activate(gui::GetActiveScene(), gui::GetActiveHandlers());
        app.SetGameState(core::GameState::kMap);
        app.GetMapScene()->SetState(map::MapScene::Phase::kOpening);
        return true;
      },
      PressOnMap(map::MapScene::Phase::kChoosing, platform::kCommandX),
      [](Application& app) {
        EXPECT_EQ(app.GetMapScene()->GetState(), static_cast<int>(map::MapScene::Phase::kRefused));
        for (int slot = 0; slot < 6; ++slot) {
          app.GetGameData().GetPartyMember(slot)->SetCharacter(slot + 1);
          for (int e = 0; e < 3; ++e) app.GetGameData().GetPartyMember(slot)->SetEquip(e, e);
        }
        return true;
      },
      PressOnMap(map::MapScene::Phase::kRefused, platform::kCommandZ),
      PressOnMap(map::MapScene::Phase::kChoosing, platform::kCommandRight),
      PressOnMap(map::MapScene::Phase::kChoosing, platform::kCommandX),
      PressOnMap(map::MapScene::Phase::kConfirm, platform::kCommandX),
      [](Application& app) {
        if (app.GetGameState() != core::GameState::kStory) return false;
        const int mode = app.GetGameData().GetBattleMode();
        EXPECT_GE(mode, 1);
        EXPECT_LE(mode, 4);
        EXPECT_EQ(app.GetGameData().GetBattleLocation(),
                  std::array<int, 4>{app.GetGameData().GetFreeSpot1(), app.GetGameData().GetFreeSpot2(),
                                     app.GetGameData().GetFreeSpot3(),
                                     app.GetGameData().GetFreeSpot4()}[static_cast<size_t>(mode - 1)]);
        return true;
      },
  };
  EXPECT_EQ(application->Run(), 0);
  testsupport::MessageBoxes().Take();  // the close question
  EXPECT_EQ(next, script.size()) << "stopped before step " << next;
}

}  // namespace
}  // namespace app
