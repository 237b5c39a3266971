// The way into a battle from the map and out of it again: the free battle's
// background, music and hours, the camp after a free battle and the story
// after a battle of the story.
#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/flow/free_battle.h"
#include "app/flow/camp_scenes.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/graphics/transition.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/log.h"
#include "engine/sound/sound_player.h"
#include "game/battle/battle_scene.h"
#include "game/data/builtin_tables.h"
#include "game/frontend/save_file.h"
#include "game/frontend/title_scene.h"
#include "game/camp/camp_scene.h"
#include "game/map/map_scene.h"
#include "tests/app/app_test_data.h"
#include "tests/support/test_support.h"

namespace app {
namespace {

// Each case gives the hours before and after one counted free battle. Four hours are added and the
// total stops at 72, so 70 and 68 both become 72, 10 becomes 14, and 72 stays 72.
TEST(FreeBattleRules, FourHoursPassUpToTheCapAndTheReserveRestsUpToZero) {
  struct Case {
    int hours, hoursAfter;
  };
  for (const Case& c : {Case{70, 72}, Case{68, 72}, Case{10, 14}, Case{72, 72}}) {
    data::GameData game;
    game.SetHours(c.hours);
    // Each party slot starts at its own counter (slot times ten) with status flags 3. The checks
    // below can then tell that every slot gained exactly four hours and had its flags cleared.
    for (int slot = 0; slot < data::GameData::kPartySlots; ++slot) {
      game.GetPartyMember(slot)->SetHourCounter(slot * 10);
      game.GetPartyMember(slot)->SetStatusFlags(3);
    }
    game.GetReserve().resize(4);
    // Reserve counters at or below zero move four hours toward zero and stop there: -16 becomes
    // -12, -2 and -4 both end at 0, and 0 stays 0.
    const int reserve[] = {-16, -2, -4, 0};
    for (int i = 0; i < 4; ++i) game.GetReserve()[static_cast<size_t>(i)].SetHourCounter(reserve[i]);

    CountFreeBattle(game);
    EXPECT_EQ(game.GetFreeBattles(), 1);
    EXPECT_EQ(game.GetHours(), c.hoursAfter) << c.hours;
    for (int slot = 0; slot < data::GameData::kPartySlots; ++slot) {
      EXPECT_EQ(game.GetPartyMember(slot)->GetHourCounter(), slot * 10 + 4);  // no cap for the party
      EXPECT_EQ(game.GetPartyMember(slot)->GetStatusFlags(), 0);
    }
    const int expected[] = {-12, 0, 0, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game.GetReserve()[static_cast<size_t>(i)].GetHourCounter(), expected[i]) << i;
  }
}

TEST(FreeBattleRules, TheBackgroundTakesTheLateMapPicturesFrom48Hours) {
  struct Case {
    int hours;
    const data::LocationRows& table;
  };
  // At 47 hours location row 3 still comes from the first table; from 48 hours it comes from the
  // late table.
  for (const Case& c : {Case{47, data::LocationTable}, Case{48, data::LateLocationTable}}) {
    const auto line = FreeBattleBackgroundLine(3, c.hours);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->GetAnimationName(), SJ("背景スクロール"));
    EXPECT_EQ(utility::ToUtf8(line->GetAnimationLabel()), "白花半・戦闘3");
    // Layers 0 to 7 take cells 2 to 9 of the location's row, so the first two cells of a row are
    // skipped. Layer 8 and the text stay empty.
    for (int layer = 0; layer < 8; ++layer)
      EXPECT_EQ(line->GetLayerPicture(layer), c.table[3][static_cast<size_t>(2 + layer)]) << c.hours << " " << layer;
    EXPECT_TRUE(line->GetText().IsEmpty());
    EXPECT_TRUE(line->GetLayerPicture(8).IsEmpty());
  }
  // One concrete picture name pins the late table's first layer for location 3 without going
  // through the table itself.
  EXPECT_EQ(utility::ToUtf8(FreeBattleBackgroundLine(3, 48)->GetLayerPicture(0)), "map08_02_01.png");
  // A negative location and location 15 both give no line at all, not an empty one.
  EXPECT_FALSE(FreeBattleBackgroundLine(-1, 0).has_value());
  EXPECT_FALSE(FreeBattleBackgroundLine(15, 0).has_value());
}

TEST(FreeBattleRules, ChapterOnePlaysTheLoopedTheme) {
  const BattleMusic first = FreeBattleMusic(1);
  EXPECT_STREQ(first.name, "bgm_104.ogg");
  EXPECT_DOUBLE_EQ(first.loopStart, 0.72);
  EXPECT_DOUBLE_EQ(first.loopEnd, 163.23);
  // Every other chapter tried, chapter 0 among them, plays the second theme with a loop end of 0.
  for (int chapter : {0, 2, 6}) {
    const BattleMusic other = FreeBattleMusic(chapter);
    EXPECT_STREQ(other.name, "bgm_105.ogg") << chapter;
    EXPECT_EQ(other.loopEnd, 0) << chapter;
  }
}

class BattleHandlers : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    WriteLooseDataSet(dir);
    gui::ResetFrameState();
    SetApplication(&application);
    application.RecreateAdvScene();
    application.StartGame();  // the story scene with its layers, the animation file, the tables
  }
  void TearDown() override {
    // Shutdown runs while the application is still installed; only then is the global pointer
    // cleared.
    application.Shutdown();
    SetApplication(nullptr);
    testsupport::MessageBoxes().Take();  // the data set has no map or battle pictures here
    testsupport::HeadlessTest::TearDown();
  }
  // GetActiveScene gives a pointer to the active-scene slot. It is read through here so tests can
  // compare it with the application's scene slots.
  gui::Scene* Active() const { return *gui::GetActiveScene(); }

  // The map stands on the spot of `kind` with the screen black: its next run takes it.
  bool TakeSpot(map::SpotKind kind) {
    // The map pointer below is used unchecked, so RebuildCampScenes must leave a map scene in its
    // slot.
    RebuildCampScenes(application);
    application.SetGameState(core::GameState::kMap);
    map::MapScene* map = app::Get<map::MapScene>(application);
    // Scans the six spots for the first one with a non-negative location and the wanted kind. A
    // false result tells the caller that no such spot exists for the current chapter and part.
    for (int i = 0; i < 6; ++i) {
      if (map->GetSpot(i).location < 0 || map->GetSpot(i).kind != kind) continue;
      map->SetCursor(i);
      // With the cursor on the spot and the black-hold phase set, one UpdateMapState(16) call in
      // each test is enough to leave the map.
      map->SetState(map::MapScene::Phase::kBlackHold);
      return true;
    }
    return false;
  }
  // The battle has played its closing: its next run reports the end.
  void EndBattle(int mode) {
    application.GetGameData().SetBattleMode(mode);
    application.SetGameState(core::GameState::kBattle);
    // A battle scene already present, such as one a story battle line entered, is kept as it is.
    // Only a missing one is created and given its sprites.
    if (!app::Get<battle::BattleScene>(application)) {
      application.RecreateBattleScene();
      app::Get<battle::BattleScene>(application)->SetupSprites();
    }
    // Closing is the substate that makes the next UpdateBattleState report the battle's end to the
    // flow.
    app::Get<battle::BattleScene>(application)->Rules().State().state = battle::SubState::kClosing;
  }

  // dir is declared before application, so the folder exists before the application is built and
  // is destroyed after it.
  testsupport::TempDir dir;
  Application application;
};

