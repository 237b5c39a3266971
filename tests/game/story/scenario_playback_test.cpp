#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/animation_group.h"
#include "engine/platform/clock.h"
#include "game/story/message_window.h"
#include "game/story/scenario_player.h"
#include "tests/game/story/fake_story_host.h"
#include "tests/support/test_support.h"

namespace story {
namespace {

utility::String S(const std::string& utf8) { return utility::String::FromBytes(testsupport::Sjis(utf8)); }

// A player on the manual clock with a message window and a hand-set host,
// playing a sheet whose lines carry only message texts.
class Playback : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    window = std::make_unique<MessageWindow>();
    player.SetMessageWindow(window.get());
    player.SetStoryHost(&host);
  }
  void TearDown() override {
    platform::SetClock(nullptr);
    HeadlessTest::TearDown();
  }

  void Play(const std::vector<std::string>& texts) {
    utility::CsvRows rows{{"sheet", "0", "0"}};
    for (const std::string& text : texts) {
      utility::CsvRow row(ScenarioLine::kCells);
      row[7] = S(text);
      rows.push_back(row);
    }
    player.Start("01_00.csv", [rows](const utility::String&, utility::CsvRows& out) {
      out = rows;
      return true;
    });
  }
  // Advances the clock to `ms` after the text started and runs one frame.
  void At(int ms) {
    clock.AdvanceMicroseconds(int64_t{ms} * 1000 - now_);
    now_ = int64_t{ms} * 1000;
    player.Update(16);
  }
  // Advances the clock by `ms` and runs one frame of that length.
  void Frame(int ms) {
    clock.AdvanceMs(static_cast<uint32_t>(ms));
    now_ += int64_t{ms} * 1000;
    player.Update(ms);
  }
  int Revealed(int line) { return window->GetLine(line).GetRevealed(); }
  std::string Shown(int line) { return platform::Cp932ToUtf8(window->GetLine(line).GetText().View()); }
  // Runs frames until the page is complete (at most ten seconds).
  void FinishPage() {
    for (int i = 0; i < 1000 && player.GetLineState() == LineState::RevealText; ++i) Frame(10);
  }

  platform::ManualClock clock;
  testing::FakeStoryHost host;
  std::unique_ptr<MessageWindow> window;
  ScenarioPlayer player;
  int64_t now_ = 0;
};

struct RevealStep {
  int ms;        // time since the text started
  int revealed;  // bytes of line 0
  LineState state;
};

struct RevealCase {
  std::string text;
  std::vector<RevealStep> steps;
};

TEST_F(Playback, RevealsACharacterEveryThreeDelaysAndPausesAfterPunctuation) {
  const RevealCase cases[] = {
      // The full stop costs 0.75 s more: え follows at 0.12 + 0.78 = 0.90 s.
      {"あいう。えお",
       {{29, 0, LineState::RevealText},
        {31, 2, LineState::RevealText},
        {119, 6, LineState::RevealText},
        {121, 8, LineState::RevealText},
        {899, 8, LineState::RevealText},
        {901, 10, LineState::RevealText},
        {931, 12, LineState::RevealText},
        // The end of each line costs one step: 0.96, 0.99, 1.02.
        {1019, 12, LineState::RevealText},
        {1021, 12, LineState::PageComplete}}},
      // "！" before "？" does not pause; the question mark does.
      {"！？あ", {{61, 4, LineState::RevealText}, {839, 4, LineState::RevealText}, {841, 6, LineState::RevealText}}},
      // "！" at the end of a line pauses; so do "・" and "♪".
      {"あ！", {{61, 4, LineState::RevealText}, {839, 4, LineState::RevealText}, {899, 4, LineState::RevealText},
                {901, 4, LineState::PageComplete}}},
      {"・♪", {{31, 2, LineState::RevealText}, {809, 2, LineState::RevealText}, {811, 4, LineState::RevealText},
               {1589, 4, LineState::RevealText}, {1591, 4, LineState::RevealText}}},
      // An "@" stops the reveal after the mark.
      {"あ@い", {{61, 3, LineState::AtPause}, {2000, 3, LineState::AtPause}}},
  };
  // The cases follow each other on one window, each cut off mid-page.
  for (const RevealCase& c : cases) {
    SCOPED_TRACE(c.text);
    now_ = 0;
    Play({c.text});
    ASSERT_EQ(player.GetLineState(), LineState::RevealText);
    EXPECT_EQ(Revealed(0), 0);
    for (const RevealStep& step : c.steps) {
      At(step.ms);
      EXPECT_EQ(Revealed(0), step.revealed) << step.ms << " ms";
      EXPECT_EQ(player.GetLineState(), step.state) << step.ms << " ms";
    }
  }
}

