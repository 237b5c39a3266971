/*
 * Runs the map scene headlessly on chapter 0 part 1, reaching it through the context's map slot
 * and sending it button commands. SetUp fixes a 33 ms frame time so that drawing advances the
 * clocks, and TearDown clears it. Open installs a fresh map scene on every call, which lets one
 * test reopen the map and check what the game data keeps between openings. Frames are run until
 * the scene reaches its choosing phase or returns a result. Each loop has a cap, so a stuck scene
 * fails the test instead of spinning.
 */
#include "app/scene_slots.h"
#include "game/map/map_scene.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/dx_graphics.h"
#include "game/camp/camp_scene.h"
#include "game/camp/camp_state.h"
#include "game/core/game_context.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"

namespace map {
namespace {

using platform::kCommandLeft;
using platform::kCommandRight;
using platform::kCommandX;
using platform::kCommandZ;
using Phase = MapScene::Phase;

class MapSceneTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    // Each test starts with no repeat countdown pending.
    platform::KeyRepeatDelay = 0;
    platform::SetFrameTime(33);
    data::GameData& game = context.GetGameData();
    game.SetChapter(0);
    game.SetPart(1);
    // The camp scene is registered for the results that lead back to the camp.
    context.PutScene(core::SceneSlot::kCamp, std::make_unique<camp::CampScene>());
  }
  void TearDown() override {
    // Cleared before the base teardown so later tests do not draw with this frame time.
    platform::SetFrameTime(0);
    testsupport::HeadlessTest::TearDown();
  }
  void Open() {
    // Replaces any earlier map scene in the slot, so every call starts again from SetupSprites.
    context.PutScene(core::SceneSlot::kMap, std::make_unique<MapScene>());
    scene().SetupSprites();
    for (int i = 0; i < 100 && phase() != Phase::kChoosing; ++i) scene().Run(33);
    ASSERT_EQ(phase(), Phase::kChoosing);
    Settle();
  }
  void FillParty() {
    // Gives six members characters 1 to 6, each with equips 0, 1 and 2 in its three slots, which
    // is what IsPartyComplete accepts.
    for (int slot = 0; slot < 6; ++slot) {
      context.GetGameData().GetPartyMember(slot)->SetCharacter(slot + 1);
      for (int e = 0; e < 3; ++e) context.GetGameData().GetPartyMember(slot)->SetEquip(e, e);
    }
  }
  MapScene& scene() { return *app::Get<map::MapScene>(context); }
  Phase phase() { return static_cast<Phase>(scene().GetState()); }
  void Press(int command) {
    platform::ButtonEvent event;
    event.command = command;
    scene().OnButton(event);
  }
  // Lets the guide strip and the cursor glide finish.
  void Settle() {
    for (int i = 0; i < 40 && scene().GetOperation().GetNormalLook().GetPlayer().IsPlaying(); ++i) scene().Run(33);
    // Ten more frames after the guide ends let the cursor finish gliding to its spot.
    for (int i = 0; i < 10; ++i) scene().Run(33);
  }
  // Runs frames of 33 ms up to the first result other than kStay.
  MapResult RunToResult() {
    // Runs up to 400 frames, about 13 s of scene time. kStay means no result came.
    for (int i = 0; i < 400; ++i) {
      if (MapResult r = scene().Run(33); r != MapResult::kStay) return r;
    }
    return MapResult::kStay;
  }
  testsupport::RecordingContext context;
};

TEST_F(MapSceneTest, CursorStepsThroughVisibleSpotsInLocationOrderAndWraps) {
  Open();
  const int start = scene().GetSpotCursor();
  EXPECT_EQ(scene().GetSpot(start).kind, SpotKind::kMain);
  for (int i = 0; i < 5; ++i) {
    const int before = scene().GetSpotCursor();
    Press(kCommandRight);
    const int after = scene().GetSpotCursor();
    // Only spots 0 to 4 are visited, and 4 wraps to 0. From start 0, five presses give 1, 2, 3, 4,
    // 0.
    EXPECT_EQ(after, before == 4 ? 0 : before + 1);  // the side story is skipped
    Settle();
    const platform::Rect& at = scene().GetCursorSprite().GetMotion().GetAnimation().GetPieceDest(0);
    const platform::Rect& spot =
        scene().GetSpotSprite(scene().GetSpot(after).kind).GetMotion().GetAnimation().GetPieceDest(0);
    // The settled cursor sits 13 px left of and 23 px below the spot's first piece.
    EXPECT_EQ(at.x, spot.x - 13);
    EXPECT_EQ(at.y, spot.y + 23);
  }
  EXPECT_EQ(scene().GetSpotCursor(), start);
  Press(kCommandLeft);
  // Left from spot 0 wraps to 4.
  EXPECT_EQ(scene().GetSpotCursor(), start == 0 ? 4 : start - 1);
}

