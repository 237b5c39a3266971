// Frame pacing on the manual clock, the game-state table, the exception
// guard of the frame and the exit-dialog protocol.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/application.h"
#include "app/frame.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "engine/platform/key_codes.h"
#include "engine/platform/log.h"
#include "engine/platform/recording_render_device.h"
#include "tests/game/core/probe_scene.h"
#include "tests/support/test_support.h"

namespace app {
namespace {

platform::ManualClock* clock = nullptr;
uint32_t workMs = 0;
std::vector<int> seenFrameMs;
std::vector<int> seenStates;
bool throwOnce = false;

// A key pressed while the dialog has the overlay table.
void Press(gui::ExitConfirmDialog* dialog, int key) {
  platform::ButtonEvent event{0, platform::kNotSet, platform::kNotSet, key};
  dialog->OnButton(event);
}

void Working(int frameMs) {
  seenFrameMs.push_back(frameMs);
  seenStates.push_back(static_cast<int>(GetApplication()->GetGameState()));
  clock->AdvanceMs(workMs);
  if (throwOnce) {
    throwOnce = false;
    throw std::runtime_error("broken scene");
  }
}

class Frame : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    clock = &manualClock;
    platform::SetClock(&manualClock);
    platform::SetRenderDevice(&device);
    gui::ResetFrameState();
    ResetFramePacing();
    SetApplication(&application);
    table.fill(Working);
    SetStateHandlers(&table);
    seenFrameMs.clear();
    seenStates.clear();
    workMs = 0;
    throwOnce = false;
    platform::TakeCloseRequest();
  }
  void TearDown() override {
    SetStateHandlers(nullptr);
    SetApplication(nullptr);
    platform::SetRenderDevice(nullptr);
    platform::SetClock(nullptr);
    testsupport::HeadlessTest::TearDown();
  }

  platform::ManualClock manualClock{1000};
  platform::RecordingRenderDevice device;
  Application application;
  StateHandlerTable table{};
};

TEST_F(Frame, FramesBeginAtLeastSixteenMillisecondsApart) {
  struct Case {
    uint32_t work;
    uint32_t expectedStep;  // from one frame's start to the next
  };
  const Case cases[] = {{5, 16}, {0, 16}, {15, 16}, {16, 16}, {20, 20}};
  HandleFrameRender(0.0);  // first frame: nothing to pace against
  for (const Case& c : cases) {
    workMs = c.work;
    uint32_t start = platform::TimeGetTime();
    HandleFrameRender(0.0215);
    EXPECT_EQ(platform::TimeGetTime() - start, c.expectedStep) << "work " << c.work;
  }
  EXPECT_EQ(seenFrameMs.back(), 21);  // the elapsed time, truncated, reaches the handler
  EXPECT_EQ(platform::GetFrameTime(), 21);
}

TEST_F(Frame, PacingSurvivesTheWrapOfTheMillisecondCounter) {
  manualClock.AdvanceMs(0xFFFFFFFFu - 1000u - 6u);  // 7 ms before the wrap
  HandleFrameRender(0.0);
  workMs = 5;
  uint32_t start = platform::TimeGetTime();
  HandleFrameRender(0.0);
  EXPECT_EQ(platform::TimeGetTime() - start, 16u);
  EXPECT_LT(platform::TimeGetTime(), 1000u);  // wrapped
}

TEST_F(Frame, EveryGameStateReachesItsHandler) {
  struct Row {
    std::vector<int> states;
    StateHandler handler;
  };
  const Row rows[] = {{{3, 4, 5, 8, 11}, UpdateStoryState}, {{6, 7, 9}, UpdateTitleState},
                      {{12}, UpdateConfigState},             {{13}, UpdateRouteState},
                      {{14}, UpdateCampState},               {{15}, UpdatePartyState},
                      {{16}, UpdateEquipState},              {{17}, UpdateMapState},
                      {{18}, UpdateBattleState},             {{19}, UpdateShopState},
                      {{20}, UpdateBookState},               {{0, 1, 2, 10}, nullptr}};
  const StateHandlerTable& game = GameStateHandlers();
  for (const Row& row : rows) {
    for (int state : row.states) EXPECT_EQ(game[static_cast<size_t>(state)], row.handler) << "state " << state;
  }
  // The dispatch calls the current state's entry with the frame time; states outside the table reach nothing.
  for (int state = -3; state <= 24; ++state) {
    seenStates.clear();
    seenFrameMs.clear();
    application.SetGameState(static_cast<core::GameState>(state));  // also numbers no state has
    DispatchGameState(7);
    if (state >= 0 && state <= 20) {
      EXPECT_EQ(seenStates, std::vector<int>{state});
      EXPECT_EQ(seenFrameMs, std::vector<int>{7});
    } else {
      EXPECT_TRUE(seenStates.empty()) << "state " << state;
    }
  }
}

TEST_F(Frame, AnExceptionEndsTheFrameAndTheNextRunsNormally) {
  testsupport::TempDir dir;
  platform::OpenLog("system.log");
  application.SetGameState(core::GameState::kStory);
  throwOnce = true;
  EXPECT_EQ(RunFrame(16), 0);
  EXPECT_EQ(device.Begins(), 1);
  EXPECT_EQ(device.Ends(), 1);  // the batch was closed all the same
  RunFrame(16);
  EXPECT_EQ(seenStates.size(), 2u);
  EXPECT_EQ(device.Ends(), 2);
  EXPECT_NE(dir.Read("system.log").find("RunFrame broken scene"), std::string::npos);
  platform::CloseLog();
}

