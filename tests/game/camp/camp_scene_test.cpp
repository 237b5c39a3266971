/*
 * Exercises the camp menu scene against a recording context. The fixture puts characters into
 * party slots 0, 1, 2 and 4, one of them past the portrait sheet, zeroes the key repeat delay and
 * builds the sprites. AtMenu forces the choosing state at a given entry. Button waits for the
 * guide strip to settle before pressing, since presses during its animation are ignored. Tests
 * cover the rest limit, setup state, portraits, the labels the scene looks up, the record panel
 * digits and rank, each entry sub-state's opening wipe, resting, cursor wrap and each entry's
 * result. The record panel is read back by matching each digit sprite's source rectangle against
 * frontend::DigitCell.
 */
#include "game/camp/camp_scene.h"

#include <gtest/gtest.h>

#include <climits>

#include <memory>
#include <string>

#include "engine/gui/frame_state.h"
#include "engine/util/sjis.h"
#include "game/frontend/progress_looks.h"
#include "game/frontend/title_scene.h"
#include "game/map/map_scene.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"

namespace camp {
namespace {

using frontend::InfoItem;

// Both overloads, one for a look and one for a motion, step in 33 ms frames until the player
// stops, capped at 500 frames.
void Settle(gui::AnimSprite& look) {
  for (int i = 0; i < 500 && look.GetPlayer().IsPlaying(); ++i) look.Update(33);
}
void Settle(gui::SpriteMotion& motion) {
  for (int i = 0; i < 500 && motion.GetPlayer().IsPlaying(); ++i) motion.Update(33);
}

platform::ButtonEvent Press(int command) {
  platform::ButtonEvent event;
  event.command = command;
  return event;
}

class Camp : public testsupport::HeadlessTest {
protected:
  Camp() {
    gui::ResetFrameState();
    // Zeroed so CursorWrapsBothWays can tell that moving the cursor sets it to 150.
    platform::KeyRepeatDelay = 0;
    Game().GetPartyMember(0)->SetCharacter(1);
    Game().GetPartyMember(1)->SetCharacter(8);
    Game().GetPartyMember(2)->SetCharacter(9);
    Game().GetPartyMember(4)->SetCharacter(17);
    // Slot 3 gets no character. Together with slot 5 this gives two faces that show only the
    // backing.
    Game().GetPartyMember(5)->SetCharacter(99);  // beyond the portrait sheet
    scene.SetupSprites();
  }
  data::GameData& Game() { return context.GetGameData(); }
  // The menu, waiting for input, with the cursor on `entry`.
  void AtMenu(int entry) {
    scene.SelectItem(entry);
    scene.SetState(CampState::kChoosing);
  }
  void Button(int command) {
    Settle(scene.GetOperationSprite()->GetNormalLook());
    scene.OnButton(Press(command));
  }
  // One character per item: '-' for a hidden sprite, the digit whose DigitCell equals the sprite's
  // first piece, or '?' when no cell matches.
  std::string Digits(std::initializer_list<InfoItem> items) {
    std::string text;
    for (InfoItem item : items) {
      gui::Sprite& sprite = scene.GetRecordPanel()[item];
      if (!sprite.IsVisible()) {
        text += '-';
        continue;
      }
      const platform::Rect shown = sprite.GetNormalLook().GetTracks()[0].GetPieceRect(0);
      char digit = '?';
      for (int d = 0; d <= 9; ++d) {
        if (frontend::DigitCell(d) == shown) digit = static_cast<char>('0' + d);
      }
      text += digit;
    }
    return text;
  }
  // Four cells in panel order, for example "-872" when the leading hours digit is hidden.
  std::string Hours() { return Digits({InfoItem::kTimeL1, InfoItem::kTimeL0, InfoItem::kTimeR1, InfoItem::kTimeR0}); }

