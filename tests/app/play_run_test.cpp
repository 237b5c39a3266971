// The game played headless on the generated data set, driven only by key
// presses pushed into the input queue (and one click on the settings
// screen). The short run goes from the settings through the title and the
// route select into the first story part; the long one plays on through the
// story's battle, the camp and its screens, the map and a free battle, a rest
// and a refused one, the encyclopedia, saves and quits, and a second run
// loads what it saved.
//
// With PLAY_SHOTS set to a folder, the long run writes the screens it checks
// there as PNG files (under xvfb-run with SDL_VIDEODRIVER=x11 they are the
// real window's).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/frame.h"
#include "app/scene_slots.h"
#include "engine/platform/clock.h"
#include "engine/platform/sdl_render_device.h"
#include "game/frontend/save_file.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/app/play_script.h"
#include "tools/dataset/picture_set.h"
#include "tools/dataset/story_data.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

using namespace play;  // NOLINT: the script's vocabulary

// The data set as make_dataset writes it, with the text files loose.
void WritePlayDataSet(const testsupport::TempDir& dir) {
  WriteLooseDataSet(dir);
  ASSERT_TRUE(dataset::WriteAllPictures(dir.Path()));
  ASSERT_TRUE(dataset::WriteStorySheets(dir.Path()));
  dir.Write("trial.dat", fixture::MakeSaveFile(dataset::MakeTrialSave()));
}

// A frame loop that takes 33 ms a frame, as a machine at 30 frames a second:
// every frame advances the animations by one step.
class SteadyClock final : public platform::Clock {
public:
  uint32_t TimeMs() override { return clock_.TimeMs(); }
  int64_t Counter() override { return clock_.Counter(); }
  int64_t Frequency() override { return clock_.Frequency(); }
  void SleepMs(uint32_t ms) override { clock_.AdvanceMs(ms + 17); }

private:
  platform::ManualClock clock_;
};

class PlayRun : public AppRunTest {
protected:
  void SetUp() override {
    platform::SetClock(&steady);
    WritePlayDataSet(dir);
    Start();
  }
  void Start() {
    StartApplication();
    table.fill(PlayFrame);
    SetStateHandlers(&table);
    current = &p;
  }
  void TearDown() override {
    AppRunTest::TearDown();
    current = nullptr;
  }
  SteadyClock steady;
  Play p;
};


TEST_F(PlayRun, NewGameThroughTheRouteSelectIntoTheFirstStoryPart) {
  Shot title, page;
  p.steps = NewGame();
  p.steps.insert(p.steps.begin() + 1, WaitFor("title shot", [&](Application& app) {
    if (!TitleReady(app, frontend::TitleState::kChoosing)) return false;
    TakeShot(title, "title");
    return true;
  }));
  p.steps.push_back(WaitFor("story", [&](Application& app) {
    // The first page waits complete for the player, shown by the active story scene.
    if (app.GetGameState() != GameState::kStory || !Active(app::Get<story::AdvScene>(app)) ||
        app.GetScenarioPlayer().GetLineState() != story::LineState::PageComplete) {
      return false;
    }
    TakeShot(page, "story");
    return true;
  }));
  EXPECT_EQ(application->Run(), 0);
  testsupport::MessageBoxes().Take();  // the close question
  ASSERT_EQ(p.next, p.steps.size()) << "stopped at " << p.Stopped();
  const data::GameData& game = application->GetGameData();
  EXPECT_EQ(application->GetScenarioPlayer().GetStartedScenario().View(), "02_00.csv");
  EXPECT_EQ(game.GetChapter(), 1);
  EXPECT_EQ(game.GetPart(), 1);
  EXPECT_TRUE(dir.Exists("save/save00.dat"));
  // The title: the blue background, the new-game entry lit apart from the slots.
  ASSERT_EQ(title.pixels.size(), 640u * 480u);
  const uint32_t background = title.At(600, 300);
  EXPECT_GT(background & 0xFF, (background >> 16) & 0xFF) << std::hex << background;
  EXPECT_NE(title.At(20, 340), title.At(20, 70));
  // The story page: the meadow, the hero over it and the message box below.
  ASSERT_EQ(page.pixels.size(), 640u * 480u);
  EXPECT_TRUE(Near(page.At(500, 200), 0x4F8F4F)) << std::hex << page.At(500, 200);
  EXPECT_TRUE(Near(page.At(150, 250), 0xC08060)) << std::hex << page.At(150, 250);
  EXPECT_TRUE(Near(page.At(300, 440), 0xDCE4CC)) << std::hex << page.At(300, 440);
}