TEST_F(Frame, ExitDialogProtocol) {
  application.RecreateExitConfirmDialog();
  gui::ExitConfirmDialog* dialog = app::Get<gui::ExitConfirmDialog>(application);
  platform::DirectInput& input = application.GetDirectInput();
  input.SetPollingMode(1);
  application.SetGameState(core::GameState::kCamp);

  gui::RequestExitDialog(true);  // Escape
  RunFrame(16);
  EXPECT_EQ(gui::GetExitDialogState(), gui::ExitDialogState::kOpen);
  EXPECT_FALSE(gui::GetExitRequest());
  EXPECT_EQ(input.GetPollingMode(), 0);
  EXPECT_EQ(*gui::GetOverlayScene(), dialog);
  EXPECT_TRUE(dialog->IsYesSelected());
  EXPECT_EQ(seenStates.size(), 1u);  // the scene below goes on

  Press(dialog, platform::dik::kN);
  gui::RequestExitDialog(true);  // Escape again before the choice is seen: back to Yes, undecided
  RunFrame(16);
  EXPECT_EQ(gui::GetExitDialogState(), gui::ExitDialogState::kOpen);
  EXPECT_TRUE(dialog->IsYesSelected());

  Press(dialog, platform::dik::kN);
  RunFrame(16);
  EXPECT_EQ(gui::GetExitDialogState(), gui::ExitDialogState::kNone);
  EXPECT_EQ(input.GetPollingMode(), 1);  // from before the first Escape
  EXPECT_FALSE(platform::HasCloseRequest());

  gui::RequestExitDialog(true);
  RunFrame(16);
  Press(dialog, platform::dik::kY);
  RunFrame(16);
  EXPECT_EQ(gui::GetExitDialogState(), gui::ExitDialogState::kConfirmed);
  EXPECT_EQ(input.GetPollingMode(), 1);
  EXPECT_TRUE(platform::TakeCloseRequest());
  EXPECT_EQ(seenStates.size(), 5u);
}

// A scene that knows only the game context, run by the real frame: it sees
// the frame's time, and its state change and slot operations land in the
// application.
coreprobe::ProbeScene* probe = nullptr;

TEST_F(Frame, AProbeSceneDrivesTheApplicationThroughTheContext) {
  coreprobe::ProbeScene scene;
  probe = &scene;
  table[core::StateIndex(core::GameState::kStory)] = [](int) { probe->Run(); };
  application.SetGameState(core::GameState::kStory);
  application.RecreateMapScene();
  application.RecreateCampScene();
  camp::CampScene* oldCamp = app::Get<camp::CampScene>(application);
  oldCamp->SetState(camp::CampState::kToShop);
  RunFrame(27);
  EXPECT_EQ(scene.SeenFrameTime(), 27);
  EXPECT_EQ(application.GetFrameTime(), 27);
  EXPECT_EQ(application.GetGameState(), core::GameState::kCamp);
  ASSERT_NE(app::Get<camp::CampScene>(application), nullptr);
  EXPECT_NE(app::Get<camp::CampScene>(application)->GetState(), static_cast<int>(camp::CampState::kToShop));  // a fresh camp scene
  EXPECT_EQ(app::Get<map::MapScene>(application), nullptr);
  probe = nullptr;
}

TEST_F(Frame, EnteringABattleActivatesTheBattleSceneWithSkipModeOff) {
  application.SetSkipMode(true);
  application.SetGameState(core::GameState::kStory);
  EXPECT_FALSE(EnterBattle(application));  // no battle scene: nothing changes
  EXPECT_EQ(application.GetGameState(), core::GameState::kStory);
  EXPECT_TRUE(application.GetSkipMode());
  EXPECT_EQ(*gui::GetActiveScene(), nullptr);
  // The battle tag's way in finds no scene either: the location goes back, nothing is counted.
  application.GetGameData().SetBattleLocation(4);
  EXPECT_EQ(StartLocationBattle(application, "3"), data::BattleStart::kNoBattleScene);
  EXPECT_EQ(application.GetGameData().GetBattleLocation(), 4);
  EXPECT_EQ(application.GetGameData().GetBattles(), 0);
  EXPECT_EQ(application.GetGameState(), core::GameState::kStory);
  EXPECT_EQ(StartLocationBattle(application, "16"), data::BattleStart::kUnknownLocation);

  application.RecreateBattleScene();
  application.SetSkipMode(true);
  application.SetGameState(core::GameState::kStory);
  EXPECT_EQ(StartLocationBattle(application, "3"), data::BattleStart::kStarted);  // the battle tag's way in
  EXPECT_EQ(application.GetGameData().GetBattles(), 1);
  EXPECT_EQ(application.GetGameData().GetBattleLocation(), 6);  // location number 3
  EXPECT_EQ(application.GetGameState(), core::GameState::kBattle);
  EXPECT_FALSE(application.GetSkipMode());
  EXPECT_EQ(*gui::GetActiveScene(), app::Get<battle::BattleScene>(application));
}

}  // namespace
}  // namespace app
