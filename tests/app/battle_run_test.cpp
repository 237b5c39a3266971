// Whole headless runs of a battle on the generated data set: the battle
// line of the first story part starts a fight, X presses play it to its end
// and the story goes on with the next line; and a free battle chosen on the
// map is played to its end back at the camp, with the autosave written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/flow/camp_scenes.h"
#include "app/frame.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/buttons.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "game/battle/battle_scene.h"
#include "game/camp/camp_scene.h"
#include "game/story/adv_scene.h"
#include "game/frontend/save_file.h"
#include "game/map/map_scene.h"
#include "game/story/scenario_line.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/app/run_script.h"
#include "tests/support/test_support.h"
#include "tools/dataset/battle_pictures.h"
#include "tools/dataset/camp_pictures.h"
#include "tools/dataset/database_writer.h"
#include "tools/dataset/map_pictures.h"
#include "tools/dataset/story_data.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

constexpr int kFrameLimit = 6000;

// A manual clock on which every frame lasts four times the frame pacing's
// wait (64 ms): a fight plays in a quarter of the frames.
class QuickFrames final : public platform::Clock {
public:
  uint32_t TimeMs() override { return clock_.TimeMs(); }
  int64_t Counter() override { return clock_.Counter(); }
  int64_t Frequency() override { return clock_.Frequency(); }
  void SleepMs(uint32_t ms) override { clock_.AdvanceMs(ms * 4); }

private:
  platform::ManualClock clock_;
};

struct RunRecord {
  int frames = 0;
  bool battleSeen = false;   // the battle state was reached
  bool battleEnded = false;  // and left again
  bool shot = false;
  int battleFrames = 0;
  bool oneFight = false;  // a free battle that has won its first fight already
  std::function<void(Application&)> afterBattle;  // runs on the frame after the battle has ended
};
RunRecord* run = nullptr;

void Count() {
  if (++run->frames > kFrameLimit) platform::PostCloseRequest();
}

void StoryFrame(int ms) {
  Count();
  Application& app = *GetApplication();
  if (!run->battleSeen) {
    // Skip the story up to its battle line.
    app.SetSkipMode(true);
    app.SetSkipUnread(true);
  }
  UpdateStoryState(ms);
}

// The fight: the enemy side is left with 1 HP each, so the first attacks win
// it; X decides every command and the confirmation.
void BattleFrame(int ms) {
  Count();
  Application& app = *GetApplication();
  battle::BattleScene* scene = app::Get<battle::BattleScene>(app);
  battle::BattleState& st = scene->Rules().State();
  if (!run->battleSeen && run->oneFight) st.roundsWon = 1;  // the second fight of the free battle
  run->battleSeen = true;
  using enum battle::SubState;
  if (st.state <= kFadeIn) {  // the opening of each fight
    for (battle::EnemyRecord& e : st.enemy)
      if (e.hp > 0) e.hp = 1;
  }
  ++run->battleFrames;
  if (run->battleFrames % 2 == 0 &&
      (st.state == kConfirm || st.state == kCommand || st.state == kCommandChosen || st.state == kAllyTarget)) {
    PressButton(platform::kCommandX);
  }
  UpdateBattleState(ms);
  if (!run->shot && st.state >= kAttackPanels && st.state <= kAttackNext && app.GetGameState() == core::GameState::kBattle) {
    run->shot = true;
    SaveScreenshot("BATTLE_SCREENSHOT");  // a frame of the party's attack
  }
  if (app.GetGameState() != core::GameState::kBattle) {
    run->battleEnded = true;
    if (run->afterBattle) run->afterBattle(app);
    platform::PostCloseRequest();
  }
}

std::vector<std::string> OtherBoxes() {
  std::vector<std::string> other;
  for (const auto& box : testsupport::MessageBoxes().Take())
    if (box.text != testsupport::Sjis("終了してもよいですか？")) other.push_back(box.text);
  return other;
}

class BattleRun : public AppRunTest {
protected:
  void SetUp() override {
    platform::SetClock(&quick);
    WriteLooseDataSet(dir);
    ASSERT_TRUE(dataset::WriteStoryPictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteFirstStorySheet(dir.Path()));
    ASSERT_TRUE(dataset::WriteSystemPictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteBattlePictures(dir.Path()));
    run = &r;
  }
  void Start() {
    StartApplication();
    table[core::StateIndex(core::GameState::kStory)] = StoryFrame;
    table[core::StateIndex(core::GameState::kBattle)] = BattleFrame;
    SetStateHandlers(&table);
  }
  void TearDown() override {
    AppRunTest::TearDown();
    run = nullptr;
  }
  RunRecord r;
  QuickFrames quick;
};

