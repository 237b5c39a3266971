// The settings screen in a whole headless run: the player's mouse and pad
// events reach it through the window procedure and the button table, the
// start button leads to the title, and "global.dat" written at exit holds the
// choices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/frame.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "app/window_proc.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/support/test_support.h"
#include "tools/dataset/config_pictures.h"
#include "tools/dataset/title_pictures.h"

namespace app {
namespace {

using platform::WindowEventKind;

// What the run saw; the state handlers below are plain functions.
struct Script {
  int configFrames = 0;
  int titleFrames = 0;
  std::function<void(frontend::ConfigScene&)> atFirstFrame;  // checks the scene as it opens
  std::vector<std::function<void(frontend::ConfigScene&)>> steps;  // one per later frame
};
Script* script = nullptr;

void Mouse(WindowEventKind kind, platform::Point p) {
  WindowProc proc;
  proc.OnWindowEvent({kind, p, 0});
}

void Click(platform::Point p) {
  Mouse(WindowEventKind::MouseMove, p);
  Mouse(WindowEventKind::LeftDown, p);
  Mouse(WindowEventKind::LeftUp, p);
}

// A press of pad button `button` as the input manager hands it over while its translation is off.
void PadPress(int button) {
  platform::ButtonEvent event{1, button, platform::kNotSet, platform::kNotSet};
  gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetActiveScene(), event);
}

void ConfigFrame(int frameMs) {
  frontend::ConfigScene* scene = app::Get<frontend::ConfigScene>(*GetApplication());
  if (scene) {
    const size_t step = static_cast<size_t>(script->configFrames++);
    if (step == 0 && script->atFirstFrame) script->atFirstFrame(*scene);
    if (step > 0 && step <= script->steps.size()) script->steps[step - 1](*scene);
  }
  if (script->configFrames > 200) platform::PostCloseRequest();  // a scene that never ends must not hang the test
  UpdateConfigState(frameMs);
}

void TitleFrame(int frameMs) {
  if (++script->titleFrames == 2) platform::PostCloseRequest();  // the close question is answered Yes
  UpdateTitleState(frameMs);
}

class ConfigRun : public AppRunTest {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    ASSERT_TRUE(dataset::WriteConfigPictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteTitlePictures(dir.Path()));  // the background
    StartApplication();
    table[core::StateIndex(core::GameState::kConfig)] = ConfigFrame;
    table[core::StateIndex(core::GameState::kTitle)] = TitleFrame;
    SetStateHandlers(&table);
    script = &s;
  }
  void TearDown() override {
    AppRunTest::TearDown();
    script = nullptr;
  }
  // Runs the game to its end and returns "global.dat" as written.
  std::string RunToExit() {
    EXPECT_EQ(application->Run(), 0);
    EXPECT_EQ(testsupport::MessageBoxes().Take().size(), 1u);  // the close question
    return dir.Read("global.dat");
  }
  static bool Holds(const std::string& file, const std::string& line) {
    return file.find("\r\n" + line + "\r\n") != std::string::npos;
  }

  Script s;
};

TEST_F(ConfigRun, WithoutSettingsTheChoicesMadeWithMouseAndPadAreKept) {
  s.atFirstFrame = [](frontend::ConfigScene& scene) {
    EXPECT_TRUE(scene.GetWindowBox()->IsChecked());
    EXPECT_TRUE(scene.GetKeyboardBox()->IsChecked());
    EXPECT_EQ(scene.GetCursor(), 0);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(scene.GetPadButton(row), std::vector<int>({3, 0, 2, 1})[size_t(row)]);
  };
  s.steps = {
      [](frontend::ConfigScene&) { Click({500, 120}); },  // the game pad
      [](frontend::ConfigScene&) { PadPress(0); },        // A takes S's 0, S gets 3
      [](frontend::ConfigScene&) {
        Mouse(WindowEventKind::MouseMove, {300, 250});  // the music gauge, dragged past both ends
        Mouse(WindowEventKind::LeftDown, {300, 250});
        Mouse(WindowEventKind::MouseMove, {0, 250});
        EXPECT_EQ(GetApplication()->GetSoundPlayer().GetStreamVolume(0), -9600);
        Mouse(WindowEventKind::MouseMove, {639, 479});
        EXPECT_EQ(GetApplication()->GetSoundPlayer().GetStreamVolume(0), 0);
        Mouse(WindowEventKind::MouseMove, {394, 250});
        Mouse(WindowEventKind::LeftUp, {394, 250});
      },
      [](frontend::ConfigScene& scene) {
        EXPECT_EQ(scene.GetPadButton(0), 0);
        EXPECT_EQ(scene.GetPadButton(1), 3);
        Click({300, 350});  // start
      },
  };
  const std::string file = RunToExit();
  EXPECT_EQ(app::Get<frontend::ConfigScene>(*application), nullptr);
  EXPECT_GE(s.titleFrames, 2);
  EXPECT_LT(s.configFrames, 60);
  for (const char* line : {"screenmode=1", "volumeBGM=-1800", "volumeSE=0", "nextconfig=0", "HandlingType=1", "keyA=0",
                           "keyS=3", "keyZ=2", "keyX=1"}) {
    EXPECT_TRUE(Holds(file, line)) << line << " in\n" << file;
  }
}

TEST_F(ConfigRun, SavedSettingsArePresetAndWrittenBack) {
  dir.Write("global.dat",
            "1.00\r\nvariable end\r\nscreenmode=0\r\nvolumeBGM=-1200\r\nvolumeSE=-9600\r\nnextconfig=1\r\n"
            "HandlingType=1\r\nkeyA=5\r\nkeyS=6\r\nkeyZ=12\r\nkeyX=8\r\n");
  s.atFirstFrame = [](frontend::ConfigScene& scene) {
    EXPECT_TRUE(scene.GetFullScreenBox()->IsChecked());
    EXPECT_TRUE(scene.GetControllerBox()->IsChecked());
    EXPECT_TRUE(scene.GetNextBox()->IsChecked());
    EXPECT_EQ(scene.GetBgmSlider()->GetValue(), -1200.0);
    EXPECT_EQ(scene.GetSeSlider()->GetValue(), -9600.0);
    EXPECT_EQ(scene.GetCursor(), 1);
    // "keyZ=12" would leave Z without a pad button: the default 2 stays.
    const int expected[] = {5, 6, 2, 8};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(scene.GetPadButton(row), expected[row]);
  };
  s.steps = {
      [](frontend::ConfigScene&) {
        // Asking for the same mode twice leaves it; only the first call switches.
        GetApplication()->ToggleFullScreen(false);
        GetApplication()->ToggleFullScreen(false);
        EXPECT_FALSE(platform::GetScreenMode());
      },
      [](frontend::ConfigScene&) { Click({300, 350}); },  // start, with full screen checked: asks once more
  };
  const std::string file = RunToExit();
  for (const char* line : {"volumeBGM=-1200", "volumeSE=-9600", "nextconfig=1", "HandlingType=1", "keyA=5", "keyS=6",
                           "keyZ=2", "keyX=8"}) {
    EXPECT_TRUE(Holds(file, line)) << line << " in\n" << file;
  }
  EXPECT_TRUE(Holds(file, "screenmode=0")) << file;
}

}  // namespace
}  // namespace app
