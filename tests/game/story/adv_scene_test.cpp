// The story scene's frame and buttons against a recording host: skip mode
// from S, the entry wipe, proceeding on X, backlog paging with its repeat,
// and the screen shake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/frame_state.h"
#include "engine/gui/sprite_render.h"
#include "engine/platform/buttons.h"
#include "engine/platform/clock.h"
#include "engine/platform/direct_input.h"
#include "game/story/adv_scene.h"
#include "game/story/scenario_player.h"
#include "tests/game/story/fake_story_host.h"
#include "tests/support/test_support.h"

namespace story {
namespace {

using Calls = std::vector<std::string>;

// Runs the story scene against a fake host and a real scenario player. The fixture scene is
// rebound with SetStory whenever a test builds another scene.
class AdvSceneTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    scene.SetupSprites();
    testsupport::MessageBoxes().Take();  // the data set's "mesbox.png" is not here
    // Binds the player to this scene's layers and host; LayersAndTargetsFollowTheLayout checks
    // that the player sees the same layer pointers.
    scene.SetStory(&player, &host);
  }

  void Press(int button) {
    platform::ButtonEvent event;
    event.command = button;
    // The button handlers are static and take the scene as an argument.
    AdvScene::OnButton(scene, event);
  }
  void Release(int button) {
    platform::ButtonEvent event;
    event.command = button;
    AdvScene::OnButtonUp(scene, event);
  }
  // Pushes pages "1" (oldest) … "n" (newest).
  void FillBacklog(int pages) {
    for (int i = 1; i <= pages; ++i) {
      TextPage page;
      page.SetLine(0, utility::String(std::to_string(i).c_str()));
      scene.GetMessageWindow().GetBacklog().Push(page);
    }
  }
  int Shown() { return scene.GetMessageWindow().GetBacklog().GetShownPage(); }

  // Installs a manual clock for the fixture's lifetime. Because it is declared first, it is set
  // before the scene is built and reset only after the scene is destroyed.
  struct ManualTime {
    platform::ManualClock clock;
    ManualTime() { platform::SetClock(&clock); }
    ~ManualTime() { platform::SetClock(nullptr); }
  } time;
  testing::FakeStoryHost host;
  ScenarioPlayer player;
  AdvScene scene;
};

TEST_F(AdvSceneTest, LayersAndTargetsFollowTheLayout) {
  const char* names[] = {"m_sprBackGround1", "m_sprBackGround8", "m_sprChar1", "m_sprChar7"};
  // Slots 0..7 are the eight background layers and 8..14 the seven character layers, so -1 and
  // anything from 15 up have no layer.
  const int slots[] = {0, 7, 8, 14};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(scene.GetLayer(slots[i]), nullptr);
    EXPECT_EQ(scene.GetLayer(slots[i])->GetName(), utility::String(names[i]));
    EXPECT_EQ(player.GetLayer(slots[i]), scene.GetLayer(slots[i]));
  }
  for (int slot : {-1, 15, 16}) EXPECT_EQ(scene.GetLayer(slot), nullptr) << slot;
  const std::vector<gui::Sprite*> targets = scene.GetSprites();
  // The 15 layers come first, followed by the message window and the effect sprite.
  ASSERT_EQ(targets.size(), 17u);
  EXPECT_EQ(targets[15], &scene.GetMessageWindow());
  EXPECT_EQ(targets[16], &scene.GetEffectSprite());
  EXPECT_FALSE(scene.GetEffectSprite().IsVisible());
  EXPECT_TRUE(scene.GetLayer(8)->GetMotion().GetAnimation().IsFullPicture());
  EXPECT_FALSE(scene.GetLayer(10)->GetMotion().GetAnimation().IsFullPicture());
  // The message box waits below the screen.
  EXPECT_EQ(scene.GetMessageWindow().GetMotion().GetAnimation().GetPieceDest(0).y, 480);
}