  testsupport::TempDir dir;
  testsupport::RecordingContext context;
  CampScene scene;
};

// The last allowed hours are 60 at part 7, 28 at part 3 and 4 at part 0, so each part earlier
// lowers the allowance by 8 hours. The INT_MAX cases check that adding to the hours cannot wrap
// round into an allowed value.
TEST(RestRule, HoursAfterRestPlusEightPerPartLeftStayWithinTheLimit) {
  struct Case {
    int hours, part;
    bool allowed;
  };
  for (const Case& c : {Case{60, 7, true}, Case{61, 7, false}, Case{28, 3, true}, Case{29, 3, false}, Case{4, 0, true},
                        Case{5, 0, false}, Case{INT_MAX, 1, false}, Case{INT_MAX, 7, false}}) {
    EXPECT_EQ(RestAllowed(c.hours, c.part), c.allowed) << c.hours << " hours, part " << c.part;
  }
}

// The cursor's first piece moves 46 pixels per entry: y 74 at entry 0 and 74 + 5 × 46 = 304 at
// entry 5. The widget list holds 34 sprites with the black cover first.
TEST_F(Camp, SetupLeavesAFreshSceneOnTheFirstEntry) {
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kFresh));
  EXPECT_EQ(scene.GetCursor(), 0);
  EXPECT_TRUE(scene.GetBlackSprite()->IsVisible());
  EXPECT_FALSE(scene.GetCommentSprite()->IsVisible());
  EXPECT_EQ(scene.GetCursorSprite()->GetMotion().GetAnimation().GetPieceDest(0), (platform::Rect{5, 74, 128, 44}));
  scene.SelectItem(5);
  EXPECT_EQ(scene.GetCursorSprite()->GetMotion().GetAnimation().GetPieceDest(0), (platform::Rect{5, 304, 128, 44}));
  EXPECT_EQ(scene.GetWidgets().size(), 34u);
  EXPECT_EQ(scene.GetWidgets().front(), scene.GetBlackSprite());
}

// The cell index is the character id minus one, eight cells per row, on a 128-pixel grid with
// 105-pixel cells. Character 8 sits at x 7 × 128 = 896, character 9 starts row 1 at y 128, and
// character 17 starts row 2 at y 256.
TEST_F(Camp, FacesShowTheirPortraitCellOrOnlyTheBacking) {
  struct Case {
    int slot;
    bool shown;
    platform::Rect cell;
  };
  for (const Case& c : {Case{0, true, {0, 0, 105, 105}}, Case{1, true, {896, 0, 105, 105}},
                        Case{2, true, {0, 128, 105, 105}}, Case{3, false, {}}, Case{4, true, {0, 256, 105, 105}},
                        Case{5, false, {}}}) {
    SCOPED_TRACE(c.slot);
    gui::Animation& face = scene.GetFaceSprite(c.slot)->GetNormalLook().GetTracks()[0];
    if (c.shown) {
      EXPECT_EQ(face.GetPieceRect(0), c.cell);
      EXPECT_EQ(face.GetColor().alpha, 255);
    } else {
      EXPECT_EQ(face.GetColor().alpha, 0);  // "OFF": the backing alone
    }
  }
}

TEST_F(Camp, EveryLabelTheSceneUsesIsInItsLayout) {
  // FindLabel returns null when the layout lacks the label. The cursor needs one label per menu
  // entry, taken from EntryLabel.
  auto has = [](gui::AnimPlayer& player, const utility::String& label) { return player.FindLabel(label) != nullptr; };
  for (const char* label : {"STEP_0", "WAIT", "BREAK1", "BREAK2"}) {
    EXPECT_TRUE(has(scene.GetBlackSprite()->GetNormalLook().GetPlayer(), label)) << label;
  }
  for (const char* label : {"IN", "OUT"}) {
    EXPECT_TRUE(has(scene.GetItem0Sprite()->GetMotion().GetPlayer(), label)) << label;
    EXPECT_TRUE(has(scene.GetCommentSprite()->GetMotion().GetPlayer(), label)) << label;
  }
  for (const char* label : {"SELECT_1", "SELECT_2"}) {
    EXPECT_TRUE(has(scene.GetCommentSprite()->GetNormalLook().GetPlayer(), label)) << label;
  }
  for (const char* label : {"SELECT_2", "SELECT_3", "OFF"}) {
    EXPECT_TRUE(has(scene.GetOperationSprite()->GetNormalLook().GetPlayer(), label)) << label;
  }
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    EXPECT_TRUE(has(scene.GetCursorSprite()->GetMotion().GetPlayer(), EntryLabel(entry))) << entry;
  }
  for (int slot = 0; slot < kFaceCount; ++slot) {
    for (const char* label : {"ON", "OFF"}) EXPECT_TRUE(has(scene.GetFaceSprite(slot)->GetNormalLook().GetPlayer(), label));
  }
}

TEST_F(Camp, RecordPanelShowsTheGameAndStoresItsRank) {
  Game().SetChapter(3);
  Game().SetPart(3);
  Game().SetHours(8);
  Game().SetMoney(305);
  Game().SetWins(29);
  Game().SetBattles(50);
  scene.UpdateRecordPanel();
  // The title cell follows the event key of chapter 3, part 3, which the key table writes as
  // 04_02. 29 wins out of 50 battles shows as -57 and ranks Normal.
  EXPECT_EQ(Hours(), "-872");
  EXPECT_EQ(Digits({InfoItem::kScore4, InfoItem::kScore3, InfoItem::kScore2, InfoItem::kScore1, InfoItem::kScore0}),
            "--305");
  EXPECT_EQ(Digits({InfoItem::kWinPercent2, InfoItem::kWinPercent1, InfoItem::kWinPercent0}), "-57");
  EXPECT_EQ(scene.GetRecordPanel()[InfoItem::kTitle].GetNormalLook().GetTracks()[0].GetPieceRect(0),
            (platform::Rect{384, 337, 188, 15}));  // "04_02"
  EXPECT_EQ(scene.GetRecordPanel()[InfoItem::kTitle2].GetMotion().GetAnimation().GetPieceDest(0).x, 222);
  EXPECT_EQ(Game().GetRankName(), "Normal");
}

