// The shop in a whole headless run on the generated data set: the camp menu
// opens it with injected keys, the shop wipes in from the captured camp
// screen, a purchase changes the money and the member's bit, and cancel
// returns to the camp menu, which wipes back in and shows the new money.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/flow/camp_scenes.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/graphics/transition.h"
#include "engine/gui/frame_state.h"
#include "game/camp/camp_scene.h"
#include "game/camp/camp_state.h"
#include "game/data/game_data.h"
#include "game/frontend/progress_looks.h"
#include "game/map/shop_scene.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/app/run_script.h"
#include "tests/support/test_support.h"
#include "tools/dataset/camp_pictures.h"
#include "tools/dataset/party_pictures.h"
#include "tools/dataset/shop_pictures.h"
#include "tools/dataset/title_pictures.h"

namespace app {
namespace {

using map::ShopState;

struct Script : RunScript {
  bool wiped = false;  // the shop's first frames ran under the camp's wipe
};
Script* script = nullptr;

// The settings are skipped: a loaded game's camp, as the title enters it.
void StartFrame(int) {
  Application& app = *GetApplication();
  data::GameData& game = app.GetGameData();
  game.SetChapter(1);
  game.SetPart(2);
  game.SetHours(10);
  game.SetMoney(1500);
  game.GetPartyMember(0)->SetCharacter(3);
  game.GetPartyMember(1)->SetCharacter(5);
  app.SetGameState(core::GameState::kCamp);
  RebuildCampScenes(app);
  app::Get<camp::CampScene>(app)->SetState(camp::CampState::kStart);
  gui::MakeActive(*app::Get<camp::CampScene>(app));
}
void ShopFrame(int ms) {
  map::ShopScene& shop = *app::Get<map::ShopScene>(*GetApplication());
  if (shop.GetShopState() == ShopState::kWiping &&
      GetApplication()->GetTransition().GetState() != graphics::Transition::State::kIdle) {
    script->wiped = true;
  }
  script->Frame(ms, UpdateShopState);
}

// The camp menu takes keys and its wipe is over.
bool CampSettled(Application& app) {
  return CampTakesKeys(app) && app.GetTransition().GetState() == graphics::Transition::State::kIdle;
}

RunStep PressInShop(ShopState state, int command) {
  return PressWhen(
      [state](Application& app) {
        map::ShopScene* shop = app::Get<map::ShopScene>(app);
        return app.GetGameState() == core::GameState::kShop && shop && shop->GetShopState() == state;
      },
      command);
}

// The money as the record panel shows it, ten-thousands to units ('-' hidden).
std::string ShownMoney(camp::CampScene& camp) {
  using frontend::InfoItem;
  std::string text;
  for (InfoItem item : {InfoItem::kScore4, InfoItem::kScore3, InfoItem::kScore2, InfoItem::kScore1, InfoItem::kScore0}) {
    gui::Sprite& sprite = camp.GetRecordPanel()[item];
    char digit = '-';
    for (int d = 0; sprite.IsVisible() && d <= 9; ++d) {
      if (frontend::DigitCell(d) == sprite.GetNormalLook().GetTracks()[0].GetPieceRect(0)) digit = static_cast<char>('0' + d);
    }
    text += digit;
  }
  return text;
}

class ShopRun : public ScriptedRunTest<Script, &script> {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    ASSERT_TRUE(dataset::WriteTitlePictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteCampPictures(dir.Path()));
    ASSERT_TRUE(dataset::WritePartyPictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteShopPictures(dir.Path()));
    StartApplication();
    table[core::StateIndex(core::GameState::kConfig)] = StartFrame;
    table[core::StateIndex(core::GameState::kCamp)] = [](int ms) { script->Frame(ms, UpdateCampState); };
    table[core::StateIndex(core::GameState::kShop)] = ShopFrame;
    s.frameLimit = 3000;
    StartScript();
  }
};

TEST_F(ShopRun, APurchaseFromTheCampChangesMoneyTheMembersBitAndTheRecordPanel) {
  s.steps = {
      CampSettled,
      [](Application& app) {
        EXPECT_EQ(ShownMoney(*app::Get<camp::CampScene>(app)), "-1500");
        return true;
      },
      s.Screenshot("CAMP_SCREENSHOT"),
      PressWhen(CampSettled, platform::kCommandDown),
      PressWhen(CampSettled, platform::kCommandX),  // 灯屋
      PressInShop(ShopState::kBrowsing, platform::kCommandRight),  // the second member
      s.Screenshot("SHOP_SCREENSHOT"),
      PressInShop(ShopState::kBrowsing, platform::kCommandDown),  // the second good
      PressInShop(ShopState::kBrowsing, platform::kCommandX),     // the question
      PressInShop(ShopState::kAsking, platform::kCommandX),       // bought
      PressInShop(ShopState::kBrowsing, platform::kCommandZ),     // leave
      CampSettled,
      [](Application& app) {
        EXPECT_EQ(app::Get<camp::CampScene>(app)->GetCursor(), 1);  // still on 灯屋
        EXPECT_EQ(ShownMoney(*app::Get<camp::CampScene>(app)), "-1200");
        return true;
      },
  };
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(testsupport::MessageBoxes().Take().size(), 1u);  // the close question
  EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next;
  EXPECT_TRUE(s.wiped);
  EXPECT_EQ(application->GetGameData().GetMoney(), 1200);
  EXPECT_EQ(application->GetGameData().GetPartyMember(0)->GetStatusFlags(), 0);
  EXPECT_EQ(application->GetGameData().GetPartyMember(1)->GetStatusFlags(), 2);
}

}  // namespace
}  // namespace app