// The settings are skipped: the first frame starts the first story part as a
// new game does (a developer start would pass over the battle line).
void StoryStartFrame(int) {
  Application& app = *GetApplication();
  ASSERT_TRUE(frontend::ReadSaveFile(app.GetGameData(), SJ(".\\save\\save00.dat")));
  app.GetGameData().SetChapter(0);
  app.GetGameData().SetPart(0);
  app.GetGameData().SetBattleMode(0);
  app.GetGameData().SetRunBattleCount(0);
  app.RecreateBattleScene();
  app::Get<battle::BattleScene>(app)->SetupSprites();
  app.SetGameState(core::GameState::kStory);
  gui::MakeActive(*app::Get<story::AdvScene>(app));
  app::Get<story::AdvScene>(app)->SetEntryTransition(true);
  app.GetScenarioPlayer().Start(dataset::FirstStorySheetName());
}

TEST_F(BattleRun, TheStoryBattleLineFightsAndTheStoryGoesOn) {
  dir.Write("save/save00.dat", fixture::MakeSaveFile(dataset::MakeTrialSave()));
  const std::string saved = dir.Read("save/save00.dat");
  int lineAfter = -1, battles = -1;
  core::GameState stateAfter{};
  r.afterBattle = [&](Application& app) {
    stateAfter = app.GetGameState();
    lineAfter = app.GetScenarioPlayer().GetLineIndex();
    battles = app.GetGameData().GetRunBattleCount();
  };
  Start();
  table[core::StateIndex(core::GameState::kConfig)] = StoryStartFrame;
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(OtherBoxes(), std::vector<std::string>{});
  ASSERT_TRUE(r.battleSeen);
  ASSERT_TRUE(r.battleEnded) << "frames " << r.frames;
  EXPECT_EQ(stateAfter, core::GameState::kStory);
  // The line after "<battle id='1'/>" (the eighth line) shows its text.
  ASSERT_GE(lineAfter, 0);
  EXPECT_EQ(utility::ToUtf8(story::ScenarioLines.at(static_cast<size_t>(lineAfter)).GetText()), "戦いが終わった。");
  EXPECT_EQ(battles, 1);
  EXPECT_EQ(dir.Read("save/save00.dat"), saved);  // a story battle writes no save
}

// The settings are skipped: the first frame loads the trial game and stands
// the map on a free battle's spot with the screen black, as after a choice.
void MapStartFrame(int) {
  Application& app = *GetApplication();
  ASSERT_TRUE(frontend::ReadSaveFile(app.GetGameData(), SJ(".\\save\\save00.dat")));
  app.GetGameData().SetHours(70);
  RebuildCampScenes(app);
  map::MapScene* map = app::Get<map::MapScene>(app);
  for (int i = 0; i < 6; ++i) {
    if (map->GetSpot(i).location >= 0 && map->GetSpot(i).kind == map::SpotKind::kNormal) {
      map->SetCursor(i);
      break;
    }
  }
  map->SetState(map::MapScene::Phase::kBlackHold);
  gui::MakeActive(*map);
  app.SetGameState(core::GameState::kMap);
}

TEST_F(BattleRun, AFreeBattleFromTheMapEndsAtTheCampWithTheAutosave) {
  ASSERT_TRUE(dataset::WriteCampPictures(dir.Path()));
  ASSERT_TRUE(dataset::WriteMapPictures(dir.Path()));
  ASSERT_TRUE(dataset::WriteBattlePictures(dir.Path()));  // the battle's own sheets
  fixture::SaveImage trial = dataset::MakeTrialSave();
  r.oneFight = true;  // a whole fight is long on the software renderer: play the last one
  dir.Write("save/save00.dat", fixture::MakeSaveFile(trial));
  int mode = -1, money = -1, stateAfter = -1;
  r.afterBattle = [&](Application& app) {
    mode = app.GetGameData().GetBattleMode();
    money = app.GetGameData().GetMoney();
    stateAfter = static_cast<int>(app.GetGameState());
    EXPECT_EQ(*gui::GetActiveScene(), app::Get<camp::CampScene>(app));
  };
  Start();
  table[core::StateIndex(core::GameState::kConfig)] = MapStartFrame;
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(OtherBoxes(), std::vector<std::string>{});
  ASSERT_TRUE(r.battleEnded) << "frames " << r.frames;
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(stateAfter, static_cast<int>(core::GameState::kCamp));
  data::GameData saved;
  ASSERT_TRUE(frontend::ReadSaveFile(saved, SJ(".\\save\\save00.dat")));
  EXPECT_EQ(saved.GetHours(), 72);
  EXPECT_EQ(saved.GetFreeBattles(), trial.freeBattles + 1);
  EXPECT_EQ(saved.GetMoney(), money);
  EXPECT_GT(money, trial.money);  // the won free battle pays its reward
}

}  // namespace
}  // namespace app