TEST_F(Camp, RecordPanelFollowsPartZeroAndTheBattleCounts) {
  struct Case {
    int chapter, part, displayChapter, hours, wins, battles;
    int suffixX;
    const char *hours_, *percent, *rank;
  };
  // Part 0 takes its title from the display chapter's 01_07 and moves the suffix to x 238. With no
  // battles the percent reads 100; 3 wins of 7 reads 42, with the fraction dropped.
  for (const Case& c : {Case{4, 0, 0, 0, 0, 0, 238, "-072", "100", "Haed"},  // part 0: the display chapter's "01_07"
                        Case{1, 2, 5, 20, 0, 6, 0, "2072", "--0", "Haed"},
                        Case{1, 2, 5, 20, 3, 7, 0, "2072", "-42", "Easy"},
                        Case{1, 2, 5, 20, 57, 100, 0, "2072", "-56", "Normal"}}) {
    SCOPED_TRACE(testing::Message() << c.wins << "/" << c.battles);
    Game().SetChapter(c.chapter);
    Game().SetPart(c.part);
    Game().SetDisplayChapter(c.displayChapter);
    Game().SetHours(c.hours);
    Game().SetWins(c.wins);
    Game().SetBattles(c.battles);
    // A stale name is set first so the check proves UpdateRecordPanel rewrote the rank.
    Game().SetRankName("Lunatic");  // replaced by the recomputed rank
    scene.UpdateRecordPanel();
    if (c.suffixX) {
      EXPECT_EQ(scene.GetRecordPanel()[InfoItem::kTitle2].GetMotion().GetAnimation().GetPieceDest(0).x, c.suffixX);
    }
    EXPECT_EQ(Hours(), c.hours_);
    EXPECT_EQ(Digits({InfoItem::kWinPercent2, InfoItem::kWinPercent1, InfoItem::kWinPercent0}), c.percent);
    EXPECT_EQ(Game().GetRankName(), c.rank);
  }
}

// Every way into the camp, one frame on: where the state machine stands and
// which wipe it started.
TEST_F(Camp, EachEntrySubStateStartsItsOwnOpening) {
  struct Case {
    CampState entry;
    bool first;
    CampState next;
    int wipeMs;  // 0: none
  };
  // A new camp opens straight to choosing with an 800 ms wipe. After save or load it waits on
  // black behind an 800 ms wipe, and after the shop it runs a 500 ms wipe. The menu entry goes to
  // kMenuFadeIn on a first frame and to kMenuFadingIn otherwise, with no wipe.
  for (const Case& c : {Case{CampState::kStart, true, CampState::kChoosing, 800},
                        Case{CampState::kAfterSaveOrLoad, false, CampState::kBlackWait, 800},
                        Case{CampState::kMenu, true, CampState::kMenuFadeIn, 0},
                        Case{CampState::kMenu, false, CampState::kMenuFadingIn, 0},
                        Case{CampState::kAfterShop, true, CampState::kShopWipe, 500}}) {
    SCOPED_TRACE(static_cast<int>(c.entry));
    graphics::Transition& transition = context.GetTransition();
    transition.Start(false, 1);  // a mark: a wipe of the camp's own replaces it
    const int hours = 10 + static_cast<int>(c.entry);
    Game().SetHours(hours);  // the record panel is filled anew on every return
    scene.SelectItem(3);
    scene.SetState(c.entry);
    scene.Run(0, c.first);
    EXPECT_EQ(scene.GetState(), static_cast<int>(c.next));
    EXPECT_EQ(scene.GetCursor(), 3);  // only a new camp starts on the first entry
    // A duration of 1 means the marker transition was left alone, so this entry started no wipe.
    EXPECT_EQ(transition.GetDuration(), c.wipeMs ? c.wipeMs : 1);
    if (c.entry != CampState::kStart) {
      EXPECT_EQ(Hours().substr(0, 2), std::to_string(hours));
    }
  }
}