TEST_F(MapSceneTest, IncompletePartyIsRefusedUntilCancelled) {
  Open();
  // The default party is empty, so confirming a spot is refused.
  Press(kCommandX);
  EXPECT_EQ(phase(), Phase::kRefused);
  Settle();
  Press(kCommandX);
  EXPECT_EQ(phase(), Phase::kRefused);
  Press(kCommandZ);
  EXPECT_EQ(phase(), Phase::kChoosing);
}

TEST_F(MapSceneTest, TakenSpotStoresModeAndLocation) {
  FillParty();
  // Checks the first spot, the next one, and the one three steps on, each in a freshly opened map.
  for (int steps : {0, 1, 3}) {
    SCOPED_TRACE(steps);
    Open();
    for (int i = 0; i < steps; ++i) {
      Press(kCommandRight);
      Settle();
    }
    const MapSpot chosen = scene().GetSpot(scene().GetSpotCursor());
    Press(kCommandX);
    ASSERT_EQ(phase(), Phase::kConfirm);
    Settle();
    Press(kCommandX);
    ASSERT_EQ(phase(), Phase::kFadingBlack);
    // The count is set during the fade, so the test shows it has been cleared to 0 by the time the
    // result comes.
    context.GetGameData().SetRunBattleCount(9);
    EXPECT_EQ(RunToResult(), MapResult::kToLocation);
    // The stored battle mode is the spot kind's integer value.
    EXPECT_EQ(context.GetGameData().GetBattleMode(), static_cast<int>(chosen.kind));
    EXPECT_EQ(context.GetGameData().GetBattleLocation(), chosen.location);
    EXPECT_EQ(context.GetGameData().GetRunBattleCount(), 0);
  }
}

TEST_F(MapSceneTest, CancelFadesBackToTheCampMenu) {
  Open();
  Press(kCommandZ);
  EXPECT_EQ(phase(), Phase::kLeaving);
  EXPECT_EQ(RunToResult(), MapResult::kToCamp);
}

TEST_F(MapSceneTest, OffersSurviveANewMapUntilAFreeBattle) {
  Open();
  auto offers = [this] {
    const data::GameData& g = context.GetGameData();
    return std::array<int, 4>{g.GetFreeSpot1(), g.GetFreeSpot2(), g.GetFreeSpot3(), g.GetFreeSpot4()};
  };
  const auto first = offers();
  Open();
  EXPECT_EQ(offers(), first);
  // With no free battles yet, the offers are marked to be drawn again at count 1. The reopening
  // before this check kept them.
  EXPECT_EQ(context.GetGameData().GetSpotRerollAt(), 1);
  context.GetGameData().SetFreeBattles(1);
  Open();
  // Once one free battle is counted, the next opening draws again and moves the mark to 2.
  EXPECT_EQ(context.GetGameData().GetSpotRerollAt(), 2);
}

TEST_F(MapSceneTest, EveryLabelTheScenePlaysExists) {
  Open();
  for (SpotKind kind : {SpotKind::kMain, SpotKind::kEasy, SpotKind::kNormal, SpotKind::kHard, SpotKind::kLunatic}) {
    gui::Sprite& spot = scene().GetSpotSprite(kind);
    for (int row = 0; row < kMapLocationCount; ++row) spot.GetMotion().ShowLabel(LocationName(row));
    // Any message box raised while showing or playing these labels fails the final count check.
    for (const char* label : {"IN", "OUT"}) spot.GetMotion().PlayLabel(label, nullptr);
  }
  for (const char* label : {"STEP_1", "WAIT"}) scene().GetBlack().GetNormalLook().PlayLabel(label, nullptr);
  for (const char* label : {"SELECT_2", "SELECT_3"}) scene().GetOperation().GetNormalLook().PlayLabel(label, nullptr);
  for (const char* label : {"START", "SELECT"}) scene().GetCursorSprite().GetNormalLook().PlayLabel(label, nullptr);
  for (const char* label : {"START", "NG"}) scene().GetComment().GetNormalLook().ShowLabel(label);
  for (const char* label : {"IN", "OUT"}) scene().GetComment().GetMotion().PlayLabel(label, nullptr);
  EXPECT_EQ(testsupport::MessageBoxes().Count(), 0u);
}

}  // namespace
}  // namespace map
