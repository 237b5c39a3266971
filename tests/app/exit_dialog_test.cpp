// The exit dialog over a running scene, headless: Escape opens it through
// the input manager, keys and clicks reach it through the overlay table, No
// returns to the scene with a clean mouse focus, Yes ends the run normally.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/frame.h"
#include "app/scene_slots.h"
#include "app/window_proc.h"
#include "engine/gui/frame_state.h"
#include "engine/gui/widget_focus.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/key_codes.h"
#include "engine/platform/recording_render_device.h"
#include "tests/app/app_test_data.h"
#include "tests/engine/platform/input_fakes.h"
#include "tests/support/test_support.h"
#include "tools/dataset/system_pictures.h"

namespace app {
namespace {

namespace dik = platform::dik;
using platform::WindowEventKind;

// A scene with one button at (100, 100, 50, 20) that counts its clicks, run every frame.
class ButtonScene : public gui::Scene {
public:
  ButtonScene() {
    SetupButton(button, {.sprite = {.name = "m_btnOK",
                                    .motion = {0, {{.scaleX = 1, .scaleY = 1, .imgPos = {100, 100, 50, 20}}}}}});
    button.SetClickCallback<&ButtonScene::OnClick>(this);
    // Every scene takes the buttons; the input manager passes keys on only then.
    SetButtonDownHandler([](gui::Scene&, const platform::ButtonEvent&) {});
  }
  void OnClick(const platform::Point&) { ++clicks; }
  gui::CButton button;
  int clicks = 0;
  int runs = 0;
};

ButtonScene* runningScene = nullptr;

class ExitDialog : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    platform::SetRenderDevice(&device);
    gui::ResetFrameState();
    gui::ResetWidgetFocus();
    ResetFramePacing();
    platform::TakeCloseRequest();
    ASSERT_TRUE(dataset::WriteExitDialogPicture(dir.Path()));
    SetApplication(&application);
    ASSERT_TRUE(application.GetDirectInput().InitDInput(std::make_unique<inputtest::FakeSystem>(&keys, &pad)));
    application.GetDirectInput().SetPollingMode(platform::kPollPadThenKeyboard);
    application.RecreateExitConfirmDialog();
    dialog = app::Get<gui::ExitConfirmDialog>(application);
    dialog->Init();
    runningScene = &scene;
    table[core::StateIndex(core::GameState::kCamp)] = [](int) { ++runningScene->runs; };
    SetStateHandlers(&table);
    application.SetGameState(core::GameState::kCamp);
    gui::MakeActive(scene);
  }
  void TearDown() override {
    SetStateHandlers(nullptr);
    application.Shutdown();
    SetApplication(nullptr);
    gui::ResetWidgetFocus();
    platform::SetRenderDevice(nullptr);
    platform::SetClock(nullptr);
    platform::TakeCloseRequest();
    testsupport::HeadlessTest::TearDown();
  }
  void Frame(std::initializer_list<int> pressed = {}) {
    for (int key : pressed) {
      keys.Key(key, true);
      keys.Key(key, false);
    }
    RunFrame(16);
  }
  void Mouse(WindowEventKind kind, platform::Point p) { proc.OnWindowEvent({kind, p, 0}); }
  void Click(platform::Point p) {
    Mouse(WindowEventKind::MouseMove, p);
    Mouse(WindowEventKind::LeftDown, p);
    Mouse(WindowEventKind::LeftUp, p);
  }

  testsupport::TempDir dir;
  platform::ManualClock clock;
  platform::RecordingRenderDevice device;
  inputtest::KeyboardScript keys;
  inputtest::PadScript pad;
  Application application;
  gui::ExitConfirmDialog* dialog = nullptr;
  StateHandlerTable table{};
  ButtonScene scene;
  WindowProc proc;
};

