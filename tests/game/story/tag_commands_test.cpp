// The five tag commands as a scenario line runs them: what they do to the
// player and (through the host) to the application, whether they block the
// line, and the boxes for unknown attributes and bad values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/message_window.h"
#include "game/story/scenario_player.h"
#include "tests/game/story/fake_story_host.h"
#include "tests/support/test_support.h"

namespace story {
namespace {

using testsupport::Sjis;
using Calls = std::vector<std::string>;

class TagCommandsTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    player.SetStoryHost(&host);
    player.SetMessageWindow(&window);
  }

  // Runs a tag column as the line at index 5 does; true when it blocks the line.
  bool Run(const std::string& column) {
    player.SetLineIndex(5);
    player.SetLineState(LineState::GoOn);
    player.SetTagPhase(TagPhase::NotParsed);
    return player.RunTagColumn(utility::String::FromBytes(column));
  }
  // The texts of the boxes shown since the last call, all titled "エラーでございます".
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : testsupport::MessageBoxes().Take()) {
      EXPECT_EQ(box.title, Sjis("エラーでございます"));
      texts.push_back(box.text);
    }
    return texts;
  }

  testing::FakeStoryHost host;
  MessageWindow window;
  ScenarioPlayer player;
};

TEST_F(TagCommandsTest, WaitBlocksTheLineForItsTimeOrItsAnimations) {
  struct Case {
    const char* column;
    bool skip;
    bool blocks;
    int waitTime;
    bool waitForAnimations;
    std::vector<std::string> boxes;
  };
  const std::vector<Case> cases = {
      {"<wait time=\"1500\"/>", false, true, 1500, false, {}},
      {"<wait time=\"1500\"/>", true, true, 0, false, {}},
      {"<wait anim='1' time='500'/>", false, true, 500, true, {}},
      {"<wait anim=''/>", false, true, -1, true, {}},
      // Nothing to wait for: the line goes on at once instead of stopping for good.
      {"<wait/>", false, false, -1, false, {}},
      {"<wait foo='1'/>", false, false, -1, false, {"wait" + Sjis("タグ 不明な要素 ") + "foo"}},
  };
  for (const Case& c : cases) {
    host.skipMode = c.skip;
    player.SetWaitTime(-1);
    player.SetWaitForAnimations(false);
    EXPECT_EQ(Run(c.column), c.blocks) << c.column;
    EXPECT_EQ(player.GetLineIndex(), c.blocks ? 4 : 5) << c.column;
    EXPECT_EQ(player.GetLineState(), c.blocks ? LineState::TimedWait : LineState::GoOn) << c.column;
    EXPECT_EQ(player.GetWaitTime(), c.waitTime) << c.column;
    EXPECT_EQ(player.GetWaitForAnimations(), c.waitForAnimations) << c.column;
    EXPECT_EQ(Boxes(), c.boxes) << c.column;
  }
}

TEST_F(TagCommandsTest, TransPreparesTheWipeAndWaitsForTheCapture) {
  EXPECT_TRUE(Run("<trans rule='tr05.png' tone='12.5' time='800'/>"));
  EXPECT_EQ(host.Take(), (Calls{"LoadTransitionMask tr05.png", "SetTransitionDefaultDuration 800",
                                "SetTransitionSoftness 12.500000", "RequestTransitionCapture"}));
  EXPECT_EQ(player.GetLineState(), LineState::CaptureWait);
  EXPECT_EQ(player.GetLineIndex(), 4);

  // Bad values keep the previous settings; the wipe is still prepared.
  EXPECT_TRUE(Run("<trans tone='soft' time='1s' x='1'/>"));
  EXPECT_EQ(host.Take(), Calls{"RequestTransitionCapture"});
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"trans" + Sjis("タグ timeの指定が不正です。") + "1s",
                                               "trans" + Sjis("タグ toneの指定が不正です。") + "soft",
                                               "trans" + Sjis("タグ 不明な要素 ") + "x"}));
}