TEST_F(BattleHandlers, AFreeBattleChosenOnTheMapOpensTheBattleBehindAWipe) {
  // Both chapters run on the same application. The second pass works because TakeSpot rebuilds the
  // camp scenes that the first pass freed.
  for (int chapter : {1, 2}) {
    application.GetGameData().SetChapter(chapter);
    application.GetGameData().SetPart(1);
    ASSERT_TRUE(TakeSpot(map::SpotKind::kEasy)) << chapter;
    UpdateMapState(16);
    EXPECT_EQ(application.GetGameState(), core::GameState::kBattle);
    EXPECT_EQ(app::Get<map::MapScene>(application), nullptr);
    EXPECT_EQ(app::Get<camp::CampScene>(application), nullptr);
    EXPECT_EQ(app::Get<frontend::TitleScene>(application), nullptr);
    ASSERT_NE(app::Get<battle::BattleScene>(application), nullptr);
    EXPECT_TRUE(app::Get<battle::BattleScene>(application)->IsSetUp());
    EXPECT_EQ(Active(), app::Get<battle::BattleScene>(application));
    // A battle begun from the map has mode 1. A transition that is not idle is the wipe over the
    // change.
    EXPECT_EQ(application.GetGameData().GetBattleMode(), 1);
    EXPECT_NE(application.GetTransition().GetState(), graphics::Transition::State::kIdle);
  }
}