TEST_F(Playback, TheKeyGoesOnAfterAPauseMarkAndTurnsPages) {
  Play({"あ@い", "一\n二\n三\n四\n五", "次"});
  At(61);
  ASSERT_EQ(player.GetLineState(), LineState::AtPause);
  player.Proceed();
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);
  Frame(29);
  EXPECT_EQ(Revealed(0), 3);
  Frame(2);
  EXPECT_EQ(Revealed(0), 5);
  FinishPage();
  ASSERT_EQ(player.GetLineState(), LineState::PageComplete);

  // Five display lines: three now, the key shows the last two, then the next line runs.
  player.Proceed();
  EXPECT_EQ(player.GetLineIndex(), 1);
  EXPECT_EQ(Shown(2), "三");
  FinishPage();
  player.Proceed();
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);
  EXPECT_EQ(Shown(0), "四");
  EXPECT_EQ(Shown(1), "五");
  EXPECT_EQ(Shown(2), "");
  EXPECT_EQ(Revealed(0), 0);
  EXPECT_EQ(window->GetCurrentLine(), 0);
  FinishPage();
  player.Proceed();
  EXPECT_EQ(player.GetLineIndex(), 2);
  EXPECT_EQ(Shown(0), "次");

  // Every page went to the backlog, newest first.
  Backlog& backlog = window->GetBacklog();
  ASSERT_EQ(backlog.GetPageCount(), 4);
  EXPECT_EQ(platform::Cp932ToUtf8(backlog.GetPage(1).GetLine(0).View()), "四");
  EXPECT_EQ(platform::Cp932ToUtf8(backlog.GetPage(2).GetLine(2).View()), "三");

  // Nothing during the reveal; the end of the sheet makes the player idle.
  player.Proceed();
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);
  FinishPage();
  player.Proceed();
  EXPECT_EQ(player.GetLineState(), LineState::Idle);
  EXPECT_EQ(Shown(0), "");
}

TEST_F(Playback, AutoModeTurnsThePageAfterThePageTimeAndTheVoice) {
  window->SetAutoMode(true);  // 0.15 s a character; a page stays 10 x 0.05 + 1.5 = 2 s
  Play({"一\n二\n三\n四", "次"});
  FinishPage();
  ASSERT_EQ(player.GetLineState(), LineState::PageComplete);
  host.playing[1] = true;
  Frame(1990);
  EXPECT_EQ(player.GetLineState(), LineState::PageComplete);
  Frame(20);
  Frame(60000);
  EXPECT_EQ(player.GetLineState(), LineState::PageComplete) << "the voice still plays";
  host.playing[1] = false;
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);
  EXPECT_EQ(Shown(0), "四");
  EXPECT_EQ(window->GetBacklog().GetPageCount(), 2) << "an automatic page turn is kept in the backlog too";

  FinishPage();
  Frame(2001);
  EXPECT_EQ(player.GetLineIndex(), 1);
  EXPECT_EQ(Shown(0), "次");
}

TEST_F(Playback, AutoModePassesPauseMarks) {
  window->SetAutoMode(true);
  Play({"あ@い"});
  for (int i = 0; i < 100 && player.GetLineState() == LineState::RevealText; ++i) Frame(10);
  ASSERT_EQ(player.GetLineState(), LineState::AtPause);
  Frame(2001);
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);
}

TEST_F(Playback, SkipModeRevealsWholePagesOnlyWithTheUnreadOption) {
  host.skipMode = true;
  host.skipUnread = true;
  Play({"あいう", "えお"});
  player.Update(16);
  EXPECT_EQ(player.GetLineState(), LineState::PageComplete);
  EXPECT_EQ(Revealed(0), 6);
  // The story handler steps on in skip mode: the step stops at the pause
  // state, and the next step runs the next line.
  player.Advance();
  EXPECT_EQ(player.GetLineState(), LineState::AtPause);
  player.Advance();
  EXPECT_EQ(player.GetLineIndex(), 1);
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);

  // Without the option skipping ends at the first text, which is then revealed as usual.
  host.skipUnread = false;
  player.Update(16);
  EXPECT_FALSE(host.skipMode);
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);
  EXPECT_EQ(Revealed(0), 0);
}

struct AdvanceCase {
  LineState from;
  bool skip;
  LineState to;
  int lineIndex;
};

TEST_F(Playback, AdvanceStepsToTheNextStateThatWaits) {
  const AdvanceCase cases[] = {
      {LineState::TimedWait, false, LineState::OneFrameStop, 0},
      {LineState::AnimationWait, false, LineState::OneFrameStop, 0},
      {LineState::OneFrameStop, false, LineState::RevealText, 0},  // the line has text: reveal it
      {LineState::TransitionWait, false, LineState::RevealText, 0},
      {LineState::Sound, false, LineState::RevealText, 0},
      {LineState::PageComplete, true, LineState::AtPause, 0},
      {LineState::PageComplete, false, LineState::RevealText, 1},  // the next line runs
      {LineState::AtPause, false, LineState::RevealText, 1},
      {LineState::GoOn, false, LineState::GoOn, 0},
      {LineState::Idle, false, LineState::Idle, 0},
  };
  for (const AdvanceCase& c : cases) {
    SCOPED_TRACE(ToInt(c.from));
    host.skipMode = false;
    Play({"あ", "い"});
    host.skipMode = c.skip;
    player.SetLineState(c.from);
    player.Advance();
    EXPECT_EQ(player.GetLineState(), c.to);
    EXPECT_EQ(player.GetLineIndex(), c.lineIndex);
  }

  // A line without text is not revealed: the step goes on to the next line.
  host.skipMode = false;
  Play({"", "い"});
  EXPECT_EQ(player.GetLineIndex(), 1) << "a line that needs nothing goes straight on";
  player.SetLineIndex(0);
  player.SetLineState(LineState::OneFrameStop);
  player.Advance();
  EXPECT_EQ(player.GetLineIndex(), 1);
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);
}

