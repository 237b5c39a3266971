/*
 * Drives the equip scene headless through its entry, its three focus areas, card moves and
 * leaving. The constructor installs the camp and party scenes, fixes the frame time at 33 ms,
 * seeds the party and the global SpellTable, and builds the sprites, so every test starts with
 * sprites but no Init; the destructor restores the table and the frame time. Enter runs the entry
 * sequence, and Settle then runs 33 ms frames until the wanted sub-state. Presses go straight to
 * OnButton, while held buttons are read by Run from the context's DirectInput.
 */
#include "game/party/equip_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/gui/frame_state.h"
#include "engine/platform/dx_graphics.h"
#include "engine/platform/direct_input.h"
#include "game/camp/camp_scene.h"
#include "game/data/builtin_tables.h"
#include "game/party/party_scene.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"

namespace party {
namespace {

using platform::kCommandA;
using platform::kCommandDown;
using platform::kCommandLeft;
using platform::kCommandRight;
using platform::kCommandS;
using platform::kCommandUp;
using platform::kCommandX;
using platform::kCommandZ;

// Two members (characters 1 and 2) and four learned cards on page 0, without
// any picture files: the scene runs on empty pictures.
class EquipSceneTest : public testsupport::HeadlessTest {
protected:
  EquipSceneTest() {
    // Copied before any card is edited so the destructor can put every entry back.
    saved_ = data::SpellTable;
    context.PutScene(core::SceneSlot::kCamp, std::make_unique<camp::CampScene>());
    context.PutScene(core::SceneSlot::kParty, std::make_unique<PartyScene>());
    gui::ResetFrameState();
    // Starts each test with no repeat countdown left over from an earlier one.
    platform::KeyRepeatDelay = 0;
    platform::SetFrameTime(33);  // drawing advances the looks by it
    data::GameData& game = context.GetGameData();
    game.GetPartyMember(0)->SetCharacter(1);
    game.GetPartyMember(1)->SetCharacter(2);
    // Cards 0–3 learned and every later card not, so card 4, at cell (1, 1) of page 0, shows
    // disabled.
    for (int card : {0, 1, 2, 3}) data::SpellTable[static_cast<size_t>(card)].learned = true;
    for (int card = 4; card < data::kSpellTableRows; ++card) data::SpellTable[static_cast<size_t>(card)].learned = false;
    // Card 0's 45 points give a 64-pixel bar (45 / 10 × 16) and card 3's 60 the 96-pixel cap; card
    // 1 carries the new mark; card 0 starts in member 0's slot 2.
    data::SpellTable[0].points = 45;
    data::SpellTable[3].points = 60;
    data::SpellTable[1].isNew = true;
    game.GetPartyMember(0)->SetEquip(2, 0);
    // Built here rather than in Enter so the naming test can inspect sprites without running Init.
    scene.SetupSprites();
  }
  ~EquipSceneTest() override {
    data::SpellTable = saved_;
    // Frame time returned to 0 so later tests don't inherit 33.
    platform::SetFrameTime(0);
  }

  // The entry sequence, then frames until the slot list has the focus.
  void Enter() {
    // Member 0 with the focus on slot 2, then Run(0, true) as the entry frame.
    scene.Init();
    scene.SelectMember(0);
    scene.SelectSlot(2, false);
    scene.Run(0, true);
    Settle(EquipSubState::SlotList);
  }
  void Settle(EquipSubState state) {
    // At most 60 frames, about two seconds at 33 ms; the ASSERT fails the test if the state is
    // never reached.
    for (int i = 0; i < 60 && scene.GetSubState() != state; ++i) scene.Run(33, false);
    ASSERT_EQ(scene.GetSubState(), state);
  }
  void Press(int command) {
    // Only the command is set; every other field keeps its default.
    platform::ButtonEvent event;
    event.command = command;
    scene.OnButton(event);
  }
  int Equip(int member, int slot) { return context.GetGameData().GetPartyMember(member)->GetEquip(slot); }
  // Destination of the first motion piece, which is where the sprite sits on screen.
  platform::Rect Place(gui::Sprite& sprite) { return sprite.GetMotion().GetAnimation().GetPieceDest(0); }

