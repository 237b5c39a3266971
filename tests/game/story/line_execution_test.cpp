// Scenario lines run column by column against a recording host: tags, text,
// pictures, music, voice and sound in order, the line states they leave, the
// layer rules of the picture columns and the end of a story part.
#include <gtest/gtest.h>

#include <map>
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

using testsupport::Sjis;
using Calls = std::vector<std::string>;
using Cells = std::map<int, std::string>;  // sheet column -> UTF-8 text

utility::String S(const std::string& utf8) { return utility::String::FromBytes(Sjis(utf8)); }

// Sheet columns.
constexpr int kTag = 1, kText = 7, kAnimation = 9, kLabel = 10, kSound = 13, kVoice = 14, kMusic = 15;
constexpr int kBackground1 = 16, kChar1 = 11, kChar2 = 12, kChar3 = 24, kChar4 = 25, kChar6 = 27;

class LineExecution : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    // A page shows whole on its first frame; the automatic page time is 1.5 s.
    window.SetCharacterDelay(0);
    window.SetAutoDelay(0);
    player.SetMessageWindow(&window);
    player.SetStoryHost(&host);
    player.SetPictureHook([this](int layer, const utility::String& picture, bool keep, bool async) {
      host.Record("Picture " + std::to_string(layer) + " " + testing::FakeStoryHost::U(picture) +
                  (keep ? " keep" : "") + (async ? " async" : ""));
    });
  }
  void Play(const std::vector<Cells>& lines) {
    utility::CsvRows rows{{"sheet", "0", "0"}};
    for (const Cells& cells : lines) {
      utility::CsvRow row(ScenarioLine::kCells);
      for (const auto& [column, text] : cells) row[static_cast<size_t>(column)] = S(text);
      rows.push_back(row);
    }
    player.Start("01_00.csv", [rows](const utility::String&, utility::CsvRows& out) {
      out = rows;
      return true;
    });
  }
  // One frame of the story state as its handler runs it (no skip mode here).
  void Frame(int ms) {
    clock.AdvanceMs(static_cast<uint32_t>(ms));
    player.Update(ms);
    if (player.GetLineState() == LineState::OneFrameStop) player.Advance();
  }
  std::string Shown(int line) { return platform::Cp932ToUtf8(window.GetLine(line).GetText().View()); }

  // Installed before the window, whose stopwatches take the clock's frequency when made.
  struct ManualTime {
    platform::ManualClock clock;
    ManualTime() { platform::SetClock(&clock); }
    ~ManualTime() { platform::SetClock(nullptr); }
  } time;
  platform::ManualClock& clock = time.clock;
  testing::FakeStoryHost host;
  MessageWindow window;
  ScenarioPlayer player;
};

