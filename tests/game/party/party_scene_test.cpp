/*
 * Drives the party scene headless through a recording context by pressing commands and running
 * frames, then checks the sub-state, sprite visibility, cursors and the saved game data. The
 * fixture puts the camp and party scenes in their slots and fills two party slots and two reserve
 * records, one ready and one sleeping. It then sets up the sprites, calls Init and runs a first
 * frame in that order. Tests move between sub-states with RunUntil, and wait on the shared
 * key-repeat countdown before up or down can be taken.
 */
#include "app/scene_slots.h"
#include "game/party/party_scene.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/frame_state.h"
#include "game/camp/camp_scene.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"

namespace party {
namespace {

using platform::kCommandA;
using platform::kCommandDown;
using platform::kCommandRight;
using platform::kCommandS;
using platform::kCommandX;
using platform::kCommandZ;

// Unlike the rules test, this leaves the join number at its default.
data::PartyMember Member(int character, int hours, int flags, int card) {
  data::PartyMember m;
  m.SetCharacter(character);
  m.SetHourCounter(hours);
  m.SetStatusFlags(flags);
  m.SetEquip(0, card);
  return m;
}

class PartyFlow : public testsupport::HeadlessTest {
protected:
  PartyFlow() {
    // Both are process-wide, so they are reset to keep one test's exit dialog or countdown out of
    // the next.
    gui::ResetFrameState();
    platform::KeyRepeatDelay = 0;
    context.PutScene(core::SceneSlot::kCamp, std::make_unique<camp::CampScene>());
    context.PutScene(core::SceneSlot::kParty, std::make_unique<PartyScene>());
    data::GameData& game = context.GetGameData();
    // Gives skill 105 at every step, so it reads the same whatever the hour counter; the opening
    // test expects three digits for it.
    for (int step = 0; step < data::CharacterParams::kSteps; ++step) game.GetCharacterParams(0)->SetSkill(step, 105);
    game.GetPartyMember(0)->Assign(Member(1, 0, 1, 7), true);
    game.GetPartyMember(1)->Assign(Member(2, 8, 0, 8), true);
    game.GetReserve().push_back(Member(20, 0, 0, -1));
    // An hour counter of -8 makes this reserve record sleeping; the last check of
    // ReserveExchangeWaitsForConfirmation relies on that.
    game.GetReserve().push_back(Member(21, -8, 0, -1));
    Scene().SetupSprites();
    // Init runs after SetupSprites, and the first Run uses the true flag, as in the reopening in
    // LeavingFadesOutAndReportsTheWay.
    Scene().Init();
    Scene().Run(0, true);
  }
  PartyScene& Scene() { return *app::Get<party::PartyScene>(context); }
  // Calls OnButton directly, so the held-button state is not touched; tests that need a held key
  // set it on the direct input.
  void Press(int command) {
    platform::ButtonEvent event;
    event.command = command;
    Scene().OnButton(event);
  }
  // Runs frames until the scene stops in `state`. Without pictures nothing is
  // drawn, so the guide line's clock is advanced here as drawing would.
  void RunUntil(PartySubState state) {
    // Capped at 200 frames of 33 ms so a scene that never arrives fails the ASSERT instead of
    // hanging.
    for (int i = 0; i < 200 && Scene().GetSubState() != state; ++i) {
      Scene().Run(33, false);
      Scene().GetSprite(PartySprite::kOperation).GetNormalLook().Update(33);
    }
    ASSERT_EQ(Scene().GetSubState(), state);
  }
  // Lets the key-repeat countdown run out so that up and down are taken.
  void WaitForRepeat() {
    // Capped at 10 frames of 100 ms.
    for (int i = 0; i < 10 && !Scene().IsMoveReady(); ++i) Scene().Run(100, false);
  }
  bool Visible(PartySprite which) { return Scene().GetSprite(which).IsVisible(); }

