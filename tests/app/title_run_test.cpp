// The title and save/load screens in a whole headless run on the generated
// pictures: the settings hand over to the title, whose opening draws the
// background alone; a new game, a save into a slot and a load from it are
// driven by button events as the input manager delivers them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/application.h"
#include "app/frame.h"
#include "app/state_handlers.h"
#include "app/window_proc.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/support/test_support.h"
#include "tools/dataset/config_pictures.h"
#include "tools/dataset/database_writer.h"
#include "tools/dataset/title_pictures.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

using frontend::TitleScene;
using frontend::TitleState;

// One step of the run: called every frame before the state's handler until it answers true.
using Step = std::function<bool(Application&)>;
struct Script {
  std::vector<Step> steps;
  size_t next = 0;
  int frames = 0;
  int titleFrames = 0;  // frames of the title state
  bool titleDrawnAlone = false;  // the opening frame showed the background without the guide strip
};
Script* script = nullptr;

void Press(int command) {
  const platform::ButtonEvent event{0, platform::kNotSet, command, platform::kNotSet};
  gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetActiveScene(), event);
}

uint32_t Pixel(int x, int y) {
  const std::vector<uint32_t> screen = platform::GetD3DDevice()->ReadBackBuffer();
  return screen.at(static_cast<size_t>(y) * 640 + static_cast<size_t>(x));
}

TitleState State(Application& app) { return static_cast<TitleState>(app.GetTitleScene()->GetState()); }

// Waits for the slot list, then presses once the guide's fade is over.
Step PressWhenChoosing(TitleState state, int command) {
  return [state, command](Application& app) {
    TitleScene* title = app.GetTitleScene();
    if (!title || State(app) != state || title->GetSprOperation()->GetNormalLook().GetPlayer().IsPlaying()) return false;
    Press(command);
    return true;
  };
}

void Frame(int frameMs, void (*handler)(int)) {
  ++script->frames;
  if (script->next < script->steps.size() && script->steps[script->next](*GetApplication())) ++script->next;
  if (script->next == script->steps.size() || script->frames > 3000) platform::PostCloseRequest();
  handler(frameMs);
}

void ConfigFrame(int ms) {
  // The settings are confirmed at once: a click on the start button.
  frontend::ConfigScene* config = GetApplication()->GetConfigScene();
  if (config && config->GetPhase() == frontend::ConfigScene::Phase::kWaiting) {
    WindowProc proc;
    for (platform::WindowEventKind kind : {platform::WindowEventKind::MouseMove, platform::WindowEventKind::LeftDown,
                                           platform::WindowEventKind::LeftUp}) {
      proc.OnWindowEvent({kind, {300, 350}, 0});
    }
  }
  Frame(ms, UpdateConfigState);
}
void TitleFrame(int ms) {
  ++script->titleFrames;
  Frame(ms, UpdateTitleState);
  Application& app = *GetApplication();
  // Drawn by the run: the opening shows the background, nothing over the guide strip's place.
  if (app.GetTitleScene() && State(app) == TitleState::kTitleOpening && script->titleFrames < 5) {
    script->titleDrawnAlone = Pixel(300, 465) == Pixel(639, 465) && Pixel(300, 465) != 0xFF000000u;
  }
}
void RouteFrame(int ms) { Frame(ms, UpdateRouteState); }
void CampFrame(int ms) { Frame(ms, [](int) {}); }

class TitleRun : public AppRunTest {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    ASSERT_TRUE(dataset::WriteTitlePictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteConfigPictures(dir.Path()));
    dir.Write("trial.dat", fixture::MakeSaveFile(dataset::MakeTrialSave()));
    fixture::SaveImage damaged;
    damaged.version = 3;
    dir.Write("save/save02.dat", fixture::MakeSaveFile(damaged));
    StartApplication();
    table[core::StateIndex(core::GameState::kConfig)] = ConfigFrame;
    table[core::StateIndex(core::GameState::kTitle)] = TitleFrame;
    table[core::StateIndex(core::GameState::kSaveMenu)] = TitleFrame;
    table[core::StateIndex(core::GameState::kRoute)] = RouteFrame;
    table[core::StateIndex(core::GameState::kCamp)] = CampFrame;
    SetStateHandlers(&table);
    script = &s;
  }
  void TearDown() override {
    AppRunTest::TearDown();
    script = nullptr;
  }

  Script s;
};

