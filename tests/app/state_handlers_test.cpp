// The flow between scenes that the state handlers carry out when a scene
// reports its result: the slot operations in their order, the game state,
// the scene made active and the game data, against the game's real scenes in
// a recording context.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/flow/camp_scenes.h"
#include "app/scene_registry.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/dx_graphics.h"
#include "game/frontend/save_file.h"
#include "tests/app/app_test_data.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"

namespace app {
namespace {

using Calls = std::vector<std::string>;
using core::GameState;
using testsupport::RecordingContext;

class StateHandlers : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    spells = data::SpellTable;
    WriteLooseDataSet(dir);
    gui::ResetFrameState();
    platform::SetFrameTime(33);  // drawing advances the animations
    ASSERT_TRUE(context.GetGameData().LoadAllTables());
    // The story scene exists from start-up on; the settings keep their screen mode in it.
    context.PutScene(core::SceneSlot::kAdv, MakeScene(core::SceneSlot::kAdv));
  }
  void TearDown() override {
    data::SpellTable = spells;  // the table is the program's one: learned cards stay otherwise
    platform::SetFrameTime(0);
    *gui::GetActiveScene() = nullptr;
    *gui::GetActiveHandlers() = {};
    testsupport::HeadlessTest::TearDown();
  }
  gui::Scene* Active() const { return *gui::GetActiveScene(); }
  // The camp and its sub-screens, built as after a story part; the calls so far are forgotten.
  void BuildCampScenes() {
    RebuildCampScenes(context);
    context.calls.clear();
    *gui::GetActiveScene() = nullptr;
  }
  // Runs the handler until `done` holds (at most `limit` frames of 33 ms).
  void RunUntil(void (*handler)(int), const std::function<bool()>& done, int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i) handler(33);
  }
  // A reserve with an empty entry: a tidy drops it.
  void UntidyReserve() {
    context.GetGameData().GetReserve().assign(1, data::PartyMember{});
    context.GetGameData().GetReserve()[0].SetCharacter(-1);
  }
  bool ReserveTidied() { return context.GetGameData().GetReserve().empty(); }

  testsupport::TempDir dir;
  RecordingContext context{MakeScene};
  std::array<data::SpellCard, data::kSpellTableRows> spells;
};

// The camp's scenes rebuilt, borrowers freed first; the camp active.
const Calls kCampRebuild = {"Free Title",      "Free Map",         "Free Book",      "Free Shop",
                            "Free Equip",      "Free Party",       "Free Camp",      "Recreate Camp",
                            "Recreate Party",  "Recreate Equip",   "Recreate Shop",  "Recreate Book",
                            "Recreate Map",    "Recreate Title"};

Calls Concat(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(StateHandlers, EmptySlotsAndNoContextDoNothing) {
  const auto handlers = {UpdateStoryState, UpdateTitleState, UpdateConfigState, UpdateRouteState, UpdateCampState,
                         UpdatePartyState, UpdateEquipState, UpdateShopState,   UpdateBookState};
  for (auto handler : handlers) handler(16);
  EXPECT_EQ(context.calls, Calls{});
  core::SetContext(nullptr);
  for (auto handler : handlers) handler(16);
  core::SetContext(&context);
}

TEST_F(StateHandlers, SettingsOpenTheTitleOnceConfirmed) {
  struct Case {
    bool confirmed;
    Calls calls;
  };
  const Case cases[] = {{false, {}}, {true, {"Free Config", "SetGameState 9", "Recreate Title"}}};
  for (const Case& c : cases) {
    context.PutScene(core::SceneSlot::kConfig, MakeScene(core::SceneSlot::kConfig));
    app::Get<frontend::ConfigScene>(context)->SetupSprites();
    if (c.confirmed) app::Get<frontend::ConfigScene>(context)->SetState(frontend::ConfigScene::Phase::kDone);
    context.calls.clear();
    UpdateConfigState(16);
    EXPECT_EQ(context.calls, c.calls) << c.confirmed;
  }
  frontend::TitleScene* title = app::Get<frontend::TitleScene>(context);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetMode(), frontend::TitleMode::kTitle);
  EXPECT_EQ(Active(), title);
  // Its first run has started the opening: the background dims before the list shows.
  EXPECT_EQ(title->GetState(), static_cast<int>(frontend::TitleState::kTitleOpening));
}

