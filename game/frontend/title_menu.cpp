// The slot menu of the title and save/load screens: opening it for a mode,
// moving the cursor, and the button handler with the new game, the save and
// the load.
#include "engine/platform/files.h"
#include "engine/platform/message_box.h"
#include "engine/sound/sound_player.h"
#include "engine/util/sjis.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/data/game_data.h"
#include "game/frontend/camp_music.h"
#include "game/frontend/save_file.h"
#include "game/frontend/title_scene.h"

namespace frontend {
using namespace core::scene_kit;

namespace {

// Shows text in an OK-only message box with a fixed error caption.
void ShowError(const utility::String& text) {
  platform::ShowMessageBox(text.View(), SJ("エラーでございます").View(), platform::MessageBoxButtons::Ok);
}

}  // namespace

void TitleScene::Guide(const char* label) { operation_.GetNormalLook().PlayLabel(label, nullptr); }

// Re-reads every save slot's head, so each opening reflects the files as they are now, and marks
// each slot valid by the result; the new-game entry is never read.
bool TitleScene::OpenSaveMenu(TitleMode mode) {
  mode_ = mode;
  if (!platform::FileExists(kSaveFolder)) platform::MakeDirectory(kSaveFolder);
  for (int i = 0; i < kSaveSlotCount; ++i) {
    SaveSlotPanel& panel = *slotPanels_[static_cast<size_t>(i)];
    panel.SetValid(panel.ReadSummary());
  }
  arrow_.SetVisible(false);
  black_.SetVisible(false);
  load_.SetVisible(false);
  save_.SetVisible(false);
  gameInfo_.SetVisible(false);

  // The title and load screens offer only the slots that can be read.
  auto enableReadable = [this] {
    int first = -1;
    for (int i = 0; i < kSaveSlotCount; ++i) {
      SaveSlotPanel& panel = *slotPanels_[static_cast<size_t>(i)];
      panel.SetEnabled(panel.IsValid());
      if (panel.IsValid() && first < 0) first = i;
    }
    return first;
  };
  SaveSlotPanel& newGame = *slotPanels_[kNewGameEntry];
  if (mode == TitleMode::kTitle) {
    // Selecting the new-game entry first leaves the cursor there when no slot is readable.
    SelectSlot(kNewGameEntry);
    const int first = enableReadable();
    if (first >= 0) SelectSlot(first);
    newGame.SetVisible(true);
    Guide("SELECT_3");
    return true;
  }
  // Saving may overwrite any slot, readable or not, so all are enabled; the cursor starts on slot
  // 1.
  if (mode == TitleMode::kSave) {
    for (int i = 0; i < kSaveSlotCount; ++i) slotPanels_[static_cast<size_t>(i)]->SetEnabled(true);
    newGame.SetVisible(false);
    SetState(TitleState::kInGameOpening);
    SelectSlot(1);
    Guide("SELECT_5");
    return true;
  }
  // With no readable slot the load mode returns false without selecting a slot or changing the
  // state.
  const int first = enableReadable();
  if (first < 0) return false;
  SelectSlot(first);
  newGame.SetVisible(false);
  SetState(TitleState::kInGameOpening);
  Guide("SELECT_5");
  return true;
}

void TitleScene::SelectSlot(int slot) {
  slot_ = slot;
  gui::Sprite& plate = slotInfo_[InfoItem::kPanel];
  // The new-game entry hides the whole panel; a readable slot fills it and plays STEP_1 on the
  // plate; any other slot hides the panel and shows the plate alone with STEP_2.
  if (slot == kNewGameEntry) {
    slotInfo_.SetVisible(false);
  } else if (slot >= 0 && slot < kSaveSlotCount) {
    plate.SetVisible(true);
    if (slotPanels_[static_cast<size_t>(slot)]->IsValid()) {
      ShowSlotInfo();
      plate.GetNormalLook().PlayLabel("STEP_1", nullptr);
    } else {
      slotInfo_.SetVisible(false);
      plate.SetVisible(true);
      plate.GetNormalLook().PlayLabel("STEP_2", nullptr);
    }
  }
  // Each entry 0-7 has a cursor key named by its digit; any other value only sets slot_.
  if (slot >= 0 && slot < kSlotEntryCount) {
    const char label[2] = {static_cast<char>('0' + slot), '\0'};
    cursor_.GetMotion().PlayLabel(label, nullptr);
  }
}

void TitleScene::ShowSlotInfo() {
  const SaveSlotPanel& slot = *slotPanels_.at(static_cast<size_t>(slot_));
  const ProgressValues values{slot.GetChapter(), slot.GetPart(),  slot.GetDisplayChapter(), slot.GetHours(),
                              slot.GetHourLimit(), slot.GetMoney(), slot.GetWins(), slot.GetBattles()};
  // The rank is recomputed from the counts instead of taken from the stored name: 45 wins of 60
  // battles give 75 percent and "Haed".
  FillInfoPanel(slotInfo_, values, SlotRankName(slot.GetWins(), slot.GetBattles()));
}

void TitleScene::ShowGameInfo() {
  data::GameData& game = core::GetContext().GetGameData();
  const ProgressValues values{game.GetChapter(), game.GetPart(),  game.GetDisplayChapter(), game.GetHours(),
                              game.GetHourLimit(), game.GetMoney(), game.GetWins(), game.GetBattles()};
  const utility::String rank = game.UpdateGameRank(false);
  FillInfoPanel(gameInfo_, values, rank);
  arrow_.SetVisible(true);
}

void TitleScene::OnButton(const platform::ButtonEvent& event) {
  const auto state = static_cast<TitleState>(GetState());
  // Only the list and the three confirmations take input; presses during openings, fades and the
  // leave are dropped.
  switch (state) {
    case TitleState::kChoosing:
    case TitleState::kNewGameConfirm:
    case TitleState::kSaveConfirm:
    case TitleState::kLoadConfirm:
      break;
    default:
      return;
  }
  // Presses during the guide's fade are dropped, not queued.
  if (LookPlaying(operation_)) return;
  const bool decide = event.command == platform::kCommandX;
  const bool cancel = event.command == platform::kCommandZ;
  switch (state) {
    case TitleState::kChoosing:
      if (event.command == platform::kCommandUp || event.command == platform::kCommandDown) {
        platform::KeyRepeatDelay = kRepeatDelayMs;
        MoveCursor(event.command == platform::kCommandUp ? -1 : +1);
      } else if (decide) {
        Decide();
      } else if (cancel && mode_ != TitleMode::kTitle) {
        // Only the in-game screens can be cancelled from the list: it fades OUT and Run returns
        // kToCampMenu once the motion ends.
        items_[0].GetMotion().PlayLabel("OUT", nullptr);
        SetState(TitleState::kInGameClosing);
        Guide("SELECT_4");
        PlayEffect(SystemSound::kCancel);
      }
      break;
    case TitleState::kNewGameConfirm:
      if (decide) StartNewGame();
      if (cancel) Cancel();
      break;
    case TitleState::kSaveConfirm:
      if (decide) SaveToSlot();
      if (cancel) Cancel();
      break;
    case TitleState::kLoadConfirm:
      if (decide) LoadFromSlot();
      if (cancel) Cancel();
      break;
    default:
      break;
  }
}

void TitleScene::Decide() {
  gui::Sprite* plate = nullptr;
  // The new-game and load confirmations take input at once; saving first passes
  // kSaveConfirmOpening so Run fades the game panel in with the plate.
  if (mode_ == TitleMode::kTitle && slot_ == kNewGameEntry) {
    SetState(TitleState::kNewGameConfirm);
    plate = &first_;
  } else if (mode_ == TitleMode::kSave) {
    SetState(TitleState::kSaveConfirmOpening);
    plate = &save_;
  } else {
    SetState(TitleState::kLoadConfirm);
    plate = &load_;
  }
  plate->SetVisible(true);
  plate->GetMotion().PlayLabel("IN", nullptr);
  Guide(mode_ == TitleMode::kTitle ? "SELECT_2" : "SELECT_4");
  if (mode_ == TitleMode::kSave) ShowGameInfo();
  cursor_.GetNormalLook().PlayLabel("SELECT", nullptr);
  PlayEffect(SystemSound::kDecide);
}

// Leaves the open confirmation for the list.
void TitleScene::Cancel() {
  // Closing the save plate goes through kSaveConfirmClosing so the game panel fades out with it;
  // the other plates return to the list at once.
  switch (static_cast<TitleState>(GetState())) {
    case TitleState::kNewGameConfirm:
      SetState(TitleState::kChoosing);
      Guide("SELECT_3");
      first_.GetMotion().PlayLabel("OUT", nullptr);
      break;
    case TitleState::kSaveConfirm:
      SetState(TitleState::kSaveConfirmClosing);
      Guide("SELECT_5");
      save_.GetMotion().PlayLabel("OUT", nullptr);
      break;
    case TitleState::kLoadConfirm:
      SetState(TitleState::kChoosing);
      load_.GetMotion().PlayLabel("OUT", nullptr);
      Guide(mode_ == TitleMode::kTitle ? "SELECT_3" : "SELECT_5");
      break;
    default:
      return;
  }
  cursor_.GetNormalLook().PlayLabel("START", nullptr);
  PlayEffect(SystemSound::kCancel);
}

void TitleScene::StartNewGame() {
  // A new game starts by reading the trial file into the game data; on failure the confirmation
  // stays open.
  if (!ReadSaveFile(core::GetContext().GetGameData(), kTrialFileName)) {
    // Without its starting data no game can begin: say which file is missing.
    ShowError(SJ("trial.dat を読み込めませんでした。"));
    return;
  }
  // Run waits in kLeaving for this fade to stop, then HandOver sends the new game to kToRoute.
  black_.SetVisible(true);
  black_.GetNormalLook().PlayLabel("STEP_1", nullptr);
  SetState(TitleState::kLeaving);
  PlayEffect(SystemSound::kDecide);
}

void TitleScene::SaveToSlot() {
  core::GameContext& context = core::GetContext();
  // A failed write shows an error and closes the save plate through Cancel, leaving the player in
  // the list.
  if (!WriteSaveFile(context.GetGameData(), slotPanels_.at(static_cast<size_t>(slot_))->GetFileName())) {
    ShowError(SJ("データセーブに失敗しました。"));
    Cancel();
    return;
  }
  LeaveAfterSlot();
}

void TitleScene::LeaveAfterSlot() {
  black_.SetVisible(true);
  // Save and load both leave through SLOW_FADE and the same leaving state; HandOver then picks the
  // destination from the mode and the loaded part.
  black_.GetNormalLook().PlayLabel("SLOW_FADE", nullptr);
  SetState(TitleState::kLeaving);
  PlayOwnSound(SJ("オートセーブ.wav"));
}

void TitleScene::LoadFromSlot() {
  core::GameContext& context = core::GetContext();
  if (!ReadSaveFile(context.GetGameData(), slotPanels_.at(static_cast<size_t>(slot_))->GetFileName())) {
    ShowError(SJ("データロードに失敗しました。"));
    Cancel();
    return;
  }
  LeaveAfterSlot();
  // Called after the load, so chapter and part are the loaded game's.
  ChangeMusicAfterLoad();
}

void TitleScene::ChangeMusicAfterLoad() {
  core::GameContext& context = core::GetContext();
  const data::GameData& game = context.GetGameData();
  sound::SoundPlayer& sound = context.GetSoundPlayer();
  const int chapter = game.GetChapter();
  const int part = game.GetPart();
  // From the title, a loaded game past part 0 only fades the title music out.
  if (mode_ == TitleMode::kTitle && part != 0) sound.FadeOutStream(0, -600);
  if (mode_ == TitleMode::kLoad) {
    // From the load screen the camp music for the loaded chapter and part replaces the stream only
    // when it is not already playing; bgm_012.ogg gets its loop points first.
    const utility::String wanted = CampMusicFor(chapter, part);
    if (sound.GetStreamName(0) != wanted) {
      if (wanted == "bgm_012.ogg") {
        sound.SetStreamLoopStart(0, 1.621);
        sound.SetStreamLoopEnd(0, 183.243);
      }
      sound.FadeOutStream(0, -600);
      sound.SetStreamFadeInStep(0, 0);
      sound.ChangeStream(0, wanted);
    }
  }
  // Part 0 always ends on bgm_015.ogg looping from 93.0, overriding the load-mode change above.
  if (part == 0) {
    sound.FadeOutStream(0, -600);
    sound.SetStreamFadeInStep(0, 0);
    sound.SetStreamLoopStart(0, 93.0);
    sound.ChangeStream(0, "bgm_015.ogg");
  }
}

}  // namespace frontend