struct ProceedCase {
  LineState from;
  bool skip;
  bool animationPlays;
  LineState to;
};

TEST_F(Playback, ProceedActsOnlyWhereThePlayerWaits) {
  const ProceedCase cases[] = {
      {LineState::PageComplete, false, true, LineState::PageComplete},  // the blocking animation still plays
      {LineState::PageComplete, false, false, LineState::RevealText},   // next line
      {LineState::AtPause, false, false, LineState::RevealText},
      {LineState::Sound, false, false, LineState::RevealText},  // closes channel 2, next line
      {LineState::TimedWait, false, false, LineState::TimedWait},
      {LineState::AnimationWait, false, false, LineState::AnimationWait},
      {LineState::CaptureWait, false, false, LineState::CaptureWait},
      {LineState::TransitionWait, false, false, LineState::TransitionWait},
      {LineState::RevealText, false, false, LineState::RevealText},
  };
  gui::AnimationGroupSet animation;
  for (const ProceedCase& c : cases) {
    SCOPED_TRACE(ToInt(c.from));
    Play({"あ", "い"});
    host.skipMode = c.skip;
    animation.GetPlayer().SetPlaying(c.animationPlays);
    player.SetBlockingAnimation(&animation);
    player.SetWaitTime(500);
    player.SetLineState(c.from);
    const int closed = host.closed[2];
    player.Proceed();
    EXPECT_EQ(player.GetLineState(), c.to);
    EXPECT_EQ(host.closed[2] - closed, c.from == LineState::Sound ? 1 : 0);
    EXPECT_EQ(player.GetWaitTime(), 500);
  }
  // In skip mode the key ends a timed wait.
  host.skipMode = true;
  player.SetLineState(LineState::TimedWait);
  player.Proceed();
  EXPECT_EQ(player.GetWaitTime(), 0);
}

TEST_F(Playback, WaitsForTimeAnimationsSoundAndTransitions) {
  gui::AnimationGroupSet animation;

  // A timed wait of 500 ms that also waits for the animation list: the
  // waiting line runs again only when both are over.
  Play({"", "あ"});
  player.SetLineIndex(-1);  // as the wait tag leaves it
  player.SetLineState(LineState::TimedWait);
  player.SetWaitTime(500);
  player.SetWaitForAnimations(true);
  player.GetAnimationList().push_back(&animation);
  Frame(300);
  Frame(300);
  EXPECT_EQ(player.GetLineState(), LineState::TimedWait);
  EXPECT_EQ(player.GetWaitTime(), 0);
  player.GetAnimationList().clear();
  Frame(16);
  EXPECT_EQ(player.GetLineIndex(), 1);
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);

  // The blocking animation.
  Play({"あ"});
  animation.GetPlayer().SetPlaying(true);
  player.SetBlockingAnimation(&animation);
  player.SetLineState(LineState::AnimationWait);
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::AnimationWait);
  animation.GetPlayer().SetPlaying(false);
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::OneFrameStop);

  // The sound state waits for stream channel 2, except in skip mode.
  Play({"", "", "い"});
  player.SetLineIndex(0);
  player.SetLineState(LineState::Sound);
  host.playing[2] = true;
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::Sound);
  host.skipMode = true;
  host.skipUnread = true;
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::AtPause) << "skip mode stops the step at the pause state";
  host.skipMode = false;

  // The screen capture of a transition reruns the line; its end steps on.
  Play({"", "あ"});
  player.SetLineIndex(-1);
  player.SetLineState(LineState::CaptureWait);
  host.transitionState = graphics::Transition::State::kCaptureRequested;
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::CaptureWait);
  host.transitionState = graphics::Transition::State::kCaptured;
  Frame(16);
  EXPECT_EQ(player.GetLineIndex(), 1);
  player.SetLineState(LineState::TransitionWait);
  host.transitionState = graphics::Transition::State::kRunning;
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::TransitionWait);
  host.transitionState = graphics::Transition::State::kIdle;
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);
}

TEST_F(Playback, UpdateLeavesTheOtherStatesAlone) {
  Play({"あ"});
  for (LineState state : {LineState::OneFrameStop, LineState::PassedThrough6, LineState::PassedThrough9, LineState::Idle}) {
    player.SetLineState(state);
    player.SetTagPhase(TagPhase::Done);
    Frame(100);
    EXPECT_EQ(player.GetLineState(), state);
    EXPECT_EQ(player.GetTagPhase(), TagPhase::Done);
  }
  player.SetLineState(LineState::GoOn);
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::GoOn);
  EXPECT_EQ(player.GetTagPhase(), TagPhase::NotParsed);
}

}  // namespace
}  // namespace story