// The camp menu's side of the save and load screens, as the camp will do it.
Step OpenFromCamp(int mode) {
  return [mode](Application& app) {
    if (app.GetGameState() != core::GameState::kCamp && app.GetGameState() != core::GameState::kRoute) return false;
    if (!app.GetCampScene()) {
      app.RecreateCampScene();
      app.GetCampScene()->SetupSprites();
      app.RecreateTitleScene();
      app.GetTitleScene()->SetupSprites(1);
    }
    TitleScene& title = *app.GetTitleScene();
    if (mode == frontend::kSaveMode) {
      title.Activate(gui::GetActiveScene(), gui::GetActiveHandlers());
      app.SetGameState(core::GameState::kSaveMenu);
      title.OpenSaveMenu(mode);
    } else {
      EXPECT_TRUE(title.OpenSaveMenu(mode));
      title.Activate(gui::GetActiveScene(), gui::GetActiveHandlers());
      app.SetGameState(core::GameState::kTitle);
    }
    return true;
  };
}

TEST_F(TitleRun, NewGameSaveAndLoadThroughTheMenu) {
  s.steps = {
      // The title: no readable slot (slot 2 is damaged), so the new-game entry is chosen.
      [](Application& app) {
        if (!app.GetTitleScene() || State(app) != TitleState::kChoosing) return false;
        EXPECT_EQ(app.GetTitleScene()->GetSlot(), frontend::kNewGameEntry);
        EXPECT_FALSE(app.GetTitleScene()->GetSlotPanel(2)->IsEnabled());
        return true;
      },
      PressWhenChoosing(TitleState::kChoosing, platform::kCommandX),
      PressWhenChoosing(TitleState::kNewGameConfirm, platform::kCommandX),
      // The fade to black hands over to the route select; the camp opens the save screen.
      OpenFromCamp(frontend::kSaveMode),
      PressWhenChoosing(TitleState::kChoosing, platform::kCommandDown),  // slot 2: empty plate
      [](Application& app) {
        frontend::InfoPanel& panel = app.GetTitleScene()->GetSlotInfo();
        EXPECT_EQ(app.GetTitleScene()->GetSlot(), 2);
        EXPECT_TRUE(panel[frontend::InfoItem::kPanel].IsVisible());
        EXPECT_FALSE(panel[frontend::InfoItem::kScore0].IsVisible());
        return true;
      },
      PressWhenChoosing(TitleState::kChoosing, platform::kCommandUp),
      PressWhenChoosing(TitleState::kChoosing, platform::kCommandX),
      PressWhenChoosing(TitleState::kSaveConfirm, platform::kCommandX),
      // Back in the camp after the slow fade; then the load screen.
      OpenFromCamp(frontend::kLoadMode),
      [](Application& app) {
        EXPECT_EQ(app.GetTitleScene()->GetSlot(), 1);  // the slot just written; 2 stays disabled
        EXPECT_FALSE(app.GetTitleScene()->GetSlotPanel(2)->IsEnabled());
        return true;
      },
      PressWhenChoosing(TitleState::kChoosing, platform::kCommandX),
      PressWhenChoosing(TitleState::kLoadConfirm, platform::kCommandX),
      [](Application& app) {
        return app.GetGameState() == core::GameState::kRoute || app.GetGameState() == core::GameState::kCamp;
      },
  };
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(testsupport::MessageBoxes().Take().size(), 1u);  // the close question
  EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next;
  EXPECT_TRUE(s.titleDrawnAlone);
  EXPECT_TRUE(dir.Exists("save/save01.dat"));
}

}  // namespace
}  // namespace app