  testsupport::TempDir dir;  // no pictures
  testsupport::RecordingContext context;
  std::array<data::SpellCard, data::kSpellTableRows> saved_;
  EquipScene scene;
};

// Each sprite carries its member's name: the widget list in building order,
// and the members the scene reaches through its accessors.
TEST_F(EquipSceneTest, SpritesAreNamedAfterTheirMembersInBuildingOrder) {
  const auto& widgets = scene.GetWidgets();
  // 99 widgets, each with a distinct, non-empty name.
  ASSERT_EQ(widgets.size(), 99u);
  std::set<std::string> names;
  for (gui::Widget* widget : widgets) names.insert(std::string(static_cast<gui::Sprite*>(widget)->GetName().View()));
  EXPECT_EQ(names.size(), 99u);
  EXPECT_EQ(names.count(""), 0u);
  // Positions are 1-based in the widget list, so position p is widgets[p - 1].
  const std::pair<size_t, const char*> kPositions[] = {
      {1, "m_sprCursor3"},      {2, "m_sprBtn2_3"},       {11, "m_sprBtn2_0"},    {13, "m_sprBtn0_0"},
      {14, "m_sprNew9"},        {23, "m_sprNew0"},        {24, "m_sprCursor2"},   {25, "m_sprFace5_2"},
      {42, "m_sprFace0_0"},     {43, "m_sprSpellCard1_8"}, {60, "m_sprSpellCard0_0"}, {61, "m_sprWindow3"},
      {62, "m_sprWindow2"},     {63, "m_sprCursor"},      {64, "m_sprSpellCardNo2"}, {66, "m_sprSpellCardNo0"},
      {67, "m_sprWindow1"},     {68, "m_spr4_2"},         {70, "m_spr4_0"},       {82, "m_spr0_0"},
      {83, "m_sprIcon3"},       {86, "m_sprIcon0"},       {87, "m_sprNum8"},      {95, "m_sprNum0"},
      {96, "m_sprFace"},        {97, "m_sprWindow0"},     {98, "m_sprOperation"}, {99, "m_sprBackGround"},
  };
  for (const auto& [position, name] : kPositions) {
    EXPECT_EQ(static_cast<gui::Sprite*>(widgets[position - 1])->GetName(), utility::String(name)) << position;
  }
  // Accessors and names don't share numbering: GetBigDigit(stat, place) is Num((2 - stat) × 3 +
  // place), so (0, 2) is Num8; GetSmallDigit(value, place) is m_spr(4 - value)_place;
  // GetFilterButton(i) is Btn(i / 4)_(i % 4), so 9 is Btn2_1.
  const std::pair<gui::Sprite*, const char*> kMembers[] = {
      {&scene.GetFilterButton(2 * 4 + 1), "m_sprBtn2_1"}, {&scene.GetNewMark(3), "m_sprNew3"},
      {&scene.GetHolderFace(4, 1), "m_sprFace4_1"},       {&scene.GetCardCell(1, 2), "m_sprSpellCard1_2"},
      {&scene.GetSlotCard(1), "m_sprSpellCardNo1"},       {&scene.GetSmallDigit(1, 0), "m_spr3_0"},
      {&scene.GetSmallDigit(4, 2), "m_spr0_2"},           {&scene.GetIcon(2), "m_sprIcon2"},
      {&scene.GetBigDigit(0, 2), "m_sprNum8"},            {&scene.GetBigDigit(1, 0), "m_sprNum3"},
      {&scene.GetBigDigit(2, 1), "m_sprNum1"},            {scene.GetGridCursorSprite(), "m_sprCursor2"},
      {scene.GetSlotCursorSprite(), "m_sprCursor"},       {scene.GetOperationSprite(), "m_sprOperation"},
  };
  for (const auto& [sprite, name] : kMembers) EXPECT_EQ(sprite->GetName(), utility::String(name)) << name;
}

TEST_F(EquipSceneTest, OpeningWaitsForTheGuideAndFadesThePanels) {
  scene.Init();
  scene.SelectMember(0);
  scene.SelectSlot(2, false);
  EXPECT_EQ(scene.Run(0, true), EquipResult::kStay);
  // The entry frame leaves the slot cursor hidden; only the next frame starts FadeIn, with the
  // card cells fully transparent.
  EXPECT_EQ(scene.GetSubState(), EquipSubState::Enter);
  EXPECT_FALSE(scene.GetSlotCursorSprite()->IsVisible());
  scene.Run(0, false);
  EXPECT_EQ(scene.GetSubState(), EquipSubState::FadeIn);
  EXPECT_EQ(scene.GetCardCell(0, 0).GetMotion().GetAnimation().GetColor().alpha, 0);
  // By SlotList the cells are opaque and the cursor shows at y 83, slot 2's place.
  Settle(EquipSubState::SlotList);
  EXPECT_TRUE(scene.GetSlotCursorSprite()->IsVisible());
  EXPECT_EQ(scene.GetCardCell(0, 0).GetMotion().GetAnimation().GetColor().alpha, 255);
  EXPECT_EQ(Place(*scene.GetSlotCursorSprite()).y, 83);  // slot 2
}

TEST_F(EquipSceneTest, EveryPlayedLabelExists) {
  for (const char* label : {"IN_1", "IN_2", "IN_3", "IN_4", "OUT_1", "OUT_2", "OUT_3", "OUT_4"}) {
    // PlayLabel reports whether the label exists, so a label the scene plays but the sprite lacks
    // fails here.
    EXPECT_TRUE(scene.GetOperationSprite()->GetNormalLook().PlayLabel(label, nullptr)) << label;
  }
  for (gui::Sprite* cursor : {scene.GetGridCursorSprite(), scene.GetSlotCursorSprite()}) {
    EXPECT_TRUE(cursor->GetNormalLook().PlayLabel("SELECT", nullptr));
    EXPECT_TRUE(cursor->GetNormalLook().PlayLabel("START", nullptr));
  }
  for (const char* label : {"0", "1", "2"}) {
    EXPECT_TRUE(scene.GetSlotCursorSprite()->GetMotion().PlayLabel(label, nullptr)) << label;
  }
}

TEST_F(EquipSceneTest, PageShowsLevelBarsMarksFacesAndFilter) {
  Enter();
  // Track 1 of a card cell's look is its level bar.
  auto bar = [&](int column, int row) -> gui::Animation& {
    return scene.GetCardCell(column, row).GetNormalLook().GetTracks().at(1);
  };
  EXPECT_EQ(bar(0, 0).GetPieceRect(0).width, 64);  // card 0, 45 points
  EXPECT_EQ(bar(1, 0).GetPieceRect(0).width, 96);  // card 3, 60 points
  // Card 2 has no points, so its bar is fully transparent.
  EXPECT_EQ(bar(0, 2).GetColor().alpha, 0);        // card 2, no points
  EXPECT_FALSE(scene.GetCardCell(1, 1).IsEnabled());  // card 4 not learned
  EXPECT_TRUE(scene.GetNewMark(0).IsVisible());
  EXPECT_FALSE(scene.GetNewMark(1).IsVisible());
  // The mark follows card 1 to row 1, at 141 + 37.
  EXPECT_EQ(Place(scene.GetNewMark(0)).y, 141 + 37);  // card 1 in row 1
  EXPECT_TRUE(scene.GetHolderFace(0, 2).IsVisible());
  EXPECT_EQ(Place(scene.GetHolderFace(0, 2)).x, 382);

  // The filter dims the card but keeps its face; the next page hides the face.
  const int category = context.GetGameData().GetSpellCategory(0);
  ASSERT_GE(category, 0);
  Press(kCommandA);  // to the filter panel at column 1, row 1
  scene.SetFilterCursor(category / 4, category % 4);
  // X switches that category off in the game data and disables its button; card 0 draws with red
  // 128, the dimmed brightness, but its holder face stays.
  Press(kCommandX);
  EXPECT_FALSE(context.GetGameData().GetCategoryFilter(category));
  EXPECT_FALSE(scene.GetFilterButton(category).IsEnabled());
  EXPECT_EQ(scene.GetCardCell(0, 0).GetNormalLook().GetTracks().at(0).GetColor().red, 128);
  EXPECT_TRUE(scene.GetHolderFace(0, 2).IsVisible());
  // From the filter panel A turns to page 5, where card 0 is not shown, so its face hides.
  Press(kCommandA);
  EXPECT_EQ(scene.GetPage(), 5);
  EXPECT_FALSE(scene.GetHolderFace(0, 2).IsVisible());
}

TEST_F(EquipSceneTest, PanelShowsStatsWithCardBonuses) {
  data::GameData& game = context.GetGameData();
  // Battle value 3 starts at 100, so 30 + 10 from card 0 makes 140.
  data::SpellTable[0].paramKind1 = 3;  // 45 points: 30 to 攻撃
  data::SpellTable[0].paramKind2 = 3;  // and 10 more
  Enter();
  // 攻撃 140: hundreds 1, tens 4, ones 0 on battle value 3.
  const int x0 = scene.GetSmallDigit(3, 0).GetNormalLook().GetTracks().at(0).GetKeys().at(0).imgRect.x;
  auto digit = [&](int place) {
    return (scene.GetSmallDigit(3, place).GetNormalLook().GetTracks().at(0).GetPieceRect(0).x - x0) / 16;
  };
  EXPECT_EQ(digit(2), 1);
  EXPECT_EQ(digit(1), 4);
  EXPECT_EQ(digit(0), 0);
  EXPECT_TRUE(scene.GetDetailWindow(true).IsVisible());  // 45 points: the lower detail too
  // 0b0101 sets bits 0 and 2; SelectMember reads them again, so icon 0 lights and icon 1 doesn't.
  game.GetPartyMember(0)->SetStatusFlags(0b0101);
  scene.SelectMember(0);
  EXPECT_TRUE(scene.GetIcon(0).IsEnabled());
  EXPECT_FALSE(scene.GetIcon(1).IsEnabled());
}

TEST_F(EquipSceneTest, AreasFormTwoVerticalRings) {
  Enter();
  struct Step { int command; EquipSubState state; int cursor[2]; };
  // slot 2 → grid (0, 0) → up: slot 2 → up ×2 → slot 0 → up: grid (0, 8) → right (1, 8) → down: filter (1, 0)
  // → up: grid (1, 8) → …
  const Step steps[] = {
      {kCommandDown, EquipSubState::EnterCardGrid, {0, 0}},
      {kCommandUp, EquipSubState::EnterSlotList, {2, -1}},
      {kCommandUp, EquipSubState::EnterSlotList, {1, -1}},
      {kCommandUp, EquipSubState::EnterSlotList, {0, -1}},
      {kCommandUp, EquipSubState::EnterCardGrid, {0, 8}},
      {kCommandLeft, EquipSubState::EnterCardGrid, {0, 8}},  // the edge: nothing
      {kCommandRight, EquipSubState::EnterCardGrid, {1, 8}},
      {kCommandDown, EquipSubState::EnterFilterPanel, {1, 0}},
      {kCommandRight, EquipSubState::EnterFilterPanel, {2, 0}},
      {kCommandRight, EquipSubState::EnterFilterPanel, {2, 0}},
      {kCommandUp, EquipSubState::EnterCardGrid, {1, 8}},
  };
  // Every press, including the blocked left at the grid's edge and right at the filter's last
  // column, restarts the repeat countdown at 150.
  for (const Step& s : steps) {
    Press(s.command);
    EXPECT_EQ(platform::KeyRepeatDelay, 150);
    ASSERT_EQ(scene.GetSubState(), s.state) << s.command;
    // The cursor checked depends on the area: GetCursor for the slot list, Cursor2 and Cursor3 for
    // grid column and row, the filter's own column and row for the panel.
    if (s.state == EquipSubState::EnterSlotList) {
      EXPECT_EQ(scene.GetCursor(), s.cursor[0]);
    } else if (s.state == EquipSubState::EnterCardGrid) {
      EXPECT_EQ(scene.GetCursor2(), s.cursor[0]);
      EXPECT_EQ(scene.GetCursor3(), s.cursor[1]);
    } else {
      EXPECT_EQ(scene.GetFilterColumn(), s.cursor[0]);
      EXPECT_EQ(scene.GetFilterRow(), s.cursor[1]);
    }
  }
  scene.SetFilterCursor(2, 3);
  EXPECT_EQ(Place(*scene.GetFilterCursorSprite()).x, 566);
  EXPECT_EQ(Place(*scene.GetFilterCursorSprite()).y, 93);
}

TEST_F(EquipSceneTest, PickAndPlaceMovesTheCardToAnotherMember) {
  Enter();
  Press(kCommandDown);  // grid (0, 0): card 0, held by member 0 in slot 2
  Settle(EquipSubState::CardGrid);
  // X on a learned card picks it; placing waits for EnterPlaceCard to settle.
  Press(kCommandX);
  EXPECT_EQ(scene.GetSubState(), EquipSubState::EnterPlaceCard);
  Press(kCommandRight);  // ignored until the guide has changed
  EXPECT_EQ(scene.GetMemberSlot(), 0);
  Settle(EquipSubState::PlaceCard);
  // Once settled, right moves to member slot 1 and the grid cursor stays visible.
  Press(kCommandRight);
  EXPECT_EQ(scene.GetMemberSlot(), 1);
  EXPECT_TRUE(scene.GetGridCursorSprite()->IsVisible());
  Press(kCommandUp);  // slot 0 → 2
  EXPECT_EQ(scene.GetCursor(), 2);
  // X places card 0 in member 1's slot 2, takes it out of member 0's, and returns to the grid with
  // the slot cursor hidden.
  Press(kCommandX);
  EXPECT_EQ(scene.GetSubState(), EquipSubState::EnterCardGrid);
  EXPECT_EQ(Equip(0, 2), -1);
  EXPECT_EQ(Equip(1, 2), 0);
  EXPECT_FALSE(scene.GetSlotCursorSprite()->IsVisible());
  // An unlearned card cannot be picked.
  Settle(EquipSubState::CardGrid);
  // (1, 1) is card 4, not learned; X leaves the state at CardGrid.
  scene.SetGridCursor(1, 1);
  Press(kCommandX);
  EXPECT_EQ(scene.GetSubState(), EquipSubState::CardGrid);
}

TEST_F(EquipSceneTest, UnequipAndLeave) {
  Enter();
  Press(kCommandX);  // slot 2 holds card 0
  EXPECT_EQ(Equip(0, 2), -1);
  EXPECT_FALSE(scene.GetSlotCard(2).IsVisible());
  // S clears every slot of the member at once.
  context.GetGameData().GetPartyMember(0)->SetEquip(0, 1);
  context.GetGameData().GetPartyMember(0)->SetEquip(1, 2);
  Press(kCommandS);
  EXPECT_EQ(Equip(0, 0), -1);
  EXPECT_EQ(Equip(0, 1), -1);
  Press(kCommandZ);
  EXPECT_EQ(scene.GetSubState(), EquipSubState::Leave);
  EquipResult result = EquipResult::kStay;
  // Runs until something other than kStay comes back, at most 60 frames; leaving must end in
  // kToParty.
  for (int i = 0; i < 60 && result == EquipResult::kStay; ++i) result = scene.Run(33, false);
  EXPECT_EQ(result, EquipResult::kToParty);
}

TEST_F(EquipSceneTest, HeldDirectionsRepeatOncePerPeriodAndWaitForTheDialog) {
  Enter();
  platform::DirectInput& input = context.GetDirectInput();
  input.GetButton(kCommandUp).SetPressed(true);
  platform::KeyRepeatDelay = 0;
  // With the exit dialog open the held Up doesn't move the cursor, though the countdown may run
  // below zero.
  gui::SetExitDialogState(gui::ExitDialogState::kOpen);
  scene.Run(33, false);
  EXPECT_EQ(scene.GetCursor(), 2);
  EXPECT_LE(platform::KeyRepeatDelay, 0);
  gui::SetExitDialogState(gui::ExitDialogState::kNone);
  // Dialog closed: the held Up moves slot 2 to 1 and restarts the countdown at 150, so the next 33
  // ms frame only counts down.
  scene.Run(33, false);
  EXPECT_EQ(scene.GetCursor(), 1);
  EXPECT_EQ(platform::KeyRepeatDelay, 150);
  scene.Run(33, false);
  EXPECT_EQ(scene.GetCursor(), 1);  // still counting down
  input.GetButton(kCommandUp).SetPressed(false);
}

}  // namespace
}  // namespace party
