// The flow between scenes that the state handlers carry out when a scene reports its result.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/state_handlers.h"
#include "engine/gui/frame_state.h"
#include "tests/app/app_test_data.h"
#include "tests/support/test_support.h"

namespace app {
namespace {

class StateHandlers : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    WriteLooseDataSet(dir);
    gui::ResetFrameState();
    SetApplication(&application);
  }
  void TearDown() override {
    application.Shutdown();
    SetApplication(nullptr);
    testsupport::HeadlessTest::TearDown();
  }
  gui::Scene* Active() const { return *gui::GetActiveScene(); }
  void BuildCampScenes() {
    application.RecreateCampScene();
    application.RecreatePartyScene();
    application.RecreateEquipScene();
    application.RecreateShopScene();
    application.RecreateBookScene();
  }
  testsupport::TempDir dir;
  Application application;
};

TEST_F(StateHandlers, EmptySlotsDoNothing) {
  for (int number = 3; number <= 20; ++number) {
    const auto state = static_cast<core::GameState>(number);
    application.SetGameState(state);
    for (auto handler : {UpdateStoryState, UpdateTitleState, UpdateConfigState, UpdateRouteState, UpdateCampState,
                         UpdatePartyState, UpdateEquipState, UpdateMapState, UpdateBattleState, UpdateShopState,
                         UpdateBookState}) {
      handler(16);
    }
    EXPECT_EQ(application.GetGameState(), state);
  }
}

TEST_F(StateHandlers, SettingsConfirmedOpenTheTitle) {
  application.RecreateAdvScene();
  application.StartGame();  // the only maker of the settings scene
  UpdateConfigState(16);    // not confirmed yet: nothing happens
  EXPECT_EQ(application.GetGameState(), core::GameState::kConfig);

  application.GetConfigScene()->SetState(frontend::ConfigScene::Phase::kDone);
  UpdateConfigState(16);
  EXPECT_EQ(application.GetConfigScene(), nullptr);
  EXPECT_EQ(application.GetGameState(), core::GameState::kTitle);
  ASSERT_NE(application.GetTitleScene(), nullptr);
  EXPECT_EQ(application.GetTitleScene()->GetMode(), 0);
  EXPECT_EQ(Active(), application.GetTitleScene());
  // Its first run has started the opening: the background dims before the list shows.
  EXPECT_EQ(application.GetTitleScene()->GetState(), static_cast<int>(frontend::TitleState::kTitleOpening));
}

TEST_F(StateHandlers, LoadedGameFromTheTitleBuildsTheCamp) {
  application.SetGameState(core::GameState::kTitle);
  application.RecreateTitleScene();
  application.GetGameData().SetPart(3);
  // A slot was loaded on the title screen and the fade to black has ended.
  frontend::TitleScene* title = application.GetTitleScene();
  title->SetupSprites(1);
  title->SelectSlot(0);
  title->SetState(frontend::TitleState::kLeaving);
  UpdateTitleState(16);
  EXPECT_EQ(application.GetGameState(), core::GameState::kCamp);
  ASSERT_NE(application.GetCampScene(), nullptr);
  EXPECT_EQ(Active(), application.GetCampScene());
  EXPECT_EQ(application.GetCampScene()->GetState(), 0);
  EXPECT_EQ(application.GetCampScene()->StandInRuns(), 0);  // no first run here
  EXPECT_NE(application.GetPartyScene(), nullptr);
  EXPECT_NE(application.GetEquipScene(), nullptr);
  EXPECT_NE(application.GetShopScene(), nullptr);
  EXPECT_NE(application.GetBookScene(), nullptr);
  EXPECT_NE(application.GetMapScene(), nullptr);
  ASSERT_NE(application.GetTitleScene(), nullptr);
  // Set up for the in-game screens: it draws from the camp's pictures and waits inactive.
  EXPECT_EQ(application.GetTitleScene()->GetSprBackGround()->GetTexture(), application.GetCampScene()->GetImage(0));
  EXPECT_NE(Active(), application.GetTitleScene());

  title = application.GetTitleScene();  // a new game from the title screen: the title scene goes
  title->SelectSlot(frontend::kNewGameEntry);
  title->SetState(frontend::TitleState::kLeaving);
  UpdateTitleState(16);
  EXPECT_EQ(application.GetGameState(), core::GameState::kRoute);
  EXPECT_EQ(application.GetTitleScene(), nullptr);
}

