// The title and save/load screens in a whole headless run on the generated
// pictures: the settings hand over to the title, whose opening draws the
// background alone; a new game, a save into a slot and a load from it are
// driven by button events as the input manager delivers them.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/app/run_script.h"
#include "tests/support/test_support.h"
#include "tools/dataset/config_pictures.h"
#include "tools/dataset/database_writer.h"
#include "tools/dataset/title_pictures.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

using frontend::TitleScene;
using frontend::TitleState;

struct Script : RunScript {
  int titleFrames = 0;  // frames of the title state
  bool titleDrawnAlone = false;  // the opening frame showed the background without the guide strip
};
Script* script = nullptr;

TitleState State(Application& app) { return static_cast<TitleState>(app::Get<frontend::TitleScene>(app)->GetState()); }

void ConfigFrame(int ms) {
  ConfirmSettings();
  script->Frame(ms, UpdateConfigState);
}
void TitleFrame(int ms) {
  ++script->titleFrames;
  script->Frame(ms, UpdateTitleState);
  Application& app = *GetApplication();
  // Drawn by the run: the opening shows the background, nothing over the guide strip's place.
  if (app::Get<frontend::TitleScene>(app) && State(app) == TitleState::kTitleOpening && script->titleFrames < 5) {
    script->titleDrawnAlone = ScreenPixel(300, 465) == ScreenPixel(639, 465) && ScreenPixel(300, 465) != 0xFF000000u;
  }
}

class TitleRun : public ScriptedRunTest<Script, &script> {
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
    table[core::StateIndex(core::GameState::kRoute)] = [](int ms) { script->Frame(ms, UpdateRouteState); };
    table[core::StateIndex(core::GameState::kCamp)] = [](int ms) { script->Frame(ms, [](int) {}); };
    s.frameLimit = 3000;
    StartScript();
  }
};

// The camp menu's side of the save and load screens, as the camp will do it.
RunStep OpenFromCamp(frontend::TitleMode mode) {
  return [mode](Application& app) {
    if (app.GetGameState() != core::GameState::kCamp && app.GetGameState() != core::GameState::kRoute) return false;
    if (!app::Get<camp::CampScene>(app)) {
      app.RecreateCampScene();
      app::Get<camp::CampScene>(app)->SetupSprites();
      app.RecreateTitleScene();
      app::Get<frontend::TitleScene>(app)->SetupSprites(frontend::TitleMode::kSave);
    }
    TitleScene& title = *app::Get<frontend::TitleScene>(app);
    if (mode == frontend::TitleMode::kSave) {
      gui::MakeActive(title);
      app.SetGameState(core::GameState::kSaveMenu);
      title.OpenSaveMenu(mode);
    } else {
      EXPECT_TRUE(title.OpenSaveMenu(mode));
      gui::MakeActive(title);
      app.SetGameState(core::GameState::kTitle);
    }
    return true;
  };
}

TEST_F(TitleRun, NewGameSaveAndLoadThroughTheMenu) {
  s.steps = {
      // The title: no readable slot (slot 2 is damaged), so the new-game entry is chosen.
      [](Application& app) {
        if (!app::Get<frontend::TitleScene>(app) || State(app) != TitleState::kChoosing) return false;
        EXPECT_EQ(app::Get<frontend::TitleScene>(app)->GetSlot(), frontend::kNewGameEntry);
        EXPECT_FALSE(app::Get<frontend::TitleScene>(app)->GetSlotPanel(2)->IsEnabled());
        return true;
      },
      InTitle(TitleState::kChoosing, platform::kCommandX),
      InTitle(TitleState::kNewGameConfirm, platform::kCommandX),
      // The fade to black hands over to the route select; the camp opens the save screen.
      OpenFromCamp(frontend::TitleMode::kSave),
      InTitle(TitleState::kChoosing, platform::kCommandDown),  // slot 2: empty plate
      [](Application& app) {
        frontend::InfoPanel& panel = app::Get<frontend::TitleScene>(app)->GetSlotInfo();
        EXPECT_EQ(app::Get<frontend::TitleScene>(app)->GetSlot(), 2);
        EXPECT_TRUE(panel[frontend::InfoItem::kPanel].IsVisible());
        EXPECT_FALSE(panel[frontend::InfoItem::kScore0].IsVisible());
        return true;
      },
      InTitle(TitleState::kChoosing, platform::kCommandUp),
      InTitle(TitleState::kChoosing, platform::kCommandX),
      InTitle(TitleState::kSaveConfirm, platform::kCommandX),
      // Back in the camp after the slow fade; then the load screen.
      OpenFromCamp(frontend::TitleMode::kLoad),
      [](Application& app) {
        EXPECT_EQ(app::Get<frontend::TitleScene>(app)->GetSlot(), 1);  // the slot just written; 2 stays disabled
        EXPECT_FALSE(app::Get<frontend::TitleScene>(app)->GetSlotPanel(2)->IsEnabled());
        return true;
      },
      InTitle(TitleState::kChoosing, platform::kCommandX),
      InTitle(TitleState::kLoadConfirm, platform::kCommandX),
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