TEST_F(LineExecution, AStoryPartRunsItsColumnsInOrderThroughEveryWait) {
  // The blocking animation the transition line plays.
  gui::AnimationGroupSet& wipe = host.animations[S("エフェクト")];
  wipe.SetName(S("エフェクト"));
  wipe.GetPlayer().GetLabels().push_back({S("トランシジョン"), 0});
  host.battleLocations = {"3"};

  Play({
      {{kMusic, "bgm_01.ogg"}, {kBackground1, "背景01.png"}},
      {{kTag, "<trans rule='tr10.png' time='600'/>"}, {kAnimation, "エフェクト"}, {kLabel, "トランシジョン"}},
      {{kText, "｜漢字《かんじ》｜です@よ"}, {kVoice, "v001.ogg"}, {kChar1, "立ち絵01.png"}},
      {{kTag, "<wait time='500'/>"}, {kSound, "決定.wav"}},
      {{kTag, "<bgm start_time='2' begin='1' end='9' fade_in='300' fade_out='-300' volume='-500'/>"},
       {kMusic, "bgm_02.ogg"}},
      {{kTag, "<playmode auto='true'/>"}, {kText, "自動"}},
      {{kTag, "<battle id='3'/>"}, {kText, "戦いの後"}},
      {{kMusic, "<clear>"}, {kVoice, "<clear>"}, {kSound, "<clear>"}, {kBackground1, "<clear>"}},
  });
  // Line 0 goes straight on; line 1 waits for the screen capture.
  EXPECT_EQ(host.Take(), (Calls{"Picture 0 背景01.png", "LoadStream 0 bgm_01.ogg", "PlayStream 0 1",
                                "LoadTransitionMask tr10.png", "SetTransitionDefaultDuration 600",
                                "RequestTransitionCapture"}));
  EXPECT_EQ(player.GetLineState(), LineState::CaptureWait);
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::CaptureWait);

  // Captured: the line runs again past its tag, starts the wipe and waits for its animation.
  host.transitionState = graphics::Transition::State::kCaptured;
  Frame(16);
  EXPECT_EQ(host.Take(), Calls{"StartTransition 0 0"});
  EXPECT_EQ(player.GetLineState(), LineState::AnimationWait);
  EXPECT_EQ(player.GetBlockingAnimation(), &wipe);
  wipe.GetPlayer().SetPlaying(false);

  // The animation is over: the ruby text with its voice shows whole, and waits for the key.
  Frame(16);
  EXPECT_EQ(host.Take(), (Calls{"Picture 8 立ち絵01.png", "LoadStream 1 v001.ogg", "PlayStream 1 0"}));
  EXPECT_EQ(player.GetLineState(), LineState::RevealText);
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::PageComplete);
  EXPECT_EQ(Shown(0), "漢字です@よ");
  ASSERT_EQ(window.GetLine(0).GetRubySpans().size(), 1u);

  // The key: a timed wait, then the line's effect sound, which waits for nothing here.
  player.Proceed();
  EXPECT_EQ(player.GetLineState(), LineState::TimedWait);
  EXPECT_EQ(host.Take(), Calls{});
  Frame(499);
  EXPECT_EQ(player.GetLineState(), LineState::TimedWait);
  Frame(1);
  EXPECT_EQ(host.Take(), Calls{"PlayEffectSound 1 決定.wav"});
  EXPECT_EQ(player.GetLineState(), LineState::Sound);

  // The bgm tag prepares the next music; the playing music fades into it. Auto mode then shows the text.
  host.playing[0] = true;
  Frame(16);
  EXPECT_EQ(host.Take(),
            (Calls{"SetStreamLoopStart 0 1.000000", "SetStreamLoopEnd 0 9.000000", "SetStreamFadeInStep 0 300",
                   "FadeOutStream 0 -300", "SetStreamStartTime 0 2.000000", "SetStreamPlayVolume 0 -500",
                   "ChangeStream 0 bgm_02.ogg"}));
  EXPECT_TRUE(window.GetAutoMode());
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::PageComplete);
  EXPECT_EQ(Shown(0), "自動");

  // The page turns by itself 1.5 s after it is complete and once the voice
  // has ended; the battle line then starts its battle.
  Frame(1600);
  EXPECT_EQ(player.GetLineState(), LineState::PageComplete);
  host.playing[1] = false;
  Frame(16);
  EXPECT_EQ(host.Take(), Calls{"StartLocationBattle 3"});
  EXPECT_EQ(host.gameState, 18);
  EXPECT_EQ(player.GetLineState(), LineState::GoOn);
  EXPECT_EQ(player.GetLineIndex(), 5);

  // After the battle the line runs again, without a second battle.
  player.RunUntilBlocked();
  EXPECT_EQ(Shown(0), "戦いの後");
  EXPECT_EQ(host.Take(), Calls{});
  Frame(16);
  player.Proceed();

  // "<clear>" closes music, voice and stream channel 2 and empties layer 0; the sheet then ends.
  EXPECT_EQ(host.Take(), (Calls{"Picture 0 <clear>", "CloseStream 0", "CloseStream 1", "CloseStream 2"}));
  EXPECT_EQ(player.GetLineState(), LineState::Sound);
  Frame(16);
  EXPECT_EQ(player.GetLineState(), LineState::Idle);
  EXPECT_EQ(host.Take(), (Calls{"Request EndPart", "Request ToCamp"}));
  EXPECT_FALSE(host.skipMode);
}