TEST_F(StateHandlers, CampMenuOpensItsSubScreens) {
  struct Case {
    int result;
    core::GameState state;
  };
  for (const Case& c : {Case{1, core::GameState::kParty}, Case{2, core::GameState::kShop}, Case{3, core::GameState::kBook}}) {
    BuildCampScenes();
    application.SetGameState(core::GameState::kCamp);
    application.GetCampScene()->SetStandInResult(c.result);
    UpdateCampState(16);
    EXPECT_EQ(application.GetGameState(), c.state);
    gui::Scene* expected = c.state == core::GameState::kParty  ? static_cast<gui::Scene*>(application.GetPartyScene())
                           : c.state == core::GameState::kShop ? static_cast<gui::Scene*>(application.GetShopScene())
                                                   : static_cast<gui::Scene*>(application.GetBookScene());
    EXPECT_EQ(Active(), expected) << c.result;
  }
}

TEST_F(StateHandlers, SubScreensReturnToTheCampInTheirSubState) {
  struct Case {
    core::GameState state;
    void (*handler)(int);
    int campSubState;
  };
  for (const Case& c : {Case{core::GameState::kParty, UpdatePartyState, 5}, Case{core::GameState::kShop, UpdateShopState, 22},
                        Case{core::GameState::kBook, UpdateBookState, 5}}) {
    BuildCampScenes();
    application.GetPartyScene()->SetStandInResult(1);
    application.GetShopScene()->SetStandInResult(1);
    application.GetBookScene()->SetStandInResult(1);
    application.SetGameState(c.state);
    c.handler(16);
    EXPECT_EQ(application.GetGameState(), core::GameState::kCamp);
    EXPECT_EQ(Active(), application.GetCampScene());
    EXPECT_EQ(application.GetCampScene()->GetState(), c.campSubState);
    EXPECT_EQ(application.GetCampScene()->StandInRuns(), 1);
  }
}

TEST_F(StateHandlers, PartyAndEquipmentHandTheMemberOver) {
  BuildCampScenes();
  application.SetGameState(core::GameState::kParty);
  application.GetPartyScene()->SelectMember(4);
  application.GetPartyScene()->SetStandInResult(2);
  UpdatePartyState(16);
  EXPECT_EQ(application.GetGameState(), core::GameState::kEquip);
  EXPECT_EQ(Active(), application.GetEquipScene());
  EXPECT_EQ(application.GetEquipScene()->GetMemberSlot(), 4);
  EXPECT_EQ(application.GetEquipScene()->GetCursor2(), 2);

  application.GetEquipScene()->SelectMember(3);
  application.GetEquipScene()->SetStandInResult(1);
  application.GetPartyScene()->SetStandInResult(0);
  UpdateEquipState(16);
  EXPECT_EQ(application.GetGameState(), core::GameState::kParty);
  EXPECT_EQ(Active(), application.GetPartyScene());
  EXPECT_EQ(application.GetPartyScene()->GetCursor(), 3);
}

TEST_F(StateHandlers, StoryAdvancesByLineState) {
  // No sheet is loaded, so a step that reaches "go on" ends the (empty) sheet:
  // idle, skip mode off and, for a free battle's story, back to the camp.
  struct Case {
    int lineState;
    bool skip;
    bool unread;
    int stateAfter;
    bool skipAfter;
  };
  const Case cases[] = {
      {3, false, false, 13, false},  {11, false, false, 11, false}, {11, true, false, 13, false},
      {10, false, false, 10, false}, {10, true, true, 11, true},    {10, true, false, 10, false},  // unread line stops skipping
      {7, true, true, 13, false},  // the sound state passes at once in skip mode, then the pause state too
  };
  application.RecreateAdvScene();
  application.GetGameData().SetBattleMode(1);
  for (const Case& c : cases) {
    application.SetGameState(core::GameState::kStory);
    story::ScenarioPlayer& player = application.GetScenarioPlayer();
    player.SetLineState(static_cast<story::LineState>(c.lineState));
    application.SetSkipMode(c.skip);
    application.SetSkipUnread(c.unread);
    UpdateStoryState(16);
    EXPECT_EQ(story::ToInt(player.GetLineState()), c.stateAfter) << c.lineState;
    EXPECT_EQ(application.GetSkipMode(), c.skipAfter) << c.lineState;
  }
}

}  // namespace
}  // namespace app