TEST_F(ExitDialog, KeysAndClicksChooseAndNoReturnsToTheScene) {
  ASSERT_TRUE(dialog->GetPicture().HasPicture());
  Frame({dik::kEscape});
  ASSERT_EQ(gui::GetExitDialogState(), gui::ExitDialogState::kOpen);
  EXPECT_EQ(*gui::GetOverlayScene(), dialog);
  EXPECT_EQ(application.GetDirectInput().GetPollingMode(), platform::kPollKeyboard);
  EXPECT_TRUE(dialog->IsYesSelected());
  EXPECT_EQ(scene.runs, 1);  // the scene goes on under the dialog
  // Drawn over the scene: the window, then the checked Yes piece (from row 121) over it, then
  // the unchecked No piece with alpha 0.
  const auto& draws = device.Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].source, (platform::RectEdges{0, 0, 213, 121}));
  EXPECT_EQ(draws[0].position, (platform::PointF{214, 180}));
  EXPECT_EQ(draws[1].source, (platform::RectEdges{0, 121, 88, 142}));
  EXPECT_EQ(draws[1].position, (platform::PointF{229, 266}));
  EXPECT_EQ(draws[1].argb >> 24, 254u);  // 255 x 255 / 256: the sprite rule
  EXPECT_EQ(draws[2].source, (platform::RectEdges{88, 121, 176, 142}));
  EXPECT_EQ(draws[2].argb >> 24, 0u);

  struct Step {
    int key;
    bool yes;
  };
  for (const Step& s : {Step{dik::kRight, false}, Step{dik::kLeft, true}, Step{dik::kDown, false},
                        Step{dik::kUp, true}, Step{dik::kA, true}}) {
    Frame({s.key});
    EXPECT_EQ(dialog->IsYesSelected(), s.yes) << "key " << s.key;
    EXPECT_EQ(gui::GetExitDialogState(), gui::ExitDialogState::kOpen);
  }
  // Mouse events go to the dialog, not to the scene below.
  Click({120, 110});
  EXPECT_EQ(scene.clicks, 0);
  // Clicking No (on its edge) while Yes is checked decides No.
  Click({412, 287});
  EXPECT_FALSE(dialog->IsYesSelected());
  Frame();
  EXPECT_EQ(gui::GetExitDialogState(), gui::ExitDialogState::kNone);
  EXPECT_EQ(application.GetDirectInput().GetPollingMode(), platform::kPollPadThenKeyboard);
  EXPECT_FALSE(platform::HasCloseRequest());

  // Back at the scene: nothing of the dialog is hovered, so a release
  // without a move acts on nothing stale; the next move finds the scene's button.
  EXPECT_EQ(gui::GetHoveredWidget(), nullptr);
  Mouse(WindowEventKind::LeftUp, {412, 287});
  EXPECT_EQ(dialog->GetState(), 1);
  Click({120, 110});
  EXPECT_EQ(scene.clicks, 1);

  // The next Escape opens with Yes again; N decides at once.
  Frame({dik::kEscape});
  EXPECT_TRUE(dialog->IsYesSelected());
  EXPECT_EQ(dialog->GetState(), 0);
  Frame({dik::kN});
  EXPECT_EQ(gui::GetExitDialogState(), gui::ExitDialogState::kNone);
}

TEST_F(ExitDialog, YesByEnterOrClickClosesWithoutAsking) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    bool clickYes;
  };
  const Case cases[] = {{"Escape, Enter", {dik::kEnter}, false},
                        {"keypad Enter", {dik::kNumpadEnter}, false},
                        {"Y after moving to No", {dik::kRight, dik::kY}, false},
                        {"click Yes", {dik::kRight}, true}};
  for (const Case& c : cases) {
    gui::SetExitDialogState(gui::ExitDialogState::kNone);
    platform::TakeCloseRequest();
    Frame({dik::kEscape});
    for (int key : c.keys) Frame({key});
    if (c.clickYes) Click({229, 266});
    Frame();
    EXPECT_EQ(gui::GetExitDialogState(), gui::ExitDialogState::kConfirmed) << c.what;
    EXPECT_TRUE(platform::TakeCloseRequest()) << c.what;
  }
}

// Escape and Enter during a real run: the window closes through the normal
// shutdown without the close question, and the settings file is written.
TEST(ExitDialogRun, YesEndsTheRunNormally) {
  testsupport::TempDir dir;
  platform::ManualClock clock;
  platform::SetClock(&clock);
  WriteLooseDataSet(dir);
  ASSERT_TRUE(dataset::WriteExitDialogPicture(dir.Path()));
  gui::ResetFrameState();
  platform::TakeCloseRequest();
  auto application = std::make_unique<Application>();
  SetApplication(application.get());
  static int frames = 0;
  frames = 0;
  StateHandlerTable table{};
  table[core::StateIndex(core::GameState::kConfig)] = [](int) {
    ++frames;
    if (frames == 2) gui::RequestExitDialog(true);  // Escape
    if (frames == 4) {  // Enter, as the input manager hands it to the overlay
      platform::ButtonEvent enter{0, platform::kNotSet, platform::kNotSet, dik::kEnter};
      gui::CallHandler(*gui::GetOverlayHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetOverlayScene(), enter);
    }
    if (frames > 50) platform::PostCloseRequest();  // a failing dialog must not hang the test
  };
  SetStateHandlers(&table);
  EXPECT_EQ(application->Run(), 0);
  SetStateHandlers(nullptr);
  EXPECT_LT(frames, 10);
  EXPECT_EQ(testsupport::MessageBoxes().Count(), 0u);  // no second question
  EXPECT_TRUE(dir.Exists("global.dat"));
  SetApplication(nullptr);
  application.reset();
  platform::SetClock(nullptr);
}

}  // namespace
}  // namespace app