TEST_F(BattleHandlers, TheMainScenarioOfASpotStartsItsSheetWithTheBattleReady) {
  application.GetGameData().SetChapter(0);
  application.GetGameData().SetPart(1);
  ASSERT_TRUE(TakeSpot(map::SpotKind::kMain));
  UpdateMapState(16);
  EXPECT_EQ(application.GetGameState(), core::GameState::kStory);
  // Chapter 0 with part 1 starts "01_01.csv". The battle scene is already set up for the sheet's
  // battle lines.
  EXPECT_EQ(utility::ToUtf8(application.GetScenarioPlayer().GetStartedScenario()), "01_01.csv");
  ASSERT_NE(app::Get<battle::BattleScene>(application), nullptr);
  EXPECT_TRUE(app::Get<battle::BattleScene>(application)->IsSetUp());
  EXPECT_EQ(app::Get<camp::CampScene>(application), nullptr);
}

// A sheet of 30-cell rows: a header, then one line per (tag, text).
std::string Sheet(const std::vector<std::pair<std::string, std::string>>& lines) {
  // Cell 1 holds the tag and cell 7 the text. For example, row("<battle id='1'/>", "") gives one
  // comma, the tag, 28 more commas and CRLF.
  auto row = [](const std::string& tag, const std::string& text) {
    std::vector<std::string> cells(30);
    cells[1] = tag;
    cells[7] = text;
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i];
    return out + "\r\n";
  };
  // A first row of 30 empty cells stands as the header.
  std::string sheet = row("", "");
  for (const auto& [tag, text] : lines) sheet += row(tag, text);
  return sheet;
}

TEST_F(BattleHandlers, AStoryBattleGoesOnBehindItsLineInTheSameFrameAndWritesNoSave) {
  dir.Write("text/battle.csv", Sheet({{"<battle id='1'/>", ""}, {"", "after"}, {"", "later"}}));
  application.RecreateBattleScene();
  app::Get<battle::BattleScene>(application)->SetupSprites();
  application.GetGameData().SetRunBattleCount(2);
  application.GetGameData().SetHours(30);
  application.SetGameState(core::GameState::kStory);
  // Start runs the sheet's first line within this call, so the battle tag has already switched the
  // state to battle when it returns.
  application.GetScenarioPlayer().Start("battle.csv");
  ASSERT_EQ(application.GetGameState(), core::GameState::kBattle);  // the battle line entered the battle

  // Mode 0 with the existing battle scene makes this the end of a story battle.
  EndBattle(0);
  UpdateBattleState(16);
  EXPECT_EQ(application.GetGameState(), core::GameState::kStory);
  EXPECT_EQ(Active(), app::Get<story::AdvScene>(application));
  EXPECT_EQ(application.GetScenarioPlayer().GetLineIndex(), 1);  // the line after the battle, waiting for its text
  EXPECT_EQ(application.GetGameData().GetRunBattleCount(), 3);
  // Unlike a free battle, a story battle adds no hours and writes no autosave. Its run battle
  // count still rises from 2 to 3.
  EXPECT_EQ(application.GetGameData().GetHours(), 30);
  EXPECT_NE(app::Get<battle::BattleScene>(application), nullptr);
  EXPECT_FALSE(dir.Exists("save/save00.dat"));
  application.SetGameState(core::GameState::kBattle);
  UpdateBattleState(16);  // the closed battle reports its end only once
  EXPECT_EQ(application.GetGameData().GetRunBattleCount(), 3);
}

TEST_F(BattleHandlers, TheSideStoryOfTheShopSpotFightsItsBattleLine) {
  // The second story part's side story is the sheet of part 1 with "+" before ".csv".
  dir.Write("text/01_01+.csv", Sheet({{"<battle id='1'/>", ""}, {"", "after"}}));
  application.GetGameData().SetChapter(0);
  application.GetGameData().SetPart(2);
  application.GetGameData().SetBattles(4);
  // With no battle scene left, the side-story spot has to create one itself for its battle line.
  application.FreeBattleScene();  // the end of the story part freed it
  ASSERT_TRUE(TakeSpot(map::SpotKind::kSideStory));
  UpdateMapState(16);
  EXPECT_EQ(utility::ToUtf8(application.GetScenarioPlayer().GetStartedScenario()), "01_01+.csv");
  EXPECT_EQ(application.GetGameState(), core::GameState::kBattle);
  battle::BattleScene* battle = app::Get<battle::BattleScene>(application);
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(Active(), battle);
  // Starting the side story's battle raised the battle count from 4 to 5.
  EXPECT_EQ(application.GetGameData().GetBattles(), 5);
  EXPECT_EQ(application.GetGameData().GetBattleLocation(), 7);  // location number 1
  // The fight runs: the battle goes on frame after frame.
  for (int frame = 0; frame < 30; ++frame) UpdateBattleState(16);
  EXPECT_EQ(application.GetGameState(), core::GameState::kBattle);
  EXPECT_EQ(Active(), battle);
  EXPECT_NE(battle->Rules().State().state, battle::SubState::kOpening);
}

