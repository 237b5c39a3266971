// The game played headless on the generated data set, driven only by key
// presses pushed into the input queue (and one click on the settings
// screen): from the settings through the title and the route select into the
// first story part.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/frame.h"
#include "app/window_proc.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/close_request.h"
#include "engine/platform/key_codes.h"
#include "engine/platform/sdl_input.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tools/dataset/battle_pictures.h"
#include "tools/dataset/camp_pictures.h"
#include "tools/dataset/config_pictures.h"
#include "tools/dataset/equip_pictures.h"
#include "tools/dataset/map_pictures.h"
#include "tools/dataset/party_pictures.h"
#include "tools/dataset/shop_pictures.h"
#include "tools/dataset/story_data.h"
#include "tools/dataset/system_pictures.h"
#include "tools/dataset/title_pictures.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

// One stretch of play: called before every frame's handler until it answers true.
struct Step {
  std::string name;
  std::function<bool(Application&)> run;
};
struct Play {
  std::vector<Step> steps;
  size_t next = 0;
  int frames = 0;
  int frameLimit = 6000;
  std::string Stopped() const { return next < steps.size() ? steps[next].name : "the end"; }
};
Play* play = nullptr;

// Every game state runs the script first, then the game's own handler.
void PlayFrame(int frameMs) {
  Application& app = *GetApplication();
  ++play->frames;
  if (play->next < play->steps.size() && play->steps[play->next].run(app)) ++play->next;
  if (play->next == play->steps.size() || play->frames > play->frameLimit) platform::PostCloseRequest();
  if (StateHandler handler = GameStateHandlers()[core::StateIndex(app.GetGameState())]) handler(frameMs);
}

void Tap(int key) {
  ASSERT_TRUE(platform::PushKeyEvent(key, true));
  ASSERT_TRUE(platform::PushKeyEvent(key, false));
}

// Taps `key` once `ready` holds.
Step TapWhen(std::string name, std::function<bool(Application&)> ready, int key) {
  return {std::move(name), [ready = std::move(ready), key](Application& app) {
            if (!ready(app)) return false;
            Tap(key);
            return true;
          }};
}

Step WaitFor(std::string name, std::function<bool(Application&)> done) { return {std::move(name), std::move(done)}; }

bool LookPlaying(gui::Sprite* sprite) { return sprite && sprite->GetNormalLook().GetPlayer().IsPlaying(); }

bool TitleReady(Application& app, frontend::TitleState state) {
  frontend::TitleScene* title = app.GetTitleScene();
  return app.GetGameState() == core::GameState::kTitle && title && *gui::GetActiveScene() == title &&
         title->GetState() == static_cast<int>(state) && !LookPlaying(title->GetSprOperation());
}

bool RouteReady(Application& app, map::RouteScene::Phase phase) {
  map::RouteScene* route = app.GetRouteScene();
  return route && route->GetState() == static_cast<int>(phase) && !LookPlaying(&route->GetOperation());
}

// The settings are confirmed with a click on their start button.
Step ConfirmSettings() {
  return {"settings", [](Application& app) {
            frontend::ConfigScene* config = app.GetConfigScene();
            if (!config || config->GetPhase() != frontend::ConfigScene::Phase::kWaiting) return false;
            WindowProc proc;
            for (auto kind : {platform::WindowEventKind::MouseMove, platform::WindowEventKind::LeftDown,
                              platform::WindowEventKind::LeftUp}) {
              proc.OnWindowEvent({kind, {300, 350}, 0});
            }
            return true;
          }};
}

// The data set as make_dataset writes it, with the text files loose.
void WritePlayDataSet(const testsupport::TempDir& dir) {
  WriteLooseDataSet(dir);
  const auto& path = dir.Path();
  for (auto writer : {dataset::WriteSystemPictures, dataset::WriteConfigPictures, dataset::WriteTitlePictures,
                      dataset::WriteMapPictures, dataset::WriteShopPictures, dataset::WriteCampPictures,
                      dataset::WriteEquipPictures, dataset::WriteBattlePictures, dataset::WritePartyPictures,
                      dataset::WriteStoryPictures, dataset::WriteFirstStorySheet}) {
    ASSERT_TRUE(writer(path));
  }
  // The only open route is the second: its opening plays the first part's sheet.
  dir.Write("text/02_00.csv", dataset::MakeFirstStorySheet());
  dir.Write("trial.dat", fixture::MakeSaveFile(dataset::MakeTrialSave()));
}

class PlayRun : public AppRunTest {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WritePlayDataSet(dir);
    StartApplication();
    table.fill(PlayFrame);
    SetStateHandlers(&table);
    play = &p;
  }
  void TearDown() override {
    AppRunTest::TearDown();
    play = nullptr;
  }
  Play p;
};

TEST_F(PlayRun, NewGameThroughTheRouteSelectIntoTheFirstStoryPart) {
  p.steps = {
      ConfirmSettings(),
      TapWhen("title", [](Application& app) { return TitleReady(app, frontend::TitleState::kChoosing); },
              platform::dik::kX),
      TapWhen("new game confirm",
              [](Application& app) { return TitleReady(app, frontend::TitleState::kNewGameConfirm); }, platform::dik::kX),
      TapWhen("route", [](Application& app) { return RouteReady(app, map::RouteScene::Phase::kChoosing); },
              platform::dik::kX),
      TapWhen("route confirm", [](Application& app) { return RouteReady(app, map::RouteScene::Phase::kConfirm); },
              platform::dik::kX),
      WaitFor("story",
              [](Application& app) {
                // The first page stops at its pause mark, shown by the active story scene.
                return app.GetGameState() == core::GameState::kStory && *gui::GetActiveScene() == app.GetAdvScene() &&
                       app.GetScenarioPlayer().GetLineState() == story::LineState::AtPause;
              }),
  };
  EXPECT_EQ(application->Run(), 0);
  testsupport::MessageBoxes().Take();  // the close question
  ASSERT_EQ(p.next, p.steps.size()) << "stopped at " << p.Stopped();
  const data::GameData& game = application->GetGameData();
  EXPECT_EQ(application->GetScenarioPlayer().GetStartedScenario().View(), "02_00.csv");
  EXPECT_EQ(game.GetChapter(), 1);
  EXPECT_EQ(game.GetPart(), 1);
  EXPECT_TRUE(dir.Exists("save/save00.dat"));
}

}  // namespace
}  // namespace app