TEST_F(StateHandlers, TitleStartsTheRouteSelectOrEntersTheLoadedGame) {
  struct Case {
    int slot;  // the entry chosen on the title screen
    Calls calls;
  };
  const Case cases[] = {
      {frontend::kNewGameEntry, {"SetGameState 13", "Recreate Route", "Free Title"}},
      {1, Concat({"SetGameState 14"}, kCampRebuild)},
  };
  context.GetGameData().SetPart(3);  // a saved game past its opening
  for (const Case& c : cases) {
    context.PutScene(core::SceneSlot::kTitle, MakeScene(core::SceneSlot::kTitle));
    frontend::TitleScene* title = app::Get<frontend::TitleScene>(context);
    title->SetupSprites(frontend::TitleMode::kTitle);
    title->SelectSlot(c.slot);
    title->SetState(frontend::TitleState::kLeaving);  // the fade to black follows the choice
    context.calls.clear();
    RunUntil(UpdateTitleState, [&] { return !context.calls.empty(); });
    EXPECT_EQ(context.calls, c.calls) << c.slot;
  }
  // The loaded game: the camp active in its first sub-state without a first
  // run; the title made again for the in-game screens (it draws from the
  // camp's pictures), not active.
  ASSERT_NE(app::Get<camp::CampScene>(context), nullptr);
  EXPECT_EQ(Active(), app::Get<camp::CampScene>(context));
  EXPECT_EQ(app::Get<camp::CampScene>(context)->GetState(), static_cast<int>(camp::CampState::kStart));
  ASSERT_NE(app::Get<frontend::TitleScene>(context), nullptr);
  EXPECT_EQ(app::Get<frontend::TitleScene>(context)->GetSprBackGround()->GetTexture(), &context.GetSharedPictures().background);
}

TEST_F(StateHandlers, ChosenRouteStartsTheNewGame) {
  struct Case {
    int route;
    const char* sheet;
  };
  for (const Case& c : {Case{0, "01_00.csv"}, Case{1, "02_00.csv"}, Case{6, "07_00.csv"}}) {
    dir.Write(std::string("text/") + c.sheet, "head,0,0\r\n");
    data::GameData& game = context.GetGameData();
    game.SetPart(0);
    game.SetStoryPartyApplied(false);
    game.SetBattleMode(3);  // left from an earlier game
    game.SetRunBattleCount(5);
    game.GetSpellCard(0)->learned = true;  // learned in an earlier game, still marked NEW
    game.GetSpellCard(0)->isNew = true;
    context.PutScene(core::SceneSlot::kRoute, MakeScene(core::SceneSlot::kRoute));
    map::RouteScene* route = app::Get<map::RouteScene>(context);
    route->SetupSprites();
    route->SelectRoute(c.route);
    route->SetState(map::RouteScene::Phase::kBlack);
    context.calls.clear();
    RunUntil(UpdateRouteState, [&] { return app::Get<map::RouteScene>(context) == nullptr; });

    // The route scene hands over to the story itself; the handler builds the rest.
    EXPECT_EQ(context.calls, (Calls{"SetGameState 3", "Free Route", "Recreate Map", "Free Map", "Recreate Battle"}))
        << c.route;
    EXPECT_EQ(game.GetChapter(), c.route);
    EXPECT_EQ(game.GetPart(), 1);
    EXPECT_TRUE(game.IsStoryPartyApplied());
    EXPECT_EQ(game.GetBattleMode(), 0);
    EXPECT_EQ(game.GetRunBattleCount(), 0);
    EXPECT_FALSE(game.GetSpellCard(0)->isNew);
    EXPECT_EQ(game.GetPartyMember(0)->GetCharacter(), c.route * 3 + 1);  // the route's opening party
    EXPECT_TRUE(app::Get<story::AdvScene>(context)->GetEntryTransition());
    app::Get<story::AdvScene>(context)->SetEntryTransition(false);
    EXPECT_NE(app::Get<battle::BattleScene>(context), nullptr);
    EXPECT_EQ(context.GetScenarioPlayer().GetStartedScenario().View(), c.sheet);
    EXPECT_EQ(Active(), app::Get<story::AdvScene>(context));

    // The autosave holds the new game at part 1 with its first free-battle offers.
    data::GameData saved;
    ASSERT_TRUE(frontend::ReadSaveFile(saved, frontend::kAutosaveFileName));
    EXPECT_EQ(saved.GetChapter(), c.route);
    EXPECT_EQ(saved.GetPart(), 1);
    EXPECT_EQ(saved.GetFreeSpot1(), game.GetFreeSpot1());
    std::filesystem::remove(dir.Path() / "save" / "save00.dat");
  }
}

