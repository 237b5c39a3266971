/*
 * Drives the save and load list scene headlessly through its title, save and load modes, writing
 * save images into a temporary working folder and sending button commands straight to the scene.
 * The TitleFlow fixture owns the folder, a recording context with a camp scene in its camp slot,
 * and the scene under test. Tests swap in a fresh scene whenever they need a clean start.
 * Animations are finished by stepping their players in 33 ms updates rather than waiting real
 * time, so each check sees the state the scene reaches once its fades end. One separate test
 * covers the camp tune chosen for each chapter and part.
 */
#include "app/scene_slots.h"
#include "game/frontend/camp_music.h"
#include "game/frontend/title_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/gui/frame_state.h"
#include "engine/platform/direct_input.h"
#include "game/camp/camp_scene.h"
#include "game/frontend/save_file.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"
#include "tools/fixture/save_writer.h"

namespace frontend {
namespace {

using platform::kCommandDown;
using platform::kCommandUp;
using platform::kCommandX;
using platform::kCommandZ;

// Steps the motion 33 ms at a time until its player stops. The 400-step cap, 13.2 s of animation,
// ends the loop if a player never stops.
void Settle(gui::SpriteMotion& motion) {
  for (int i = 0; i < 400 && motion.GetPlayer().IsPlaying(); ++i) motion.Update(33);
}
void Settle(gui::AnimSprite& look) {
  for (int i = 0; i < 400 && look.GetPlayer().IsPlaying(); ++i) look.Update(33);
}

// Money, wins and battles are fixed, so only the chapter and part differ between the saves the
// tests write. Every other field keeps its SaveImage default.
fixture::SaveImage Game(int chapter, int part) {
  fixture::SaveImage image;
  image.chapter = chapter;
  image.part = part;
  image.money = 1234;
  image.wins = 4;
  image.battles = 8;
  return image;
}

class TitleFlow : public testsupport::HeadlessTest {
protected:
  // The camp scene is registered so that Camp() and the results leading back to the camp can find
  // it. Resetting the frame state and starting with no repeat countdown keeps one test's GUI and
  // held-key state out of the next.
  TitleFlow() {
    context.PutScene(core::SceneSlot::kCamp, std::make_unique<camp::CampScene>());
    gui::ResetFrameState();
    platform::KeyRepeatDelay = 0;
  }
  TitleScene& Scene() { return *scene; }
  camp::CampScene& Camp() { return *app::Get<camp::CampScene>(context); }
  // Slot N is written to save/save0N.dat, a name that keeps two digits only for slots 0 to 9.
  void WriteSlot(int slot, const fixture::SaveImage& image) {
    dir.Write("save/save0" + std::to_string(slot) + ".dat", fixture::MakeSaveFile(image));
  }
  // The in-game screens, or the title screen's list without its opening.
  void Open(TitleMode mode) {
    // Sprites are always built in save mode. Only OpenSaveMenu gets the requested mode, and it
    // decides which entries are shown and enabled.
    scene->SetupSprites(TitleMode::kSave);
    if (mode == TitleMode::kTitle) {
      // The title path sets kChoosing directly, skipping the opening that would otherwise hold the
      // list back. The other modes run a frame, finish entry 0's fade-in and run one more frame to
      // get there.
      scene->OpenSaveMenu(TitleMode::kTitle);
      scene->SetState(TitleState::kChoosing);
    } else {
      ASSERT_TRUE(scene->OpenSaveMenu(mode));
      scene->Run(16, false);
      Settle(scene->GetSprItem0()->GetMotion());
      scene->Run(16, false);
    }
    // A failed ASSERT in this helper returns from Open only, though gtest still marks the test
    // failed.
    ASSERT_EQ(State(), TitleState::kChoosing);
  }
  // A press once the guide's fade is over (presses during it are dropped).
  void Press(int command) {
    // The guide's look is finished first, so the press is never one the scene drops.
    Settle(scene->GetSprOperation()->GetNormalLook());
    scene->OnButton({.device = 0, .command = command});
  }
  // Runs frames until every animation the scene waits on has ended; the last result.
  TitleResult RunSettled() {
    TitleResult result = TitleResult::kStay;
    // Runs at most four frames. Each one first finishes the item, save, black and background
    // animations, then runs a 16 ms frame. The loop stops at the first result other than kStay.
    for (int frame = 0; frame < 4 && result == TitleResult::kStay; ++frame) {
      Settle(scene->GetSprItem0()->GetMotion());
      Settle(scene->GetSprSave()->GetMotion());
      Settle(scene->GetSprBlack()->GetNormalLook());
      Settle(scene->GetSprBackGround()->GetNormalLook());
      result = scene->Run(16, false);
    }
    return result;
  }
  TitleState State() const { return static_cast<TitleState>(scene->GetState()); }
  // Writes one character per entry. Hidden is tested first, so a hidden entry reads 'h' whatever
  // its enabled flag; on the title screen with saves on slots 2 and 5 this gives "..E..E.E".
  std::string Enabled() {
    std::string text;
    for (int i = 0; i < kSlotEntryCount; ++i) {
      const SaveSlotPanel& panel = *scene->GetSlotPanel(i);
      text += !panel.IsVisible() ? 'h' : panel.IsEnabled() ? 'E' : '.';
    }
    return text;
  }
  // True if the recording context logged exactly this call string.
  bool Called(const std::string& call) const {
    return std::find(context.calls.begin(), context.calls.end(), call) != context.calls.end();
  }