// The guide strip at the bottom of the screen is lettered: a blank strip is
// one colour along each row.
bool GuideLettered(const Shot& shot) {
  size_t colours = 0;
  for (int y = 458; y < 476; ++y) {
    std::set<uint32_t> row;
    for (int x = 10; x < 300; ++x) row.insert(shot.At(x, y));
    colours = std::max(colours, row.size());
  }
  return colours > 2;
}

// A screenshot once the fight waits for the first command.
Step CommandShot(std::string name, Shot& shot, const char* file) {
  return WaitFor(std::move(name), [&shot, file](Application& app) {
    battle::BattleScene* scene = app::Get<battle::BattleScene>(app);
    if (app.GetGameState() != GameState::kBattle || !scene || scene->Rules().State().state != battle::SubState::kCommand) {
      return false;
    }
    TakeShot(shot, file);
    return true;
  });
}

// The picture is composed again only where a frame differs from the one
// before; on every frame of a play through the title, the route select, a
// story part with its battle and the camp it must hold exactly what
// composing the frame whole gives.
TEST_F(PlayRun, EveryFrameHoldsWhatComposingItWholeGives) {
  int checked = 0, differing = 0;
  uint64_t changes = ~uint64_t{0};
  std::vector<uint32_t> picture, whole;
  p.frameLimit = 20000;
  p.beforeFrame = [&] {
    // The frame before this one, still in the picture: nothing of this one is
    // drawn yet. A picture left as it was holds what the last check saw.
    platform::RenderDevice& device = *platform::GetD3DDevice();
    if (platform::PictureChanges(device) == changes) return;
    if (!platform::ReadPictureAndWholeFrame(device, picture, whole)) return;
    changes = platform::PictureChanges(device);
    ++checked;
    if (picture == whole) return;
    const auto at = std::mismatch(picture.begin(), picture.end(), whole.begin()).first - picture.begin();
    if (++differing <= 3) {
      ADD_FAILURE() << "frame " << p.frames << " of step " << p.Stopped() << ": pixel (" << at % 640 << ", "
                    << at / 640 << ") is " << std::hex << picture[static_cast<size_t>(at)] << ", composed whole "
                    << whole[static_cast<size_t>(at)];
    }
  };
  p.steps = NewGame();
  p.steps.push_back(WaitFor("story page", [](Application& app) {
    if (app.GetGameState() != GameState::kStory ||
        app.GetScenarioPlayer().GetLineState() != story::LineState::PageComplete) {
      return false;
    }
    EXPECT_TRUE(platform::PushKeyEvent(dik::kX, true));  // the story part goes on while X is held
    return true;
  }));
  p.steps.push_back(WaitFor("story battle", [](Application& app) {
    if (app.GetGameState() != GameState::kBattle) return false;
    EXPECT_TRUE(platform::PushKeyEvent(dik::kX, false));
    return true;
  }));
  p.steps.push_back(FightBattle("story battle fought"));
  p.steps.push_back({"story part end", [](Application& app) {
                       if (app.GetGameState() == GameState::kStory && current->frames % 4 == 0) Tap(dik::kX);
                       return CampReady(app);
                     }});
  p.steps.push_back(CampChoose("camp cursor to the book", 5));
  EXPECT_EQ(application->Run(), 0);
  testsupport::MessageBoxes().Take();  // the close question
  ASSERT_EQ(p.next, p.steps.size()) << "stopped at " << p.Stopped() << " after " << p.frames << " frames";
  EXPECT_EQ(differing, 0) << "of " << checked << " frames checked";
  // Frames composed whole, or that change a texture while they are drawn, are not checked.
  EXPECT_GT(checked, 100) << "of " << p.frames << " frames";
}

