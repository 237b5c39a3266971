/*
 * Runs the route selection scene headlessly from its choosing phase. SetUp puts the scene in the
 * route slot, builds its sprites and runs 33 ms frames until it can choose. Tests move the cursor,
 * confirm or cancel, and let the guide strip finish first, because keys sent while it changes are
 * dropped. The last test plays every label the scene uses and expects no message box.
 */
#include "app/scene_slots.h"
#include "game/map/route_scene.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/frame_state.h"
#include "engine/platform/dx_graphics.h"
#include "game/core/game_context.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"

namespace map {
namespace {

using platform::kCommandLeft;
using platform::kCommandRight;
using platform::kCommandX;
using platform::kCommandZ;

class RouteSceneTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    platform::KeyRepeatDelay = 0;
    platform::SetFrameTime(33);  // drawing advances the clocks by the frame time
    context.PutScene(core::SceneSlot::kRoute, std::make_unique<RouteScene>());
    scene().SetupSprites();
    RunUntil(RouteScene::Phase::kChoosing);
  }
  RouteScene& scene() { return *app::Get<map::RouteScene>(context); }
  RouteScene::Phase phase() { return static_cast<RouteScene::Phase>(scene().GetState()); }
  void Press(int command) {
    platform::ButtonEvent event;
    event.command = command;
    scene().OnButton(event);
  }
  // Runs frames of 33 ms; the last result.
  RouteResult RunUntil(RouteScene::Phase wanted, int limit = 400) {
    RouteResult result = RouteResult::kStay;
    // Stops on the wanted phase, on a result other than kStay, or after limit frames. The last
    // result is returned, which is kStay if none came.
    for (int i = 0; i < limit && phase() != wanted && result == RouteResult::kStay; ++i) result = scene().Run(33);
    return result;
  }
  void SettleGuide() {
    // Gives the guide's look at most 40 frames to stop.
    for (int i = 0; i < 40 && scene().GetOperation().GetNormalLook().GetPlayer().IsPlaying(); ++i) scene().Run(33);
  }
  void TearDown() override {
    // Cleared so later tests do not draw with a 33 ms frame time.
    platform::SetFrameTime(0);
    testsupport::HeadlessTest::TearDown();
  }
  testsupport::RecordingContext context;
};

TEST_F(RouteSceneTest, OpensOnTheOnlyOpenRouteAndWrapsOverSixEntries) {
  // The scene opens on route 1, the only open one, with info label "IN".
  EXPECT_EQ(scene().GetRouteCursor(), 1);
  EXPECT_EQ(scene().GetInfoLabel(), "IN");
  // Entries run from 0 to 5, and entry 6 is hidden.
  EXPECT_FALSE(scene().GetEntry(6).IsVisible());
  struct Step {
    int command, cursor;
    bool info;
  };
  // Left from 0 wraps to 5, and Right from 5 wraps to 0. The name plate and portrait show only on
  // routes 0 and 1.
  const Step steps[] = {{kCommandLeft, 0, true}, {kCommandLeft, 5, false}, {kCommandRight, 0, true},
                        {kCommandRight, 1, true}, {kCommandRight, 2, false}};
  for (const Step& s : steps) {
    Press(s.command);
    EXPECT_EQ(scene().GetRouteCursor(), s.cursor);
    EXPECT_EQ(scene().GetNamePlate().IsVisible(), s.info) << s.cursor;
    EXPECT_EQ(scene().GetPortrait().IsVisible(), s.info) << s.cursor;
  }
  // A locked entry and cancel while choosing do nothing.
  Press(kCommandX);
  Press(kCommandZ);
  EXPECT_EQ(phase(), RouteScene::Phase::kChoosing);
}

TEST_F(RouteSceneTest, FinishedRouteShowsItsPlateAndCannotStart) {
  // Route 0 is finished, so selecting it opens the finished plate instead of the confirmation.
  Press(kCommandLeft);
  Press(kCommandX);
  EXPECT_EQ(phase(), RouteScene::Phase::kFinished);
  SettleGuide();
  // X on the finished plate is ignored. Only cancel closes it, and the cursor stays on route 0.
  Press(kCommandX);
  EXPECT_EQ(phase(), RouteScene::Phase::kFinished);
  Press(kCommandZ);
  EXPECT_EQ(phase(), RouteScene::Phase::kChoosing);
  EXPECT_EQ(scene().GetRouteCursor(), 0);
}

TEST_F(RouteSceneTest, KeysAreDroppedWhileTheGuideChanges) {
  Press(kCommandX);
  ASSERT_EQ(phase(), RouteScene::Phase::kConfirm);
  // Sent before SettleGuide, so it is dropped.
  Press(kCommandZ);  // the guide still fades
  EXPECT_EQ(phase(), RouteScene::Phase::kConfirm);
  SettleGuide();
  Press(kCommandZ);
  EXPECT_EQ(phase(), RouteScene::Phase::kChoosing);
}

TEST_F(RouteSceneTest, ConfirmedRouteBecomesTheChapterAfterTheBlackHold) {
  Press(kCommandX);
  SettleGuide();
  Press(kCommandX);
  EXPECT_EQ(phase(), RouteScene::Phase::kFading);
  int frames = 0;
  RouteResult result = RouteResult::kStay;
  while (result == RouteResult::kStay && frames < 400) {
    result = scene().Run(33);
    ++frames;
  }
  EXPECT_EQ(result, RouteResult::kChosen);
  // More than 150 frames of 33 ms, about 5 s, pass before kChosen.
  EXPECT_GT(frames, 150);  // the fade and the hold
  // Route 1 was confirmed, and the chapter becomes 1.
  EXPECT_EQ(context.GetGameData().GetChapter(), 1);
}

TEST_F(RouteSceneTest, EveryLabelTheScenePlaysExists) {
  for (int r = 0; r < kRouteCount; ++r) {
    scene().GetCursorSprite().GetMotion().PlayLabel(RouteLabel(r), nullptr);
    scene().GetNamePlate().GetNormalLook().PlayLabel(RouteLabel(r), nullptr);
    // Each of the six entries needs its ON, OFF and END states.
    for (const char* state : {"ON", "OFF", "END"}) scene().GetEntry(r).GetNormalLook().PlayLabel(state, nullptr);
  }
  for (const char* label : {"STEP_1", "WAIT", "STEP_2"}) scene().GetBlack().GetNormalLook().PlayLabel(label, nullptr);
  for (const char* label : {"SELECT_2", "SELECT_3"}) scene().GetOperation().GetNormalLook().PlayLabel(label, nullptr);
  for (const char* label : {"START", "SELECT"}) scene().GetCursorSprite().GetNormalLook().PlayLabel(label, nullptr);
  for (gui::Sprite* plate : {&scene().GetStartPlate(), &scene().GetClearPlate()}) {
    for (const char* label : {"IN", "OUT"}) plate->GetMotion().PlayLabel(label, nullptr);
  }
  EXPECT_EQ(testsupport::MessageBoxes().Count(), 0u);
}

}  // namespace
}  // namespace map