  testsupport::TempDir dir;  // the working folder: ".\save" and "trial.dat" live here
  testsupport::RecordingContext context;
  // Members are destroyed in reverse order, so the scene and the context go before the temporary
  // folder.
  std::unique_ptr<TitleScene> scene = std::make_unique<TitleScene>();
};

TEST_F(TitleFlow, TitleOpeningShowsTheBackgroundAloneThenFadesTheListIn) {
  WriteSlot(2, Game(1, 3));
  Scene().SetupSprites(TitleMode::kTitle);
  EXPECT_EQ(State(), TitleState::kTitleOpening);
  EXPECT_EQ(Scene().GetSlot(), 2);  // the lowest readable slot
  // A zero-length frame with the second argument true keeps the opening going and turns on key
  // translation in the input device.
  EXPECT_EQ(Scene().Run(0, true), TitleResult::kStay);
  EXPECT_EQ(State(), TitleState::kTitleOpening);
  EXPECT_TRUE(context.GetDirectInput().GetKeyTranslation());

  // The opening moves on to the list fade only after the background's look has ended.
  Settle(Scene().GetSprBackGround()->GetNormalLook());
  Scene().Run(16, false);
  EXPECT_EQ(State(), TitleState::kListFadingIn);
  // The list group follows entry 0's fade, which starts transparent.
  EXPECT_EQ(Scene().GetSlotPanel(5)->GetMotion().GetAnimation().GetColor().alpha, 0);
  EXPECT_EQ(Scene().GetSlotInfo()[InfoItem::kPanel].GetMotion().GetAnimation().GetColor().alpha, 0);
  // Once entry 0's motion settles, the next frame reaches kChoosing and the whole group, entry 5
  // included, is opaque.
  Settle(Scene().GetSprItem0()->GetMotion());
  Scene().Run(16, false);
  EXPECT_EQ(State(), TitleState::kChoosing);
  EXPECT_EQ(Scene().GetSlotPanel(5)->GetMotion().GetAnimation().GetColor().alpha, 255);
}

TEST_F(TitleFlow, SlotsEnabledAndSteppedPerMode) {
  struct Case {
    TitleMode mode;
    const char* enabled;  // entries 0-7: E enabled, . disabled, h hidden
    int first;
    std::vector<std::pair<int, int>> steps;  // command, entry reached
  };
  WriteSlot(2, Game(0, 1));
  WriteSlot(5, Game(3, 0));
  // Version 2 makes slot 4 unreadable, so it is disabled in the title and load rows, where only
  // loadable saves count.
  fixture::SaveImage damaged = Game(1, 1);
  damaged.version = 2;
  WriteSlot(4, damaged);
  // Title and load skip disabled entries and wrap. From 2, Down reaches 5, then 7 (the new-game
  // entry, title only), then 2 again, and Up from 2 wraps back to the last enabled entry. Save
  // mode enables entries 0 to 6, hides 7 and starts on 1.
  const Case cases[] = {
      {TitleMode::kTitle, "..E..E.E", 2, {{kCommandDown, 5}, {kCommandDown, 7}, {kCommandDown, 2}, {kCommandUp, 7}}},
      {TitleMode::kSave, "EEEEEEEh", 1, {{kCommandUp, 0}, {kCommandUp, 6}, {kCommandDown, 0}}},
      {TitleMode::kLoad, "..E..E.h", 2, {{kCommandDown, 5}, {kCommandDown, 2}, {kCommandUp, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Each case gets a fresh scene, while the save files written above are shared by all three.
    scene = std::make_unique<TitleScene>();
    Open(c.mode);
    EXPECT_EQ(Enabled(), c.enabled);
    EXPECT_EQ(Scene().GetSlot(), c.first);
    for (auto [command, entry] : c.steps) {
      Press(command);
      EXPECT_EQ(Scene().GetSlot(), entry);
      // Every step restarts the repeat countdown at 150 ms.
      EXPECT_EQ(platform::KeyRepeatDelay, 150);
    }
  }
  // An empty and a damaged slot show the empty plate alone.
  scene = std::make_unique<TitleScene>();
  Open(TitleMode::kSave);
  // Slot 4 is damaged and slot 3 was never written. Both show the empty plate and no score.
  for (int slot : {4, 3}) {
    Scene().SelectSlot(slot);
    EXPECT_TRUE(Scene().GetSlotInfo()[InfoItem::kPanel].IsVisible());
    EXPECT_FALSE(Scene().GetSlotInfo()[InfoItem::kScore0].IsVisible());
  }
}

TEST_F(TitleFlow, WithoutSavesOnlyTheNewGameEntryAndNoLoadScreen) {
  Open(TitleMode::kTitle);
  EXPECT_EQ(Enabled(), ".......E");
  EXPECT_EQ(Scene().GetSlot(), kNewGameEntry);
  // Up finds no other enabled entry, so the cursor stays on the new-game entry.
  Press(kCommandUp);
  EXPECT_EQ(Scene().GetSlot(), kNewGameEntry);
  Press(kCommandZ);  // cancel on the title screen does nothing
  EXPECT_EQ(State(), TitleState::kChoosing);

  // With no save on disk, opening the load list fails and leaves the scene's state as it was.
  TitleScene load;
  load.SetupSprites(TitleMode::kSave);
  load.SetState(TitleState::kChoosing);
  EXPECT_FALSE(load.OpenSaveMenu(TitleMode::kLoad));
  EXPECT_EQ(load.GetState(), static_cast<int>(TitleState::kChoosing));
}

TEST_F(TitleFlow, HeldDirectionRepeatsAfterTheCountdownButNotUnderTheExitDialog) {
  Open(TitleMode::kSave);
  // Button 5 is held down, and the rows below show it moving the cursor to higher slots.
  context.GetDirectInput().GetButton(5).SetPressed(true);
  struct Frame {
    int dialog, delayBefore, slotAfter, delayAfter;
  };
  // Each row gives the dialog state, the countdown before the frame, then the slot and countdown
  // after it. A step happens only when the frame starts with the countdown at 0 or below, and it
  // resets the countdown to 150. Otherwise the 16 ms frame is subtracted: 150 becomes 134, and 10
  // becomes -6, so the next frame steps from 2 to 3. With the exit dialog at state 1, the held key
  // neither steps nor counts down.
  for (const Frame& f : {Frame{0, 0, 2, 150}, Frame{0, 150, 2, 134}, Frame{0, 10, 2, -6}, Frame{0, -6, 3, 150},
                         Frame{1, 0, 3, 0}, Frame{0, 0, 4, 150}}) {
    gui::SetExitDialogState(static_cast<gui::ExitDialogState>(f.dialog));
    platform::KeyRepeatDelay = f.delayBefore;
    Scene().Run(16, false);
    EXPECT_EQ(Scene().GetSlot(), f.slotAfter);
    EXPECT_EQ(platform::KeyRepeatDelay, f.delayAfter);
  }
}

TEST_F(TitleFlow, PressesDuringTheGuideFadeAreDropped) {
  WriteSlot(0, Game(0, 1));
  Open(TitleMode::kTitle);
  // Slot 0 holds the only save, so the cursor starts there and X opens the load confirmation.
  Press(kCommandX);
  EXPECT_EQ(State(), TitleState::kLoadConfirm);
  Scene().OnButton({.device = 0, .command = kCommandZ});  // the guide still fades
  EXPECT_EQ(State(), TitleState::kLoadConfirm);
  Press(kCommandZ);
  EXPECT_EQ(State(), TitleState::kChoosing);
}

TEST_F(TitleFlow, NewGameNeedsItsStartingData) {
  Open(TitleMode::kTitle);
  Press(kCommandX);
  ASSERT_EQ(State(), TitleState::kNewGameConfirm);
  EXPECT_TRUE(Scene().GetSprFirst()->IsVisible());
  // With no trial.dat in the working folder, confirming raises one box naming that file and the
  // confirmation stays open.
  Press(kCommandX);
  EXPECT_EQ(State(), TitleState::kNewGameConfirm);
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("trial.dat"), std::string::npos);

  Press(kCommandZ);
  EXPECT_EQ(State(), TitleState::kChoosing);
  // Once this starting data exists, the second attempt leaves for the route screen.
  dir.Write("trial.dat", fixture::MakeSaveFile(Game(0, 0)));
  Press(kCommandX);
  Press(kCommandX);
  EXPECT_EQ(State(), TitleState::kLeaving);
  EXPECT_EQ(RunSettled(), TitleResult::kToRoute);
}

TEST_F(TitleFlow, LoadResultFollowsTheModeAndTheLoadedPart) {
  struct Case {
    TitleMode mode;
    int part;
    TitleResult result;
  };
  // Part 0 leads to the route screen in both modes. Any other part gives kLoaded on the title
  // screen and a return to the camp from the in-game load list.
  for (const Case& c : {Case{TitleMode::kTitle, 3, TitleResult::kLoaded},
                        Case{TitleMode::kTitle, 0, TitleResult::kToRoute},
                        Case{TitleMode::kLoad, 0, TitleResult::kToRoute},
                        Case{TitleMode::kLoad, 2, TitleResult::kToCampAfterSaveOrLoad}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " part " + std::to_string(c.part));
    WriteSlot(3, Game(2, c.part));
    // The game state and camp state are reset each round, so no result can come from the previous
    // case's leftovers.
    context.SetGameState(core::GameState::kNone);
    Camp().SetState(-1);
    scene = std::make_unique<TitleScene>();
    Open(c.mode);
    Press(kCommandX);
    ASSERT_EQ(State(), TitleState::kLoadConfirm);
    Press(kCommandX);
    EXPECT_EQ(State(), TitleState::kLeaving);
    // The loaded part is already in the context's game data while the scene is still fading out.
    EXPECT_EQ(context.GetGameData().GetPart(), c.part);
    EXPECT_EQ(RunSettled(), c.result);
  }
}

TEST(CampMusic, TheLateChaptersHaveTheirOwnTune) {
  struct Case {
    int chapter, part;
    const char* music;
  };
  // The late tune starts at chapter 5 part 4 and stays for later chapters. Chapter 4 part 7 keeps
  // the early tune because the chapter is compared before the part.
  for (const Case& c : {Case{0, 1, "bgm_012.ogg"}, Case{5, 3, "bgm_012.ogg"}, Case{5, 4, "bgm_013.ogg"},
                        Case{6, 0, "bgm_013.ogg"}, Case{4, 7, "bgm_012.ogg"}}) {
    EXPECT_STREQ(CampMusicFor(c.chapter, c.part), c.music) << c.chapter << "/" << c.part;
  }
}

TEST_F(TitleFlow, AFailedLoadReportsAndReturnsToTheList) {
  WriteSlot(1, Game(0, 2));
  Open(TitleMode::kLoad);
  // The file is removed after the list has read it, so slot 1 is still enabled but loading it
  // fails.
  std::filesystem::remove(dir.Path() / "save" / "save01.dat");
  Press(kCommandX);
  Press(kCommandX);
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  // The box text and title are compared byte for byte in Shift-JIS.
  EXPECT_EQ(boxes[0].text, testsupport::Sjis("データロードに失敗しました。"));
  EXPECT_EQ(boxes[0].title, testsupport::Sjis("エラーでございます"));
  EXPECT_EQ(State(), TitleState::kChoosing);
  EXPECT_EQ(Scene().GetSlot(), 1);
}

TEST_F(TitleFlow, SaveShowsTheGameBesideTheSlotWritesAndReturnsToTheCamp) {
  // The current game's chapter, part and money supply the info shown beside the chosen slot.
  context.GetGameData().SetChapter(2);
  context.GetGameData().SetPart(4);
  context.GetGameData().SetMoney(777);
  Open(TitleMode::kSave);
  // In save mode the cursor opens on slot 1, so X asks to save there.
  Press(kCommandX);
  EXPECT_EQ(State(), TitleState::kSaveConfirmOpening);
  EXPECT_TRUE(Scene().GetSprArrow()->IsVisible());
  EXPECT_TRUE(Scene().GetGameInfo()[InfoItem::kScore2].IsVisible());
  EXPECT_FALSE(Scene().GetGameInfo()[InfoItem::kScore3].IsVisible());
  RunSettled();
  EXPECT_EQ(State(), TitleState::kSaveConfirm);
  Press(kCommandX);
  EXPECT_EQ(State(), TitleState::kLeaving);
  // The file already exists when kLeaving is reached, before any frame runs.
  EXPECT_TRUE(dir.Exists("save/save01.dat"));
  EXPECT_EQ(RunSettled(), TitleResult::kToCampAfterSaveOrLoad);
}

TEST_F(TitleFlow, AFailedSaveReportsAndClosesTheConfirmation) {
  // Saves on slot 1: its one box must be the save-failed box.
  const auto saveFails = [this] {
    // X opens the confirmation, RunSettled finishes its opening, and the second X attempts the
    // write. A failed ASSERT in the lambda returns from the lambda only.
    Press(kCommandX);
    RunSettled();
    Press(kCommandX);
    const auto boxes = testsupport::MessageBoxes().Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, testsupport::Sjis("データセーブに失敗しました。"));
  };
  Open(TitleMode::kSave);
  // Writing a file inside save01.dat turns that path into a folder, so the save cannot create its
  // file.
  dir.Write("save/save01.dat/blocked", "");  // a folder where the file should go
  saveFails();
  // After a failed save, the confirmation closes and the list comes back on the same slot.
  EXPECT_EQ(State(), TitleState::kSaveConfirmClosing);
  RunSettled();
  EXPECT_EQ(State(), TitleState::kChoosing);
  EXPECT_EQ(Scene().GetSlot(), 1);

  // A read-only slot file: the same box, the file as it was.
  const std::filesystem::path slot = dir.Path() / "save/save01.dat";
  // The blocking folder is replaced by a read-only file with known contents.
  std::filesystem::remove_all(slot);
  dir.Write("save/save01.dat", "old");
  std::filesystem::permissions(slot, std::filesystem::perms::owner_read);
  saveFails();
  EXPECT_EQ(dir.Read("save/save01.dat"), "old");
  EXPECT_EQ(std::filesystem::status(slot).permissions(), std::filesystem::perms::owner_read);
}

TEST_F(TitleFlow, CancellingTheInGameListFadesItWithTheCursorAndReturnsToTheMenu) {
  Open(TitleMode::kSave);
  Press(kCommandZ);
  EXPECT_EQ(State(), TitleState::kInGameClosing);
  Scene().Run(16, false);
  // While the list closes, the cursor takes entry 0's alpha, so both fade together and the cursor
  // ends fully transparent.
  EXPECT_EQ(Scene().GetSprCursor()->GetMotion().GetAnimation().GetColor().alpha,
            Scene().GetSprItem0()->GetMotion().GetAnimation().GetColor().alpha);
  EXPECT_EQ(RunSettled(), TitleResult::kToCampMenu);
  EXPECT_EQ(Scene().GetSprCursor()->GetMotion().GetAnimation().GetColor().alpha, 0);
}

}  // namespace
}  // namespace frontend