TEST_F(TagCommandsTest, PlayModeSwitchesAutoSkipAndAnimWaitAndGoesOn) {
  EXPECT_FALSE(Run("<playmode auto='true' skip='true' animwait='false'/>"));
  EXPECT_TRUE(window.GetAutoMode());
  EXPECT_TRUE(host.skipMode);
  EXPECT_FALSE(player.GetAnimWait());
  EXPECT_EQ(player.GetLineIndex(), 5);

  // Only "true" and "false", case-sensitively; anything else leaves the setting.
  EXPECT_FALSE(Run("<playmode auto='yes' skip='False' animwait='true'/>"));
  EXPECT_TRUE(window.GetAutoMode());
  EXPECT_TRUE(host.skipMode);
  EXPECT_TRUE(player.GetAnimWait());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"playmode" + Sjis("タグ playmodeの指定が不正です。") + "yes",
                                               "playmode" + Sjis("タグ playmodeの指定が不正です。") + "False"}));
}

TEST_F(TagCommandsTest, BgmPreparesTheNextMusicAndOnlyLowersItsVolume) {
  EXPECT_FALSE(Run("<bgm volume='-300' start_time='1.5' begin='2' end='30.25' fade_in='300' fade_out='-400'/>"));
  // Attributes in name order: fade_out before volume.
  EXPECT_EQ(host.Take(), (Calls{"SetStreamLoopStart 0 2.000000", "SetStreamLoopEnd 0 30.250000",
                                "SetStreamFadeInStep 0 300", "FadeOutStream 0 -400",
                                "SetStreamStartTime 0 1.500000", "SetStreamPlayVolume 0 -300"}));
  host.fadingOut[0] = false;

  struct Case {
    int stored;
    const char* value;
    bool fading;
    std::string call;
  };
  for (const Case& c : {Case{0, "-300", false, "SetStreamCurrentVolume 0 -300"},
                        Case{-1000, "500", false, "SetStreamCurrentVolume 0 -1000"},
                        Case{-9500, "-300", false, "SetStreamCurrentVolume 0 -9600"},
                        Case{-200, "-2000000000", false, "SetStreamCurrentVolume 0 -9600"},
                        Case{-200, "-100", true, "SetStreamPlayVolume 0 -300"}}) {
    host.volume[0] = c.stored;
    host.fadingOut[0] = c.fading;
    EXPECT_FALSE(Run(std::string("<bgm volume='") + c.value + "'/>"));
    EXPECT_EQ(host.Take(), Calls{c.call}) << c.stored << " " << c.value;
  }

  // Bad numbers are ignored without a box, except fade_out, which fades with -600.
  EXPECT_FALSE(Run("<bgm fade_out='' volume='x' begin='b' fade_in='1.5' loud='1'/>"));
  EXPECT_EQ(host.Take(), Calls{"FadeOutStream 0 -600"});
  EXPECT_EQ(Boxes(), std::vector<std::string>{"bgm" + Sjis("タグ 不明な要素 ") + "loud"});
}

TEST_F(TagCommandsTest, BattleStartsAtAnAcceptedLocationAndBlocksTheLine) {
  host.battleLocations = {"3"};
  EXPECT_FALSE(Run("<battle id='99'/>"));
  EXPECT_EQ(Boxes(), std::vector<std::string>{Sjis("戦闘設定が異常です。")});
  EXPECT_EQ(player.GetLineIndex(), 5);

  // Attributes after a started battle are not visited ("z" would show a box).
  EXPECT_TRUE(Run("<battle id='3' z='1'/>"));
  EXPECT_EQ(host.Take(), (Calls{"StartLocationBattle 99", "StartLocationBattle 3"}));
  EXPECT_EQ(player.GetLineIndex(), 4);
  EXPECT_EQ(host.gameState, 18);

  // A known location with no battle scene: no box, the line goes on.
  host.battleSceneReady = false;
  host.gameState = 3;
  EXPECT_FALSE(Run("<battle id='3'/>"));
  EXPECT_EQ(host.Take(), Calls{"StartLocationBattle 3"});
  EXPECT_EQ(player.GetLineIndex(), 5);
  EXPECT_EQ(host.gameState, 3);
  EXPECT_TRUE(Boxes().empty());

  host.debugStart = true;
  EXPECT_FALSE(Run("<battle id='3'/>"));
  EXPECT_EQ(host.Take(), Calls{});
}

}  // namespace
}  // namespace story