  testsupport::TempDir dir;
  testsupport::RecordingContext context;
};

TEST_F(PartyFlow, EveryPlayedLabelExists) {
  struct Case {
    PartySprite sprite;
    bool motion;
    std::vector<const char*> labels;
  };
  const Case cases[] = {
      {PartySprite::kOperation, false, {"IN_1", "IN_2", "IN_3", "IN_4", "OUT_1", "OUT_2", "OUT_3", "OUT_4"}},
      {PartySprite::kCursor, false, {"START", "SELECT"}},
      {PartySprite::kCursor, true, {"0", "1", "2", "3", "4", "5"}},
      {PartySprite::kCursor2, true, {"0", "1", "2", "3", "4", "5"}},
      {PartySprite::kChange, true, {"IN", "OUT"}},
      {PartySprite::kStandby, false, {"STANDBY", "SLEEP4H", "SLEEP8H", "SLEEP12H", "SLEEP16H"}},
      {PartySprite::kFace0, false, {"ON", "OFF", "END"}},
      {PartySprite::kName, false, {"ON"}},
      {PartySprite::kComment, false, {"0", "1", "2", "3"}},
  };
  for (const Case& c : cases) {
    gui::Sprite& sprite = Scene().GetSprite(c.sprite);
    // Motion labels come from the motion's player and all other labels from the normal look.
    const gui::AnimPlayer& player = c.motion ? sprite.GetMotion().GetPlayer() : sprite.GetNormalLook().GetPlayer();
    for (const char* label : c.labels) EXPECT_NE(player.FindLabel(label), nullptr) << label;
  }
}

TEST_F(PartyFlow, OpensWithTheFirstMemberAndStats) {
  RunUntil(PartySubState::Browse);
  EXPECT_TRUE(Visible(PartySprite::kCursor));
  EXPECT_EQ(Scene().GetPortraitName(), utility::String("chr_01_01.png"));
  EXPECT_TRUE(Visible(PartySprite::kNum8));  // skill 105: three digits
  EXPECT_TRUE(Visible(PartySprite::kNum7));
  EXPECT_TRUE(Scene().GetSprite(PartySprite::kIcon0).IsEnabled());
  EXPECT_FALSE(Scene().GetSprite(PartySprite::kIcon1).IsEnabled());
  EXPECT_EQ(Scene().GetCursor3(), 1);
  // An empty party slot hides the panel and opens no profile.
  Scene().SelectMember(4);
  EXPECT_FALSE(Visible(PartySprite::kName));
  EXPECT_FALSE(Scene().OpenProfile());
}

// A held direction steps the cursor each time the shared countdown runs out,
// never under the exit dialog; each such tick readies the next page press.
TEST_F(PartyFlow, HeldDirectionRepeatsAfterTheCountdownButNotUnderTheExitDialog) {
  RunUntil(PartySubState::Browse);
  Press(kCommandRight);
  ASSERT_EQ(Scene().GetCursor(), 1);
  ASSERT_FALSE(Scene().IsMoveReady());
  // Right is held from here on, and each frame below re-reads it.
  context.GetDirectInput().GetButton(platform::kButtonRight).SetPressed(true);
  struct Frame {
    bool dialog;
    int delayBefore, cursorAfter, delayAfter;
    bool ready;
  };
  // 150 counts down by the 16 ms frame to 134 without a step. With the dialog open, nothing moves.
  // A countdown at 0 or overrun to -6 steps the cursor, resets it to 150 and readies the next page
  // press.
  for (const Frame& f : {Frame{false, 150, 1, 134, false}, Frame{true, 0, 1, 0, false}, Frame{false, 0, 2, 150, true},
                         Frame{false, -6, 3, 150, true}}) {
    gui::SetExitDialogState(f.dialog ? gui::ExitDialogState::kOpen : gui::ExitDialogState::kNone);
    platform::KeyRepeatDelay = f.delayBefore;
    Scene().Run(16, false);
    EXPECT_EQ(Scene().GetCursor(), f.cursorAfter);
    EXPECT_EQ(platform::KeyRepeatDelay, f.delayAfter);
    EXPECT_EQ(Scene().IsMoveReady(), f.ready);
  }
}

TEST_F(PartyFlow, TwoPartyMembersSwapWithTheirCards) {
  RunUntil(PartySubState::Browse);
  Press(kCommandS);
  RunUntil(PartySubState::PickPartner);
  Press(kCommandRight);
  // Right moves the cursor to slot 1, and the second S performs the party swap on the spot, with
  // no confirmation state in between.
  Press(kCommandS);
  EXPECT_EQ(Scene().GetSubState(), PartySubState::BrowseHelp);
  const data::GameData& game = context.GetGameData();
  EXPECT_EQ(game.GetPartyMember(0)->GetCharacter(), 2);
  EXPECT_EQ(game.GetPartyMember(0)->GetEquip(0), 8);
  EXPECT_EQ(game.GetPartyMember(1)->GetCharacter(), 1);
  EXPECT_EQ(game.GetPartyMember(1)->GetStatusFlags(), 1);
  EXPECT_FALSE(Visible(PartySprite::kCursor2));
  RunUntil(PartySubState::Browse);
}

TEST_F(PartyFlow, ReserveExchangeWaitsForConfirmation) {
  RunUntil(PartySubState::Browse);
  Press(kCommandS);  // party slot 0
  RunUntil(PartySubState::PickPartner);
  // Down is ignored until IsMoveReady, so the countdown must run out first.
  WaitForRepeat();
  Press(kCommandDown);  // reserve page 1, cell 0
  EXPECT_EQ(Scene().GetCursor2(), 1);
  EXPECT_FALSE(Visible(PartySprite::kCursor));  // the first pick's marker is on another page
  Press(kCommandS);
  EXPECT_EQ(Scene().GetSubState(), PartySubState::ConfirmSwap);
  EXPECT_EQ(context.GetGameData().GetPartyMember(0)->GetCharacter(), 1);
  // X confirms. The reserve member enters slot 0 but card 7 stays with the slot, and the leaver
  // goes to reserve index 0 with the leaver hours.
  Press(kCommandX);
  EXPECT_EQ(Scene().GetSubState(), PartySubState::CloseSwap);
  const data::GameData& game = context.GetGameData();
  EXPECT_EQ(game.GetPartyMember(0)->GetCharacter(), 20);
  EXPECT_EQ(game.GetPartyMember(0)->GetEquip(0), 7);
  EXPECT_EQ(game.GetReserve()[0].GetCharacter(), 1);
  EXPECT_EQ(game.GetReserve()[0].GetHourCounter(), kLeaverHours);
  // The leaver now shows as sleeping on its reserve page.
  EXPECT_TRUE(Visible(PartySprite::kStandby));
  // The visible reserve page is page 1, where the leaver now sits in cell 0.
  const platform::Rect shown = Scene().GetSprite(PartySprite::kStandby).GetNormalLook().GetTracks()[0].GetPieceRect(0);
  EXPECT_EQ(shown.x, 559);  // "SLEEP16H"
  EXPECT_EQ(shown.y, 544);
  RunUntil(PartySubState::Browse);
  // A sleeping reserve member cannot be picked.
  Press(kCommandS);
  EXPECT_EQ(Scene().GetSubState(), PartySubState::Browse);
}

TEST_F(PartyFlow, ProfilePagesWrapAndCloseBackToThePanel) {
  // Character 12 has four profile pages, and Init rereads the changed slot.
  context.GetGameData().GetPartyMember(0)->SetCharacter(12);
  Scene().Init();
  RunUntil(PartySubState::Browse);
  Press(kCommandA);
  RunUntil(PartySubState::Profile);
  EXPECT_FALSE(Visible(PartySprite::kBar));
  // Each X advances one page and wraps to 0 on the fourth press, so the last two portraits are
  // both the base one.
  const char* expected[] = {"chr_36_01.png", "chr_37_01.png", "chr_12_01.png", "chr_12_01.png"};
  for (int turn = 0; turn < 4; ++turn) {
    Press(kCommandX);
    EXPECT_EQ(Scene().GetProfilePage(), (turn + 1) % 4);
    EXPECT_EQ(Scene().GetPortraitName(), utility::String(expected[turn])) << turn;
  }
  // After these two presses the profile is left, the page is back at 0 and the bar shows again.
  Press(kCommandA);
  Press(kCommandZ);
  EXPECT_EQ(Scene().GetProfilePage(), 0);
  EXPECT_EQ(Scene().GetPortraitName(), utility::String("chr_12_01.png"));
  EXPECT_TRUE(Visible(PartySprite::kBar));
  RunUntil(PartySubState::Browse);
}

TEST_F(PartyFlow, LeavingFadesOutAndReportsTheWay) {
  RunUntil(PartySubState::Browse);
  // X starts the way to the equipment screen; Run keeps returning kStay until the fade-out ends.
  Press(kCommandX);
  EXPECT_EQ(Scene().GetSubState(), PartySubState::ToEquip);
  PartyResult result = PartyResult::kStay;
  for (int i = 0; i < 100 && result == PartyResult::kStay; ++i) {
    result = Scene().Run(33, false);
    Scene().GetSprite(PartySprite::kOperation).GetNormalLook().Update(33);
  }
  EXPECT_EQ(result, PartyResult::kToEquip);
  // Init and a first Run reopen the scene for the second way out.
  Scene().Init();
  Scene().Run(0, true);
  RunUntil(PartySubState::Browse);
  // Z takes the other way out, which must end in kToCamp.
  Press(kCommandZ);
  result = PartyResult::kStay;
  for (int i = 0; i < 100 && result == PartyResult::kStay; ++i) {
    result = Scene().Run(33, false);
    Scene().GetSprite(PartySprite::kOperation).GetNormalLook().Update(33);
  }
  EXPECT_EQ(result, PartyResult::kToCamp);
}

}  // namespace
}  // namespace party