TEST_F(AdvSceneTest, ButtonsActByGameStateAndAreIgnoredInAutoMode) {
  struct Case {
    int gameState;
    LineState line;
    int pages;
    bool autoMode;
    int button;
    int stateAfter;
    int shownAfter;
    bool skipAfter;
    LineState lineAfter;  // AtPause turns into RevealText when the player proceeds
    int countdown;
  };
  const LineState P = LineState::AtPause, R = LineState::RevealText, W = LineState::AnimationWait;
  // Game state 3 is where text plays, and A opens the backlog as state 4 when there is more than
  // one page. In state 3, Up and Down only arm the paging countdown, at 300 and 350 respectively.
  const std::vector<Case> cases = {
      {3, P, 5, false, platform::kCommandA, 4, 1, false, P, 0},
      {3, P, 1, false, platform::kCommandA, 3, 0, false, P, 0},  // nothing to look back on
      {3, W, 5, false, platform::kCommandA, 3, 0, false, W, 0},  // not while an animation blocks
      {3, LineState::CaptureWait, 5, false, platform::kCommandA, 3, 0, false, LineState::CaptureWait, 0},
      {4, P, 5, false, platform::kCommandA, 3, 0, false, P, 0},
      {3, P, 5, false, platform::kCommandS, 3, 0, true, R, 0},
      {4, P, 5, false, platform::kCommandS, 4, 0, false, P, 0},
      {3, P, 5, false, platform::kCommandX, 3, 0, false, R, 0},
      {4, P, 5, false, platform::kCommandX, 4, 0, false, P, 0},
      {3, P, 5, false, platform::kCommandUp, 3, 0, false, P, 300},
      {3, P, 5, false, platform::kCommandDown, 3, 0, false, P, 350},
      {3, P, 5, false, platform::kCommandZ, 3, 0, false, P, 0},
      {3, P, 5, true, platform::kCommandX, 3, 0, false, P, 0},
      {3, P, 5, true, platform::kCommandA, 3, 0, false, P, 0},
  };
  for (const Case& c : cases) {
    // Each case gets its own scene so that backlog, auto mode and countdown do not carry over, but
    // it shares the player and the host.
    AdvScene fresh;
    fresh.SetupSprites();
    testsupport::MessageBoxes().Take();
    fresh.SetStory(&player, &host);
    for (int i = 0; i < c.pages; ++i) fresh.GetMessageWindow().GetBacklog().Push(TextPage{});
    if (c.autoMode) fresh.GetMessageWindow().SetAutoMode(true);
    // The host and the player are shared, so their state is set again for every case.
    host.gameState = c.gameState;
    host.skipMode = false;
    player.SetLineState(c.line);
    platform::ButtonEvent event;
    event.command = c.button;
    AdvScene::OnButton(fresh, event);
    EXPECT_EQ(host.gameState, c.stateAfter) << c.gameState << " " << c.button;
    EXPECT_EQ(fresh.GetMessageWindow().GetBacklog().GetShownPage(), c.shownAfter) << c.gameState << " " << c.button;
    EXPECT_EQ(host.skipMode, c.skipAfter) << c.gameState << " " << c.button;
    EXPECT_EQ(player.GetLineState(), c.lineAfter) << c.gameState << " " << c.button;
    EXPECT_EQ(fresh.GetPagingCountdown(), c.countdown) << c.gameState << " " << c.button;
  }
  scene.SetStory(&player, &host);  // the player's layers are the fixture scene's again

  // Releasing S ends skipping.
  host.skipMode = true;
  Release(platform::kCommandS);
  EXPECT_FALSE(host.skipMode);
}

TEST_F(AdvSceneTest, TheBacklogPagesBetweenTheOldestAndTheOneBeforeTheNewest) {
  // With five pages, A shows 1, Up stops at 4 and Down stops at 1, and the second A returns to
  // state 3.
  FillBacklog(5);
  Press(platform::kCommandA);
  const int up = platform::kCommandUp, down = platform::kCommandDown;
  std::vector<int> shown{Shown()};
  for (int button : {up, up, up, up, down, down, down, down}) {
    Press(button);
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 4, 3, 2, 1, 1}));
  Press(platform::kCommandA);
  EXPECT_EQ(host.gameState, 3);
}