// What a saved game must give back.
struct Record {
  int money = 0;
  int hours = 0;
  std::array<int, 6> party{};
  std::array<int, 18> cards{};
  static Record Of(const data::GameData& game) {
    Record r;
    r.money = game.GetMoney();
    r.hours = game.GetHours();
    for (int slot = 0; slot < 6; ++slot) {
      r.party[static_cast<size_t>(slot)] = game.GetPartyMember(slot)->GetCharacter();
      for (int e = 0; e < 3; ++e) r.cards[static_cast<size_t>(slot * 3 + e)] = game.GetPartyMember(slot)->GetEquip(e);
    }
    return r;
  }
  bool operator==(const Record&) const = default;
};

TEST_F(PlayRun, AWholePlaySavedAndLoadedAgain) {
  Shot battle, camp, equip, shop, freeBattle, refused, encyclopedia;
  Record saved;
  int swapped = -1;  // the character moved to party slot 1
  std::array<int, 3> equipped{};
  int moneyBeforeShop = 0;
  p.frameLimit = 60000;
  p.steps = NewGame();
  const std::vector<Step> rest = {
      WaitFor("story page",
              [&](Application& app) {
                if (app.GetGameState() != GameState::kStory ||
                    app.GetScenarioPlayer().GetLineState() != story::LineState::PageComplete) {
                  return false;
                }
                // The rest of the story part goes on while X is held.
                EXPECT_TRUE(platform::PushKeyEvent(dik::kX, true));
                return true;
              }),
      WaitFor("story battle",
              [&](Application& app) {
                if (app.GetGameState() != GameState::kBattle) return false;
                EXPECT_TRUE(platform::PushKeyEvent(dik::kX, false));
                return true;
              }),
      CommandShot("battle shot", battle, "battle"),
      FightBattle("story battle fought"),
      // Behind its battle the story part plays on to its end, then the camp.
      {"story part end",
       [&](Application& app) {
         if (app.GetGameState() == GameState::kStory && current->frames % 4 == 0) Tap(dik::kX);
         if (!CampReady(app)) return false;
         data::GameData autosave;
         EXPECT_TRUE(frontend::ReadSaveFile(autosave, frontend::kAutosaveFileName));
         EXPECT_TRUE(Record::Of(autosave) == Record::Of(app.GetGameData()));
         EXPECT_EQ(autosave.GetPart(), 1);
         TakeShot(camp, "camp");
         return true;
       }},
      // Party formation: the first two members change places, then the equipment of the first.
      CampChoose("to the party", 0),
      TapWhen("party pick", [](Application& app) { return PartyReady(app, party::PartySubState::Browse); }, dik::kS),
      TapWhen("party partner", [](Application& app) { return PartyReady(app, party::PartySubState::PickPartner); },
              dik::kRight),
      {"party swap",
       [&](Application& app) {
         if (!PartyReady(app, party::PartySubState::PickPartner) || app::Get<party::PartyScene>(app)->GetCursor() != 1) return false;
         swapped = app.GetGameData().GetPartyMember(0)->GetCharacter();
         Tap(dik::kS);
         return true;
       }},
      {"to the equipment",
       [&](Application& app) {
         if (!PartyReady(app, party::PartySubState::Browse)) return false;
         Tap(app::Get<party::PartyScene>(app)->GetCursor() == 0 ? dik::kX : dik::kLeft);
         return app::Get<party::PartyScene>(app)->GetCursor() == 0;
       }},
      // The first member's cards in slots 0 and 2 change places.
      {"equipment",
       [&](Application& app) {
         if (!EquipReady(app)) return false;
         const data::PartyMember& first = *app.GetGameData().GetPartyMember(0);
         for (int e = 0; e < 3; ++e) equipped[static_cast<size_t>(e)] = first.GetEquip(e);
         TakeShot(equip, "equip");
         return true;
       }},
      EquipCardInto("slot 0 card into slot 2", [&](Application&) { return equipped[0]; }, 2),
      EquipCardInto("slot 2 card into slot 0", [&](Application&) { return equipped[2]; }, 0),
      TapWhen("equipment left", EquipReady, dik::kZ),
      TapWhen("party left", [](Application& app) { return PartyReady(app, party::PartySubState::Browse); }, dik::kZ),
      // The shop: the first good for the first member.
      {"to the shop",
       [&](Application& app) {
         if (!CampReady(app)) return false;
         moneyBeforeShop = app.GetGameData().GetMoney();
         return true;
       }},
      CampChoose("shop chosen", 1),
      TapWhen("shop ask", [](Application& app) { return ShopReady(app, map::ShopState::kBrowsing); }, dik::kX),
      WaitFor("shop asking shot",
              [&](Application& app) {
                if (!ShopReady(app, map::ShopState::kAsking)) return false;
                TakeShot(shop, "shop");
                return true;
              }),
      TapWhen("shop buy", [](Application& app) { return ShopReady(app, map::ShopState::kAsking); }, dik::kX),
      {"shop leave",
       [&](Application& app) {
         if (!ShopReady(app, map::ShopState::kBrowsing)) return false;
         EXPECT_LT(app.GetGameData().GetMoney(), moneyBeforeShop);
         Tap(dik::kZ);
         return true;
       }},
      // The map through cancel; the cursor to the first free battle, chosen and confirmed.
      TapWhen("to the map", CampReady, dik::kZ),
      {"free battle spot",
       [](Application& app) {
         if (!MapReady(app, map::MapScene::Phase::kChoosing)) return false;
         map::MapScene& scene = *app::Get<map::MapScene>(app);
         const bool free = scene.GetSpot(scene.GetSpotCursor()).kind == map::SpotKind::kEasy;
         Tap(free ? dik::kX : dik::kRight);
         return free;
       }},
      TapWhen("free battle confirm", [](Application& app) { return MapReady(app, map::MapScene::Phase::kConfirm); },
              dik::kX),
      WaitFor("free battle", [](Application& app) { return app.GetGameState() == GameState::kBattle; }),
      CommandShot("free battle shot", freeBattle, "free_battle"),
      FightBattle("free battle fought"),
      // One rest (12 hours), then a second one is refused this early in the story.
      CampChoose("rest", 2),
      TapWhen("rest confirm", [](Application& app) { return CampAsks(app, camp::CampState::kRestQuestion); }, dik::kX),
      CampChoose("rest again", 2),
      {"rest refused",
       [&](Application& app) {
         if (!CampAsks(app, camp::CampState::kRestRefused)) return false;
         TakeShot(refused, "rest_refused");
         Tap(dik::kZ);
         return true;
       }},
      CampChoose("to the encyclopedia", 5),
      {"encyclopedia",
       [&](Application& app) {
         camp::BookScene* book = app::Get<camp::BookScene>(app);
         if (app.GetGameState() != GameState::kBook || !Active(book) ||
             book->GetState() != static_cast<int>(camp::BookState::kBrowsing) || LookPlaying(book->GetOperationSprite())) {
           return false;
         }
         TakeShot(encyclopedia, "encyclopedia");
         Tap(dik::kZ);
         return true;
       }},
      // Back in the camp: saved into slot 1.
      CampChoose("to the save screen", 3),
      {"save slot",
       [](Application& app) {
         if (!TitleReady(app, frontend::TitleState::kChoosing)) return false;
         const int slot = app::Get<frontend::TitleScene>(app)->GetSlot();
         Tap(slot == 1 ? dik::kX : slot > 1 ? dik::kUp : dik::kDown);
         return slot == 1;
       }},
      {"save confirm",
       [&](Application& app) {
         if (!TitleReady(app, frontend::TitleState::kSaveConfirm)) return false;
         saved = Record::Of(app.GetGameData());
         Tap(dik::kX);
         return true;
       }},
      WaitFor("saved", CampReady),
  };
  p.steps.insert(p.steps.end(), rest.begin(), rest.end());
  EXPECT_EQ(application->Run(), 0);
  testsupport::MessageBoxes().Take();  // the close question
  ASSERT_EQ(p.next, p.steps.size()) << "stopped at " << p.Stopped() << " after " << p.frames << " frames";

  // The battle waiting for a command: the enemy's red life bar, the command
  // panel's lit first entry, the party's faces below.
  ASSERT_EQ(battle.pixels.size(), 640u * 480u);
  EXPECT_TRUE(Near(battle.At(100, 5), 0xE04040)) << std::hex << battle.At(100, 5);
  EXPECT_NE(battle.At(300, 30), battle.At(300, 200));
  EXPECT_NE(battle.At(60, 420), battle.At(60, 200));
  // The camp: the warm background, the menu's first entry lit, the faces.
  ASSERT_EQ(camp.pixels.size(), 640u * 480u);
  const uint32_t warm = camp.At(600, 300);
  EXPECT_GT((warm >> 16) & 0xFF, warm & 0xFF) << std::hex << warm;
  EXPECT_NE(camp.At(20, 90), camp.At(20, 140));
  EXPECT_NE(camp.At(60, 420), warm);
  // The shop asking has faded its guide to the confirming strip; the refused
  // rest shows the camp's; the free battle and the encyclopedia their own.
  for (const auto& [name, screen] : {std::pair{"shop", &shop}, {"rest refused", &refused}, {"free battle", &freeBattle},
                                     {"encyclopedia", &encyclopedia}}) {
    ASSERT_EQ(screen->pixels.size(), 640u * 480u) << name;
    EXPECT_TRUE(GuideLettered(*screen)) << name;
  }
  ASSERT_EQ(equip.pixels.size(), 640u * 480u);
  EXPECT_TRUE(dir.Exists("save/save01.dat"));
  EXPECT_EQ(saved.party[1], swapped);
  EXPECT_EQ(saved.cards[0], equipped[2]);
  EXPECT_EQ(saved.cards[2], equipped[0]);

  // A second run loads slot 1 from the title and finds the game as it was saved.
  Record loaded;
  Play second;
  second.steps = {
      SettingsConfirmed(),
      {"load slot",
       [](Application& app) {
         if (!TitleReady(app, frontend::TitleState::kChoosing)) return false;
         const int slot = app::Get<frontend::TitleScene>(app)->GetSlot();
         Tap(slot == 1 ? dik::kX : slot > 1 ? dik::kUp : dik::kDown);
         return slot == 1;
       }},
      TapWhen("load confirm", [](Application& app) { return TitleReady(app, frontend::TitleState::kLoadConfirm); },
              dik::kX),
      {"loaded",
       [&](Application& app) {
         if (app.GetGameState() != GameState::kCamp || !Active(app::Get<camp::CampScene>(app))) return false;
         loaded = Record::Of(app.GetGameData());
         return true;
       }},
  };
  SetStateHandlers(nullptr);
  SetApplication(nullptr);
  application.reset();
  p = std::move(second);
  Start();
  EXPECT_EQ(application->Run(), 0);
  testsupport::MessageBoxes().Take();
  ASSERT_EQ(p.next, p.steps.size()) << "second run stopped at " << p.Stopped();
  EXPECT_TRUE(loaded == saved);
  EXPECT_EQ(loaded.money, saved.money);
  EXPECT_EQ(loaded.hours, saved.hours);
}

}  // namespace
}  // namespace app