TEST_F(StateHandlers, CampMenuOpensItsSubScreens) {
  struct Case {
    camp::CampState leaving;  // the sub-state that reports the result on its next run
    GameState state;
    core::SceneSlot active;  // made active when the camp is left
  };
  const Case cases[] = {
      {camp::CampState::kMenu, GameState::kCamp, core::SceneSlot::kCamp},
      {camp::CampState::kToParty, GameState::kParty, core::SceneSlot::kParty},
      {camp::CampState::kToShop, GameState::kShop, core::SceneSlot::kShop},
      {camp::CampState::kToBook, GameState::kBook, core::SceneSlot::kBook},
  };
  for (const Case& c : cases) {
    BuildCampScenes();
    context.SetGameState(GameState::kCamp);
    context.calls.clear();
    UntidyReserve();
    app::Get<camp::CampScene>(context)->SetState(c.leaving);
    UpdateCampState(16);
    const bool left = c.state != GameState::kCamp;
    EXPECT_EQ(context.calls, left ? Calls{"SetGameState " + std::to_string(static_cast<int>(c.state))} : Calls{});
    EXPECT_EQ(ReserveTidied(), left);
    EXPECT_EQ(Active(), left ? context.GetScene(c.active) : nullptr) << static_cast<int>(c.state);
  }
}

TEST_F(StateHandlers, SubScreensGoBackByTheirResult) {
  struct Case {
    const char* name;
    void (*handler)(int);
    std::function<void(RecordingContext&)> leave;  // makes the scene report its result on its next run
    GameState state;
    core::SceneSlot active;
    bool tidied;
    int campSubState;  // after the camp's first run: -1 when the camp is not entered
  };
  const Case cases[] = {
      {"party stays", UpdatePartyState, [](RecordingContext&) {}, GameState::kParty, core::SceneSlot::kParty, false,
       -1},
      {"party to camp", UpdatePartyState,
       [](RecordingContext& c) { app::Get<party::PartyScene>(c)->SetState(party::PartySubState::CampReady); }, GameState::kCamp,
       core::SceneSlot::kCamp, true, static_cast<int>(camp::CampState::kMenuFadeIn)},
      {"party to equipment", UpdatePartyState,
       [](RecordingContext& c) { app::Get<party::PartyScene>(c)->SetState(party::PartySubState::EquipReady); }, GameState::kEquip,
       core::SceneSlot::kEquip, false, -1},
      {"equipment stays", UpdateEquipState, [](RecordingContext&) {}, GameState::kEquip, core::SceneSlot::kEquip, false,
       -1},
      {"equipment to party", UpdateEquipState,
       [](RecordingContext& c) { app::Get<party::EquipScene>(c)->SetState(static_cast<int>(party::EquipSubState::Left)); },
       GameState::kParty, core::SceneSlot::kParty, false, -1},
      {"shop stays", UpdateShopState, [](RecordingContext&) {}, GameState::kShop, core::SceneSlot::kShop, false, -1},
      // Back from the shop the camp's wipe starts.
      {"shop to camp", UpdateShopState, [](RecordingContext& c) { app::Get<map::ShopScene>(c)->SetState(map::ShopState::kLeft); },
       GameState::kCamp, core::SceneSlot::kCamp, true, static_cast<int>(camp::CampState::kShopWipe)},
      {"encyclopedia stays", UpdateBookState, [](RecordingContext&) {}, GameState::kBook, core::SceneSlot::kBook, false,
       -1},
      {"encyclopedia to camp", UpdateBookState,
       [](RecordingContext& c) { app::Get<camp::BookScene>(c)->SetState(camp::BookState::kLeaving); }, GameState::kCamp,
       core::SceneSlot::kCamp, true, static_cast<int>(camp::CampState::kMenuFadeIn)},
  };
  for (const Case& c : cases) {
    BuildCampScenes();
    const GameState from = c.handler == UpdatePartyState   ? GameState::kParty
                           : c.handler == UpdateEquipState ? GameState::kEquip
                           : c.handler == UpdateShopState  ? GameState::kShop
                                                           : GameState::kBook;
    context.SetGameState(from);
    context.calls.clear();
    UntidyReserve();
    c.leave(context);
    c.handler(16);
    EXPECT_EQ(context.GetGameState(), c.state) << c.name;
    EXPECT_EQ(context.calls.size(), c.state == from ? 0u : 1u) << c.name;
    EXPECT_EQ(Active(), c.state == from ? nullptr : context.GetScene(c.active)) << c.name;
    EXPECT_EQ(ReserveTidied(), c.tidied) << c.name;
    if (c.campSubState >= 0) {
      EXPECT_EQ(app::Get<camp::CampScene>(context)->GetState(), c.campSubState) << c.name;
    }
  }
  // The member travels: party slot 4 to the equipment, slot 3 back to the party.
  BuildCampScenes();
  app::Get<party::PartyScene>(context)->SelectMember(4);
  app::Get<party::PartyScene>(context)->SetState(party::PartySubState::EquipReady);
  UpdatePartyState(16);
  EXPECT_EQ(app::Get<party::EquipScene>(context)->GetMemberSlot(), 4);
  EXPECT_EQ(app::Get<party::EquipScene>(context)->GetCursor(), 2);  // the slot cursor on the bottom slot
  app::Get<party::EquipScene>(context)->SelectMember(3);
  app::Get<party::EquipScene>(context)->SetState(static_cast<int>(party::EquipSubState::Left));
  UpdateEquipState(16);
  EXPECT_EQ(app::Get<party::PartyScene>(context)->GetCursor(), 3);
}