TEST_F(AdvSceneTest, HeldUpPagesOnThePressThenAfter300MsEverySecondFrame) {
  // The press pages from 1 to 2. With Up held and 16 ms frames, nothing happens until frame 20,
  // and then every second frame pages, ending at 6 after frame 26.
  FillBacklog(40);
  Press(platform::kCommandA);
  Press(platform::kCommandUp);
  host.held[platform::kButtonUp] = true;
  std::vector<int> pagedAt;
  for (int frame = 1; frame <= 26; ++frame) {
    const int before = Shown();
    scene.Update(16);
    if (Shown() != before) pagedAt.push_back(frame);
  }
  EXPECT_EQ(Shown(), 2 + static_cast<int>(pagedAt.size()));
  EXPECT_EQ(pagedAt, (std::vector<int>{20, 22, 24, 26}));
}

TEST_F(AdvSceneTest, TheFrameSetsSkipWipesInAndProceedsOnHeldX) {
  struct Case {
    int gameState;
    bool autoMode;
    bool heldS;
    bool skip;
  };
  // Skip is set only in state 3, outside auto mode and with S held; the last three cases each fail
  // one of those conditions.
  for (const Case& c : {Case{3, false, true, true}, Case{3, false, false, false}, Case{3, true, true, false},
                        Case{4, false, true, false}}) {
    host.gameState = c.gameState;
    scene.GetMessageWindow().SetAutoMode(c.autoMode);
    host.held[platform::kButtonS] = c.heldS;
    scene.Update(16);
    EXPECT_EQ(host.skipMode, c.skip) << c.gameState << c.autoMode << c.heldS;
  }
  scene.GetMessageWindow().SetAutoMode(false);
  host.held = {};
  host.gameState = 3;
  // Discards the calls recorded so far so that only the transition's calls are compared.
  host.Take();

  // The entry wipe is issued once on the next frame, and the flag is cleared so that the following
  // frame makes no host calls.
  scene.SetEntryTransition(true);
  scene.Update(16);
  EXPECT_EQ(host.Take(), (Calls{"FillTransition 0", "LoadTransitionMask tr27.png", "SetTransitionSoftness 64.000000",
                                "StartTransition 0 1000"}));
  EXPECT_FALSE(scene.GetEntryTransition());
  scene.Update(16);
  EXPECT_EQ(host.Take(), Calls{});

  // Held X proceeds every frame: past the "@" into the reveal, and again from the next pause.
  host.held[platform::kButtonX] = true;
  for (int frame = 0; frame < 3; ++frame) {
    // The pause is restored each frame, so each frame must proceed on its own from the held X.
    player.SetLineState(LineState::AtPause);
    scene.Update(16);
    EXPECT_EQ(player.GetLineState(), LineState::RevealText) << frame;
  }
}

TEST_F(AdvSceneTest, AShakeEffectShakesUntilItsStepsRunOutThenStopsTheBlockingAnimation) {
  gui::AnimationData key;
  // A shake key on the effect sprite's motion, together with a blocking animation that is playing.
  key.effectGroup = gui::EffectGroup::EFFECT_SHAKE;
  gui::Animation shake;
  shake.SetCurrentKey(&key);
  shake.SetEffectParam1(0, 1);
  scene.GetEffectSprite().GetMotion().SetAttachedEffect(&shake);
  gui::AnimationGroupSet blocking;
  blocking.GetPlayer().SetPlaying(true);
  player.SetBlockingAnimation(&blocking);

  int shaken = 0;
  // Capped at 20 frames in case the key is never cleared.
  while (shake.GetCurrentKey() != nullptr && shaken < 20) {
    scene.Update(16);
    if (gui::IsShakeEnabled()) ++shaken;
  }
  // Nine frames shake, and then the key clears, the shake is off and the blocking animation has
  // been stopped.
  EXPECT_EQ(shaken, 9);
  EXPECT_FALSE(gui::IsShakeEnabled());
  EXPECT_FALSE(blocking.GetPlayer().IsPlaying());
  // The shake animation is a local, so it is detached before it goes out of scope.
  scene.GetEffectSprite().GetMotion().SetAttachedEffect(nullptr);
}

}  // namespace
}  // namespace story
