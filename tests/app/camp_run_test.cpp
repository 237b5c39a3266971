// The camp menu in a whole headless run on the generated pictures, from a
// loaded save: the camp opens from black and shows its screen, saves into a
// slot through the in-game save screen and comes back, then browses the
// encyclopedia and comes back again.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/platform/clock.h"
#include "engine/platform/dx_graphics.h"
#include "game/camp/book_scene.h"
#include "game/camp/camp_scene.h"
#include "game/frontend/save_file.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/app/run_script.h"
#include "tests/support/test_support.h"
#include "tools/dataset/camp_pictures.h"
#include "tools/dataset/title_pictures.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

struct Script : RunScript {
  bool look = false;  // read the screen after this frame's drawing
  uint32_t background = 0, face = 0, emptyFace = 0, page = 0;
  std::string hoursTens, moneyHundreds;
};
Script* script = nullptr;

// The bright pixels of a 14 x 16 digit box, row by row.
std::string DigitMask(int x, int y) {
  const std::vector<uint32_t> screen = platform::GetD3DDevice()->ReadBackBuffer();
  std::string mask;
  for (int row = y; row < y + 16; ++row) {
    for (int column = x; column < x + 14; ++column) {
      mask += (screen.at(static_cast<size_t>(row) * 640 + static_cast<size_t>(column)) >> 16 & 0xFF) > 0x90 ? '#' : '.';
    }
  }
  return mask;
}

void CampFrame(int ms) {
  script->Frame(ms, UpdateCampState);
  if (!script->look) return;
  script->look = false;
  SaveScreenshot("CAMP_SCREENSHOT");
  script->background = ScreenPixel(600, 200);
  script->face = ScreenPixel(60, 400);
  script->emptyFace = ScreenPixel(5 + 105 * 3 + 50, 400);
  script->hoursTens = DigitMask(30, 47);
  script->moneyHundreds = DigitMask(224, 47);
}
void BookFrame(int ms) {
  script->Frame(ms, UpdateBookState);
  if (!script->look || GetApplication()->GetGameState() != core::GameState::kBook) return;
  script->look = false;
  script->page = ScreenPixel(400, 250);
}

RunStep PressOnSaveScreen(frontend::TitleState state, int command) {
  return PressWhen(
      [state](Application& app) {
        return app.GetGameState() == core::GameState::kSaveMenu && TitleTakesKeys(app, state);
      },
      command);
}

RunStep PressInBook(int command) {
  return PressWhen(
      [](Application& app) {
        camp::BookScene* book = app::Get<camp::BookScene>(app);
        return app.GetGameState() == core::GameState::kBook && book &&
               book->GetState() == static_cast<int>(camp::BookState::kBrowsing);
      },
      command);
}

class CampRun : public ScriptedRunTest<Script, &script> {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    ASSERT_TRUE(dataset::WriteTitlePictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteCampPictures(dir.Path()));
    fixture::SaveImage game;
    game.chapter = 2;
    game.part = 3;
    game.hours = 20;
    game.money = 1234;
    game.party[0].character = 3;
    game.party[1].character = 12;
    dir.Write("save/save01.dat", fixture::MakeSaveFile(game));
    StartApplication();
    table[core::StateIndex(core::GameState::kConfig)] = EnterCampFromSlot1;
    table[core::StateIndex(core::GameState::kCamp)] = CampFrame;
    table[core::StateIndex(core::GameState::kSaveMenu)] = [](int ms) { script->Frame(ms, UpdateTitleState); };
    table[core::StateIndex(core::GameState::kBook)] = BookFrame;
    s.frameLimit = 3000;
    StartScript();
  }
};

TEST_F(CampRun, OpensFromALoadedSaveSavesAndBrowsesTheBook) {
  s.steps = {
      // The menu after the opening wipe (a few frames more so the wipe is over).
      CampTakesKeys,
      [](Application&) { return script->frames > 60; },
      [](Application&) { return script->look = true; },
      InCamp(platform::kCommandDown),
      InCamp(platform::kCommandDown),
      InCamp(platform::kCommandDown),
      [](Application& app) {
        EXPECT_EQ(app::Get<camp::CampScene>(app)->GetCursor(), 3);
        return true;
      },
      InCamp(platform::kCommandX),
      // The save screen: slot 2 (the first slot after the written one), confirm.
      PressOnSaveScreen(frontend::TitleState::kChoosing, platform::kCommandDown),
      PressOnSaveScreen(frontend::TitleState::kChoosing, platform::kCommandX),
      PressOnSaveScreen(frontend::TitleState::kSaveConfirm, platform::kCommandX),
      CampTakesKeys,
      // The encyclopedia: the second tab, its second topic, its second page.
      InCamp(platform::kCommandDown),
      InCamp(platform::kCommandDown),
      InCamp(platform::kCommandX),
      PressInBook(platform::kCommandRight),
      PressInBook(platform::kCommandDown),
      PressInBook(platform::kCommandX),
      [](Application& app) {
        EXPECT_EQ(app::Get<camp::BookScene>(app)->GetPageName().Bytes(), "help2_2_2.png");
        EXPECT_TRUE(app::Get<camp::BookScene>(app)->GetPagePicture().HasPicture());
        return script->look = true;
      },
      PressInBook(platform::kCommandZ),
      CampTakesKeys,
  };
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(testsupport::MessageBoxes().Take().size(), 1u);  // the close question
  EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next;
  EXPECT_NE(s.background, 0xFF000000u);  // the black cover is gone
  EXPECT_NE(s.face, s.emptyFace);        // a portrait in slot 0, only the backing in slot 3
  // 20 hours and 1234 money: both boxes show a clear "2", nothing of the panel over or under it.
  EXPECT_NE(s.hoursTens.find('#'), std::string::npos);
  EXPECT_EQ(s.hoursTens, s.moneyHundreds);
  EXPECT_NE(s.page, s.background);       // the page over the background
  // The slot after the loaded one holds the game as it was saved.
  data::GameData saved;
  ASSERT_TRUE(frontend::ReadSaveFile(saved, frontend::SaveSlotFileName(2)));
  EXPECT_EQ(saved.GetChapter(), 2);
  EXPECT_EQ(saved.GetPart(), 3);
  EXPECT_EQ(saved.GetHours(), 20);
  EXPECT_EQ(saved.GetMoney(), 1234);
  EXPECT_EQ(saved.GetPartyMember(1)->GetCharacter(), 12);
}

}  // namespace
}  // namespace app