TEST_F(BattleHandlers, ABattleLineWithoutABattleSceneLetsTheStoryGoOn) {
  platform::OpenLog("system.log");
  dir.Write("text/battle.csv", Sheet({{"<battle id='1'/>", ""}, {"", "after"}}));
  application.FreeBattleScene();
  data::GameData& game = application.GetGameData();
  game.SetBattles(4);
  game.SetRunBattleCount(1);
  game.SetBattleLocation(3);
  application.SetSkipMode(true);
  application.SetGameState(core::GameState::kStory);
  application.GetScenarioPlayer().Start("battle.csv");
  // Nothing of the battle happens. The state, the skip mode and the three counters keep their
  // values, and the line is passed. The missing scene is only logged, never shown in a box.
  EXPECT_EQ(application.GetGameState(), core::GameState::kStory);
  EXPECT_TRUE(application.GetSkipMode());
  EXPECT_EQ(game.GetBattles(), 4);
  EXPECT_EQ(game.GetRunBattleCount(), 1);
  EXPECT_EQ(game.GetBattleLocation(), 3);
  EXPECT_EQ(application.GetScenarioPlayer().GetLineIndex(), 1);  // the text after the battle line
  EXPECT_TRUE(testsupport::MessageBoxes().Take().empty());
  EXPECT_NE(dir.Read("system.log").find(SJ("戦闘シーンがないため").View()), std::string::npos);
  platform::CloseLog();
}

TEST_F(BattleHandlers, AFreeBattleEndsAtTheCampWithTheHoursSaved) {
  // 70 hours plus the battle's four reaches the cap, so 72 is expected. Skip mode is on to show
  // that the return to the camp turns it off.
  application.GetGameData().SetHours(70);
  application.GetGameData().SetFreeBattles(5);
  application.SetSkipMode(true);
  EndBattle(3);
  UpdateBattleState(16);
  EXPECT_FALSE(application.GetSkipMode());
  EXPECT_EQ(application.GetGameState(), core::GameState::kCamp);
  EXPECT_EQ(app::Get<battle::BattleScene>(application), nullptr);
  ASSERT_NE(app::Get<camp::CampScene>(application), nullptr);
  EXPECT_EQ(Active(), app::Get<camp::CampScene>(application));
  EXPECT_NE(app::Get<map::MapScene>(application), nullptr);
  EXPECT_NE(app::Get<frontend::TitleScene>(application), nullptr);
  EXPECT_EQ(application.GetGameData().GetHours(), 72);
  EXPECT_EQ(application.GetGameData().GetFreeBattles(), 6);
  // The autosave goes to save slot 00. It is read back to show that the capped hours were saved.
  ASSERT_TRUE(dir.Exists("save/save00.dat"));
  data::GameData loaded;
  ASSERT_TRUE(frontend::ReadSaveFile(loaded, SJ(".\\save\\save00.dat")));
  EXPECT_EQ(loaded.GetHours(), 72);
}

// A loaded count at the top of int stays there through the count, the
// camp's offers and the autosave.
TEST_F(BattleHandlers, AFreeBattleCountAtTheTopStaysThere) {
  data::GameData& game = application.GetGameData();
  game.SetPart(1);
  game.SetHours(40);
  game.SetFreeBattles(INT_MAX);
  // One below INT_MAX plus four would overflow, so a counter stopping at INT_MAX shows that the
  // addition saturates. The free battle count likewise stays at INT_MAX instead of wrapping.
  game.GetPartyMember(0)->SetHourCounter(INT_MAX - 1);
  EndBattle(3);
  UpdateBattleState(16);
  EXPECT_EQ(application.GetGameState(), core::GameState::kCamp);
  EXPECT_EQ(game.GetFreeBattles(), INT_MAX);
  // 40 plus 4 stays under the cap of 72.
  EXPECT_EQ(game.GetHours(), 44);
  EXPECT_EQ(game.GetPartyMember(0)->GetHourCounter(), INT_MAX);
  data::GameData loaded;
  // The autosave round-trips the saturated count unchanged.
  ASSERT_TRUE(frontend::ReadSaveFile(loaded, SJ(".\\save\\save00.dat")));
  EXPECT_EQ(loaded.GetFreeBattles(), INT_MAX);
}

}  // namespace
}  // namespace app