// The first screen: the settings, or a developer start's sheet over the
// autosave's game at the chapter and part of its scenario name. At the end
// every scene goes, the camp's borrowers before the camp, the story scene last.
TEST_F(StateHandlers, TheRunOpensOnItsFirstScreenAndFreesEverySceneAtItsEnd) {
  StartFirstScreen(context, std::nullopt);
  EXPECT_EQ(context.calls, (Calls{"Recreate Config", "SetGameState 12"}));
  EXPECT_EQ(Active(), context.GetScene(core::SceneSlot::kConfig));

  data::GameData saved;
  ASSERT_TRUE(saved.LoadAllTables());
  saved.SetChapter(5);
  saved.SetPart(4);
  saved.SetBattleMode(2);
  saved.SetRunBattleCount(3);
  ASSERT_TRUE(frontend::WriteSaveFile(saved, frontend::kAutosaveFileName));
  dir.Write("text/07_01.csv", "sheet,0,0\r\n");
  context.calls.clear();
  *gui::GetActiveScene() = nullptr;
  StartFirstScreen(context, DeveloperStart{utility::String("03_02.csv"), utility::String("07_01.csv")});
  EXPECT_EQ(context.calls, Calls{"Recreate Battle"});  // the story's state stays
  const data::GameData& game = context.GetGameData();
  EXPECT_EQ(game.GetChapter(), 2);
  EXPECT_EQ(game.GetPart(), 2);
  EXPECT_EQ(game.GetBattleMode(), 0);
  EXPECT_EQ(game.GetRunBattleCount(), 0);
  ASSERT_NE(app::Get<battle::BattleScene>(context), nullptr);
  EXPECT_TRUE(app::Get<battle::BattleScene>(context)->IsSetUp());
  EXPECT_TRUE(app::Get<story::AdvScene>(context)->GetEntryTransition());
  EXPECT_EQ(context.GetScenarioPlayer().GetStartedScenario().View(), "07_01.csv");
  EXPECT_EQ(Active(), nullptr);  // activates nothing: the story scene, opened before, stays active

  BuildCampScenes();
  *gui::GetActiveScene() = app::Get<camp::CampScene>(context);
  *gui::GetOverlayScene() = app::Get<camp::CampScene>(context);
  FreeAllScenes(context);
  EXPECT_EQ(context.calls, (Calls{"Free Route", "Free Title", "Free Map", "Free Book", "Free Shop", "Free Equip",
                                  "Free Party", "Free Camp", "Free Battle", "Free Config", "Free Adv"}));
  for (size_t slot = 0; slot < core::kSceneSlotCount; ++slot) {
    EXPECT_EQ(context.GetScene(static_cast<core::SceneSlot>(slot)), nullptr) << slot;
  }
  EXPECT_EQ(Active(), nullptr);
  EXPECT_EQ(*gui::GetOverlayScene(), nullptr);
}

// The story handler steps the scenario player by its line state; it runs in
// the application, whose story host ends a story part.
class StoryStateHandler : public testsupport::HeadlessTest {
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
  testsupport::TempDir dir;
  Application application;
};

TEST_F(StoryStateHandler, AdvancesByLineState) {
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
    application.SetGameState(GameState::kStory);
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
