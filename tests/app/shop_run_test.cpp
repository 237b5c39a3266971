// The shop in a whole headless run on the generated data set: the camp menu
// reports the shop, which opens through its wipe; a purchase made with
// button events as the input manager delivers them changes the money and
// the member's bit, and cancel returns to the camp menu, which wipes in from
// the captured shop screen.
#include <gtest/gtest.h>

#include <memory>

#include "app/application.h"
#include "app/frame.h"
#include "app/state_handlers.h"
#include "engine/graphics/transition.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "game/camp/camp_scene.h"
#include "game/camp/camp_state.h"
#include "game/data/game_data.h"
#include "game/map/shop_scene.h"
#include "game/party/party_scene.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/support/test_support.h"
#include "tools/dataset/shop_pictures.h"

namespace app {
namespace {

struct Script {
  int frames = 0;
  int shopFrames = 0;
  bool wiped = false;        // the shop's first frames ran under the wipe
  bool bought = false;
  bool backInCamp = false;
};
Script* script = nullptr;

void Press(int command) {
  const platform::ButtonEvent event{0, platform::kNotSet, command, platform::kNotSet};
  gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetActiveScene(), event);
}

// The settings screen is skipped: the game goes to the camp menu of a loaded game.
void ConfigFrame(int) {
  Application& app = *GetApplication();
  app.FreeConfigScene();
  data::GameData& game = app.GetGameData();
  game.SetMoney(1500);
  game.GetPartyMember(0)->SetCharacter(3);
  app.RecreateCampScene();
  app.GetCampScene()->SetupSprites();
  app.RecreatePartyScene();
  app.GetPartyScene()->SetupSprites();
  app.RecreateShopScene();
  app.GetShopScene()->SetupSprites();
  app.GetCampScene()->SetState(camp::CampState::kToShop);  // the shop is chosen
  app.SetGameState(core::GameState::kCamp);
}

void CampFrame(int frameMs) {
  Application& app = *GetApplication();
  if (script->bought) {
    script->backInCamp = app.GetCampScene()->GetState() == static_cast<int>(camp::CampState::kShopWipe) &&
                         *gui::GetActiveScene() == app.GetCampScene();
    platform::PostCloseRequest();
    return;
  }
  UpdateCampState(frameMs);
}

void ShopFrame(int frameMs) {
  Application& app = *GetApplication();
  map::ShopScene& shop = *app.GetShopScene();
  ++script->shopFrames;
  if (shop.GetShopState() == map::ShopState::kWiping && app.GetTransition().GetState() != 0) script->wiped = true;
  if (shop.GetShopState() == map::ShopState::kBrowsing && !script->bought) {
    Press(platform::kCommandX);  // the question
    Press(platform::kCommandX);  // bought
    script->bought = true;
    Press(platform::kCommandZ);  // leave
  }
  if (++script->frames > 600) platform::PostCloseRequest();
  UpdateShopState(frameMs);
}

class ShopRun : public AppRunTest {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    ASSERT_TRUE(dataset::WriteShopPictures(dir.Path()));
    StartApplication();
    table[core::StateIndex(core::GameState::kConfig)] = ConfigFrame;
    table[core::StateIndex(core::GameState::kCamp)] = CampFrame;
    table[core::StateIndex(core::GameState::kShop)] = ShopFrame;
    SetStateHandlers(&table);
    script = &s;
  }
  void TearDown() override {
    AppRunTest::TearDown();
    script = nullptr;
  }

  Script s;
};

TEST_F(ShopRun, APurchaseFromTheCampChangesMoneyAndTheMembersBit) {
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(testsupport::MessageBoxes().Take().size(), 1u);  // the close question
  EXPECT_TRUE(s.wiped);
  EXPECT_TRUE(s.bought);
  EXPECT_TRUE(s.backInCamp);
  EXPECT_EQ(application->GetGameData().GetMoney(), 1200);
  EXPECT_EQ(application->GetGameData().GetPartyMember(0)->GetStatusFlags(), 1);
}

}  // namespace
}  // namespace app
