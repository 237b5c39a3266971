// The party formation in a whole headless run on the generated pictures: a
// new game reaches the camp, the camp opens the party screen, two members
// swap places through button events as the input manager delivers them, the
// screen goes back to the camp, and the change survives a save and a load.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/frame.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "game/camp/camp_scene.h"
#include "game/frontend/save_file.h"
#include "game/party/party_scene.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/app/run_script.h"
#include "tests/support/test_support.h"
#include "tools/dataset/config_pictures.h"
#include "tools/dataset/party_pictures.h"
#include "tools/dataset/title_pictures.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

using frontend::TitleState;
using party::PartySubState;

RunScript* script = nullptr;

void Frame(int frameMs, void (*handler)(int)) { script->Frame(frameMs, handler); }

void ConfigFrame(int ms) {
  ConfirmSettings();
  Frame(ms, UpdateConfigState);
}

data::PartyMember Member(int character, int join) {
  data::PartyMember m;
  m.SetCharacter(character);
  m.SetJoinNumber(join);
  return m;
}

class PartyRun : public ScriptedRunTest<RunScript, &script> {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    ASSERT_TRUE(dataset::WriteTitlePictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteConfigPictures(dir.Path()));
    ASSERT_TRUE(dataset::WritePartyPictures(dir.Path()));
    dir.Write("trial.dat", fixture::MakeSaveFile(dataset::MakeTrialSave()));
    StartApplication();
    table[core::StateIndex(core::GameState::kConfig)] = ConfigFrame;
    table[core::StateIndex(core::GameState::kTitle)] = [](int ms) { Frame(ms, UpdateTitleState); };
    table[core::StateIndex(core::GameState::kRoute)] = [](int ms) { Frame(ms, UpdateRouteState); };
    table[core::StateIndex(core::GameState::kCamp)] = [](int ms) { Frame(ms, UpdateCampState); };
    table[core::StateIndex(core::GameState::kParty)] = [](int ms) { Frame(ms, UpdatePartyState); };
    StartScript();
  }
};

TEST_F(PartyRun, TwoMembersSwapAndTheChangeIsSaved) {
  s.steps = {
      InTitle(TitleState::kChoosing, platform::kCommandX),
      InTitle(TitleState::kNewGameConfirm, platform::kCommandX),
      // The camp, as its own scene will do it: the camp scenes built, a party, the party screen chosen.
      [](Application& app) {
        if (app.GetGameState() != core::GameState::kCamp && app.GetGameState() != core::GameState::kRoute) return false;
        app.RecreateCampScene();
        app::Get<camp::CampScene>(app)->SetupSprites();
        app.RecreatePartyScene();
        app::Get<party::PartyScene>(app)->SetupSprites();
        data::GameData& game = app.GetGameData();
        game.GetPartyMember(0)->Assign(Member(3, 1), true);
        game.GetPartyMember(1)->Assign(Member(4, 2), true);
        game.GetReserve().assign({Member(5, 3)});
        app::Get<camp::CampScene>(app)->SetState(camp::CampState::kToParty);  // the formation is chosen
        app.SetGameState(core::GameState::kCamp);
        return true;
      },
      [](Application& app) {
        if (app.GetGameState() != core::GameState::kParty) return false;
        return true;
      },
      InParty(PartySubState::Browse, platform::kCommandS),
      InParty(PartySubState::PickPartner, platform::kCommandRight),
      InParty(PartySubState::PickPartner, platform::kCommandS),
      InParty(PartySubState::Browse, platform::kCommandZ),
      [](Application& app) {
        if (app.GetGameState() != core::GameState::kCamp) return false;
        EXPECT_TRUE(frontend::WriteSaveFile(app.GetGameData(), "party.dat"));
        data::GameData loaded;
        EXPECT_TRUE(frontend::ReadSaveFile(loaded, "party.dat"));
        EXPECT_EQ(loaded.GetPartyMember(0)->GetCharacter(), 4);
        EXPECT_EQ(loaded.GetPartyMember(1)->GetCharacter(), 3);
        EXPECT_EQ(loaded.GetReserve().size(), 1u);
        return true;
      },
  };
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(testsupport::MessageBoxes().Take().size(), 1u);  // the close question only
  EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next;
}

}  // namespace
}  // namespace app