// Part 7 with 60 hours is the last allowed case of the rest rule. Entry 2 with command 3 opens the
// question, and a second press after the guide settles starts resting. Hours change only once the
// black cover has settled, going from 60 to 72. Every slot's hour counter becomes 8, status flags
// clear, reserve counters drop to 0, and after the cover clears the menu returns on entry 2.
TEST_F(Camp, RestSpendsTwelveHoursAndResetsTheCounters) {
  Game().SetPart(7);
  Game().SetHours(60);
  Game().GetPartyMember(0)->SetStatusFlags(5);
  Game().GetReserve().resize(2);
  Game().GetReserve()[1].SetHourCounter(4);
  AtMenu(2);
  Button(3);
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kRestQuestion));
  EXPECT_TRUE(scene.GetCommentSprite()->IsVisible());
  scene.OnButton(Press(3));  // the guide is still fading: ignored
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kRestQuestion));
  Button(3);
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kResting));
  scene.Run(33, false);
  EXPECT_EQ(Game().GetHours(), 60);  // not before the screen is black
  Settle(scene.GetBlackSprite()->GetNormalLook());
  scene.Run(33, false);
  EXPECT_EQ(Game().GetHours(), 72);
  for (int slot = 0; slot < kFaceCount; ++slot) {
    // The loop covers every face slot, including slots that have no character.
    EXPECT_EQ(Game().GetPartyMember(slot)->GetHourCounter(), 8);
    EXPECT_EQ(Game().GetPartyMember(slot)->GetStatusFlags(), 0);
  }
  for (const data::PartyMember& member : Game().GetReserve()) EXPECT_EQ(member.GetHourCounter(), 0);
  EXPECT_EQ(Hours(), "7272");
  EXPECT_FALSE(scene.GetCommentSprite()->IsVisible());
  Settle(scene.GetBlackSprite()->GetNormalLook());
  scene.Run(33, false);
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kChoosing));
  EXPECT_EQ(scene.GetCursor(), 2);
}

// 61 hours at part 7 is one over the limit, so the refusal stays open on command 3 and closes on
// cancel (2) without spending hours.
TEST_F(Camp, ARefusedRestOnlyClosesOnCancel) {
  Game().SetPart(7);
  Game().SetHours(61);
  AtMenu(2);
  Button(3);
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kRestRefused));
  Button(3);
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kRestRefused));
  Button(2);
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kChoosing));
  EXPECT_EQ(Game().GetHours(), 61);
}

// Command 4 moves back and wraps from entry 0 to 5; command 5 moves forward and wraps from 5 to 0.
TEST_F(Camp, CursorWrapsBothWays) {
  AtMenu(0);
  Button(4);
  EXPECT_EQ(scene.GetCursor(), 5);
  Button(5);
  EXPECT_EQ(scene.GetCursor(), 0);
  EXPECT_EQ(platform::KeyRepeatDelay, 150);
}

TEST_F(Camp, EntriesReportTheirResultsAfterTheFade) {
  struct Case {
    int entry;
    CampResult result;
  };
  for (const Case& c : {Case{0, CampResult::kToParty}, Case{1, CampResult::kToShop}, Case{5, CampResult::kToBook}}) {
    SCOPED_TRACE(c.entry);
    AtMenu(c.entry);
    Button(3);
    CampResult result = CampResult::kStay;
    // The item motion is advanced by hand beside Run for up to 30 frames, stopping at the first
    // result other than kStay.
    for (int frame = 0; frame < 30 && result == CampResult::kStay; ++frame) {
      scene.GetItem0Sprite()->GetMotion().Update(33);
      result = scene.Run(33, false);
    }
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(Camp, CancelReportsTheMapAndSaveAndLoadTheirLists) {
  struct Case {
    int entry, button;
    CampResult result;
  };
  // Cancel at entry 0 reports the map, while command 3 on entries 3 and 4 reports save and load.
  // Each result comes on the first Run after the item motion settles.
  for (const Case& c : {Case{0, 2, CampResult::kToMap}, Case{3, 3, CampResult::kToSave}, Case{4, 3, CampResult::kToLoad}}) {
    SCOPED_TRACE(c.entry);
    AtMenu(c.entry);
    Button(c.button);
    Settle(scene.GetItem0Sprite()->GetMotion());
    EXPECT_EQ(scene.Run(33, false), c.result);
  }
}

// With the first-entry flag the state stays kStart while the black cover plays its wait. The frame
// after the cover settles switches to choosing.
TEST_F(Camp, AFreshCampStaysBlackThenOpens) {
  scene.Run(0, true);
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kStart));
  gui::AnimSprite& black = scene.GetBlackSprite()->GetNormalLook();
  EXPECT_TRUE(black.GetPlayer().IsPlaying());  // "WAIT"
  scene.Run(33, false);
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kStart));
  Settle(black);
  scene.Run(33, false);
  EXPECT_EQ(scene.GetState(), static_cast<int>(CampState::kChoosing));
  EXPECT_EQ(black.GetTracks()[0].GetColor().alpha, 0);  // "STEP_0": the cover is clear
}

}  // namespace
}  // namespace camp
