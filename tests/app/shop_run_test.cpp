// The shop in a whole headless run on the generated data set: the camp menu
// opens it with injected keys, the shop wipes in from the captured camp
// screen, a purchase changes the money and the member's bit, and cancel
// returns to the camp menu, which wipes back in and shows the new money.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/camp_scenes.h"
#include "app/frame.h"
#include "app/state_handlers.h"
#include "engine/graphics/transition.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/dx_graphics.h"
#include "game/camp/camp_scene.h"
#include "game/camp/camp_state.h"
#include "game/data/game_data.h"
#include "game/frontend/progress_looks.h"
#include "game/map/shop_scene.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/support/test_support.h"
#include "tools/dataset/camp_pictures.h"
#include "tools/dataset/party_pictures.h"
#include "tools/dataset/shop_pictures.h"
#include "tools/dataset/title_pictures.h"
#include "tools/fixture/image_writer.h"

namespace app {
namespace {

using camp::CampState;
using map::ShopState;

using Step = std::function<bool(Application&)>;
struct Script {
  std::vector<Step> steps;
  size_t next = 0;
  int frames = 0;
  bool wiped = false;  // the shop's first frames ran under the camp's wipe
  const char* screenshot = nullptr;  // the environment variable naming the PNG of this frame
};
Script* script = nullptr;

void Press(int command) {
  const platform::ButtonEvent event{0, platform::kNotSet, command, platform::kNotSet};
  gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetActiveScene(), event);
}

// With CAMP_SCREENSHOT or SHOP_SCREENSHOT set, that screen goes to the named PNG file.
void TakeScreenshot() {
  if (!script->screenshot) return;
  const char* path = std::getenv(script->screenshot);
  script->screenshot = nullptr;
  if (!path) return;
  std::ofstream(path, std::ios::binary) << fixture::EncodePngRgba(640, 480, platform::GetD3DDevice()->ReadBackBuffer());
}

void Frame(int frameMs, void (*handler)(int)) {
  ++script->frames;
  if (script->next < script->steps.size() && script->steps[script->next](*GetApplication())) ++script->next;
  if (script->next == script->steps.size() || script->frames > 3000) platform::PostCloseRequest();
  handler(frameMs);
  TakeScreenshot();
}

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
  app.GetCampScene()->SetState(CampState::kStart);
  app.GetCampScene()->Activate(gui::GetActiveScene(), gui::GetActiveHandlers());
}
void CampFrame(int ms) { Frame(ms, UpdateCampState); }
void ShopFrame(int ms) {
  map::ShopScene& shop = *GetApplication()->GetShopScene();
  if (shop.GetShopState() == ShopState::kWiping && GetApplication()->GetTransition().GetState() != 0) {
    script->wiped = true;
  }
  Frame(ms, UpdateShopState);
}

bool CampIn(Application& app, CampState state) {
  camp::CampScene* camp = app.GetCampScene();
  return app.GetGameState() == core::GameState::kCamp && camp && camp->GetState() == static_cast<int>(state) &&
         !camp->GetOperationSprite()->GetNormalLook().GetPlayer().IsPlaying() && app.GetTransition().GetState() == 0;
}

Step PressInCamp(int command) {
  return [command](Application& app) {
    if (!CampIn(app, CampState::kChoosing)) return false;
    Press(command);
    return true;
  };
}

Step PressInShop(ShopState state, int command) {
  return [state, command](Application& app) {
    map::ShopScene* shop = app.GetShopScene();
    if (app.GetGameState() != core::GameState::kShop || !shop || shop->GetShopState() != state) return false;
    Press(command);
    return true;
  };
}

Step Screenshot(const char* variable) {
  return [variable](Application&) {
    script->screenshot = variable;
    return true;
  };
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

class ShopRun : public AppRunTest {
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

TEST_F(ShopRun, APurchaseFromTheCampChangesMoneyTheMembersBitAndTheRecordPanel) {
  s.steps = {
      [](Application& app) { return CampIn(app, CampState::kChoosing); },
      [](Application& app) {
        EXPECT_EQ(ShownMoney(*app.GetCampScene()), "-1500");
        return true;
      },
      Screenshot("CAMP_SCREENSHOT"),
      PressInCamp(platform::kCommandDown),
      PressInCamp(platform::kCommandX),  // 灯屋
      PressInShop(ShopState::kBrowsing, platform::kCommandRight),  // the second member
      Screenshot("SHOP_SCREENSHOT"),
      PressInShop(ShopState::kBrowsing, platform::kCommandDown),  // the second good
      PressInShop(ShopState::kBrowsing, platform::kCommandX),     // the question
      PressInShop(ShopState::kAsking, platform::kCommandX),       // bought
      PressInShop(ShopState::kBrowsing, platform::kCommandZ),     // leave
      [](Application& app) { return CampIn(app, CampState::kChoosing); },
      [](Application& app) {
        EXPECT_EQ(app.GetCampScene()->GetCursor(), 1);  // still on 灯屋
        EXPECT_EQ(ShownMoney(*app.GetCampScene()), "-1200");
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