TEST_F(LineExecution, EachPictureColumnFollowsTheRuleOfItsLayer) {
  struct Case {
    int column;
    const char* animation;
    const char* label;
    const char* picture;
    std::string call;  // the load, or "" for none
  };
  const std::vector<Case> cases = {
      {kBackground1, "", "", "a.png", "Picture 0 a.png"},
      {kBackground1, "", "", "<clear>", "Picture 0 <clear>"},
      {kBackground1, "2層背景画像1", "", "a.png", "Picture 0 a.png keep"},
      {kBackground1, "背景スクロール", "", "a.png", "Picture 0 a.png keep"},
      {kBackground1 + 3, "背景スクロール", "", "a.png", "Picture 3 a.png keep"},
      {kBackground1 + 3, "2層背景画像1", "", "a.png", "Picture 3 a.png"},
      {kBackground1 + 7, "", "", "<clear>", "Picture 7 <clear>"},
      {kChar1, "2層キャラ1", "", "c.png", "Picture 8 c.png keep"},
      {kChar2, "2層キャラ1", "", "c.png", "Picture 9 c.png"},
      {kChar2, "2層キャラ2", "", "c.png", "Picture 9 c.png keep"},
      {kChar3, "2層キャラ3", "", "c.png", "Picture 10 c.png keep"},
      {kChar3, "", "", "<clear>", "Picture 10 <clear>"},
      {kChar4, "2層キャラ1", "", "c.png", "Picture 11 c.png"},
      {kChar6, "キャラ6", "スタッフロール", "roll.png", "Picture 13 roll.png async"},
      {kChar6, "キャラ6", "", "roll.png", "Picture 13 roll.png"},
      {28, "", "", "<clear>", "Picture 14 <clear>"},
      {kBackground1, "", "", "<CLEAR>", "Picture 0 <CLEAR>"},  // only the exact text clears
  };
  for (const Case& c : cases) {
    Cells cells{{kAnimation, c.animation}, {c.column, c.picture}};
    // The animation table is empty: a label would show the missing-animation box.
    if (*c.label) cells[kLabel] = c.label;
    Play({cells, {{kText, "stop"}}});
    EXPECT_EQ(host.Take(), Calls{c.call}) << c.column << " " << c.animation << " " << c.picture;
    if (*c.label) testsupport::MessageBoxes().Take();
  }
}

TEST_F(LineExecution, MusicAndVoiceFollowSkipModeAndTheChannelState) {
  struct Case {
    bool skip;
    bool playing;
    bool fading;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {false, false, false, {"LoadStream 0 m.ogg", "PlayStream 0 1", "LoadStream 1 v.ogg", "PlayStream 1 0"}},
      {false, true, false, {"FadeOutStream 0 -600", "ChangeStream 0 m.ogg", "LoadStream 1 v.ogg", "PlayStream 1 0"}},
      {false, true, true, {"ChangeStream 0 m.ogg", "LoadStream 1 v.ogg", "PlayStream 1 0"}},
      // In skip mode the music starts at once and the voice is not played.
      {true, true, true, {"LoadStream 0 m.ogg", "PlayStream 0 1"}},
  };
  for (const Case& c : cases) {
    host.skipMode = c.skip;
    host.playing[0] = c.playing;
    host.fadingOut[0] = c.fading;
    Play({{{kMusic, "m.ogg"}, {kVoice, "v.ogg"}}, {{kText, "stop"}}});
    EXPECT_EQ(host.Take(), c.calls) << c.skip << c.playing << c.fading;
  }
}

TEST_F(LineExecution, TheEndOfAMainStoryPartMovesTheGameOn) {
  struct Case {
    int part;
    bool debugStart;
    Calls calls;
    int partAfter;
    bool held;
  };
  const std::vector<Case> cases = {
      {2, false, {"Request EndPart", "Request ToNextPart"}, 3, false},
      {6, false, {"Request EndPart", "Request ToNextPart"}, 7, true},
      {7, false, {"Request EndPart", "Request ToTitle"}, 7, false},
      {2, true, {}, 2, false},  // a developer start leaves everything as it is
  };
  for (const Case& c : cases) {
    data::GameData& game = host.gameData;
    game.SetBattleMode(0);
    game.SetPart(c.part);
    game.SetPartHeld(false);
    // The party was already set up for this part, so the game database is not needed.
    game.SetStoryPartyApplied(true);
    host.debugStart = c.debugStart;
    Play({});
    EXPECT_EQ(player.GetLineState(), LineState::Idle);
    EXPECT_EQ(host.Take(), c.calls) << c.part;
    EXPECT_EQ(game.GetPart(), c.part) << "an applied story party keeps the part";
    EXPECT_EQ(game.IsPartHeld(), c.held) << c.part;
    EXPECT_EQ(game.IsStoryPartyApplied(), c.debugStart) << c.part;
  }
}

}  // namespace
}  // namespace story
