/*
 * Runs the camp menu as a per-frame state machine. SetupSprites loads the pictures, builds the
 * sprites and enters kFresh. After that, each Run call advances the current state, mostly by
 * waiting for a look, motion or transition to finish, and then draws. OnButton acts only while
 * choosing or while the rest comment is open, and Decide, LeaveMenu, OpenComment and CloseComment
 * only set a state and start animations for Run to wait on. Leaving ends in a CampResult naming
 * the next screen, and the return states kMenu, kAfterShop and kAfterSaveOrLoad refresh the faces
 * and panel before input resumes.
 */
#include "game/camp/camp_scene.h"

#include "engine/graphics/transition.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/direct_input.h"
#include "engine/platform/saturate.h"
#include "engine/sound/sound_player.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/frontend/camp_music.h"
#include "game/data/game_data.h"

namespace camp {
using namespace core::scene_kit;

namespace {

// Values compared with ButtonEvent::command and passed to HeldDirection.
constexpr int kButtonCancel = 2;
constexpr int kButtonDecide = 3;
constexpr int kButtonUp = 4;
constexpr int kButtonDown = 5;
constexpr int kFullHours = data::GameData::kHourLimit;
constexpr int kRestHours = 12;
constexpr int kShopWipeMs = 500;

// The menu entries, by cursor position.
enum class Entry : int { kParty, kShop, kRest, kSave, kLoad, kBook };

// The shared pictures in the order of the camp's picture names.
CampPictures CampPicturesOf(core::SharedPictures& shared) {
  // Slot order must match kCampPictureNames; slot 4 is the shared map sheet.
  return {&shared.background, &shared.black, &shared.portraits, &shared.menu, &shared.mapSheet, &shared.titles};
}

// Set in kShopCapture before the capture request; kAfterShop then starts the 500 ms wipe.
void SetShopMask(graphics::Transition& transition) {
  transition.LoadMask("6-1.png");
  transition.SetSoftness(16.0f);
}

}  // namespace

// The saturating add keeps a very large hour count from overflowing before the comparison.
bool RestAllowed(int hours, int part) {
  return data::GameData::HoursAfterLastPart(platform::SaturatingAdd(hours, kRestHours), part) <= kFullHours;
}

// faces_ points into faceSprites_, so GetFaceSprite and ShowFaces reach the same sprites
// SetupSprites registers.
CampScene::CampScene() {
  for (size_t i = 0; i < faces_.size(); ++i) faces_[i] = &faceSprites_[i];
}
CampScene::~CampScene() = default;

// Registration order is drawing order, so the faces and the entries are registered from the last
// slot down, and the panel plate after all record captions so it lies beneath them. The key repeat
// delay is cleared here and raised again by the first up or down press.
void CampScene::SetupSprites() {
  const CampPictures pictures = CampPicturesOf(core::GetContext().GetSharedPictures());
  for (size_t i = 0; i < pictures.size(); ++i) pictures[i]->Load(kCampPictureNames[i], false, true, false);
  SetButtonDownHandler(gui::OwnHandler<&CampScene::OnButton>);

  SetupSprite(black_, BlackLayout(pictures));
  for (frontend::InfoItem item : frontend::kSlotPanelOrder) {
    if (item != frontend::InfoItem::kPanel) SetupSprite(record_[item], RecordItemLayout(item, pictures));
  }
  for (int slot = kFaceCount - 1; slot >= 0; --slot) {
    SetupSprite(faceSprites_[static_cast<size_t>(slot)], FaceLayout(slot, pictures));
  }
  SetupSprite(cursor_, CursorLayout(pictures));
  for (int entry = kMenuEntryCount - 1; entry >= 0; --entry) {
    SetupSprite(items_[static_cast<size_t>(entry)], ItemLayout(entry, pictures));
  }
  SetupSprite(record_[frontend::InfoItem::kPanel], PanelLayout(pictures));
  SetupSprite(comment_, CommentLayout(pictures));
  SetupSprite(operation_, OperationLayout(pictures));
  SetupSprite(background_, BackGroundLayout(pictures));

  SelectItem(0);
  platform::KeyRepeatDelay = 0;
  SetState(CampState::kFresh);
  black_.SetVisible(true);
  ShowFaces();
  UpdateRecordPanel();
}

// The background and the faces stay loaded for the sub-screens that draw them.
constexpr size_t kSubScreenPictures[] = {1, 3, 4, 5};

// Paired with Release, which frees the same four slots.
void CampScene::Init() {
  const CampPictures pictures = CampPicturesOf(core::GetContext().GetSharedPictures());
  for (size_t i : kSubScreenPictures) pictures[i]->Load(kCampPictureNames[i], false, true, false);
}

void CampScene::Release() {
  const CampPictures pictures = CampPicturesOf(core::GetContext().GetSharedPictures());
  for (size_t i : kSubScreenPictures) pictures[i]->Release();
}

// The cursor index is also what Decide and FinishLeaving read as the chosen Entry.
void CampScene::SelectItem(int entry) {
  SetCursor(entry);
  cursor_.GetMotion().PlayLabel(EntryLabel(entry), nullptr);
}

// A slot shows OFF when its character has no portrait or the face track has no key to patch.
// Otherwise key 0 gets the portrait cell and ON is shown.
void CampScene::ShowFaces() {
  const data::GameData& game = core::GetContext().GetGameData();
  for (int slot = 0; slot < kFaceCount; ++slot) {
    gui::Sprite& face = *faces_[static_cast<size_t>(slot)];
    const int id = game.GetPartyMember(slot)->GetCharacter();
    auto& tracks = face.GetNormalLook().GetTracks();
    if (!HasPortrait(id) || tracks.empty() || tracks[0].GetKeys().empty()) {
      face.GetNormalLook().ShowLabel("OFF");
      continue;
    }
    tracks[0].GetKeys()[0].imgRect = PortraitCell(id);
    face.GetNormalLook().ShowLabel("ON");
  }
}

void CampScene::UpdateRecordPanel() {
  data::GameData& game = core::GetContext().GetGameData();
  const frontend::ProgressValues values{game.GetChapter(), game.GetPart(),  game.GetDisplayChapter(),
                                        game.GetHours(),   game.GetHourLimit(), game.GetMoney(),
                                        game.GetWins(),    game.GetBattles()};
  const utility::String rank = game.UpdateGameRank(false);
  frontend::FillInfoPanel(record_, values, rank);
}

// The map refresh is optional; an empty function is skipped.
void CampScene::Refresh() {
  ShowFaces();
  UpdateRecordPanel();
  if (refreshMap_) refreshMap_();
}

// Only the entries, cursor, faces and record panel follow the fade. The black, comment, guide and
// background sprites keep their own alpha.
void CampScene::SetMenuAlpha(uint8_t alpha) {
  for (gui::Sprite& sprite : record_.Sprites()) MotionAlpha(sprite) = alpha;
  for (gui::Sprite& sprite : faceSprites_) MotionAlpha(sprite) = alpha;
  for (gui::Sprite& sprite : items_) MotionAlpha(sprite) = alpha;
  MotionAlpha(cursor_) = alpha;
}

void CampScene::StartOpeningWipe() {
  graphics::Transition& transition = core::GetContext().GetTransition();
  transition.Fill(0);
  transition.LoadMask("tr28.png");
  transition.SetSoftness(64.0f);
  transition.Start(false, 800);
}

// The loop points are set only for that one track, and before LoadStream.
void CampScene::StartMusic() {
  const data::GameData& game = core::GetContext().GetGameData();
  sound::SoundPlayer& sound = core::GetContext().GetSoundPlayer();
  const utility::String name = frontend::CampMusicFor(game.GetChapter(), game.GetPart());
  if (name == "bgm_012.ogg") {
    sound.SetStreamLoopStart(0, 1.621);
    sound.SetStreamLoopEnd(0, 183.243);
  }
  sound.SetStreamFadeInStep(0, 0);
  sound.LoadStream(0, name);
  sound.PlayStream(0, true);
}

CampResult CampScene::Run(int frameMs, bool firstRun) {
  switch (static_cast<CampState>(GetState())) {
    // kFresh's WAIT fade on the black sprite must finish first; then the wipe, the music and the
    // menu start in the same frame.
    case CampState::kStart:
      if (LookPlaying(black_)) break;
      StartOpeningWipe();
      black_.GetNormalLook().ShowLabel("STEP_0");
      StartMusic();
      SetState(CampState::kChoosing);
      break;
    case CampState::kFresh:
      black_.GetNormalLook().PlayLabel("WAIT", nullptr);
      SetState(CampState::kStart);
      break;
    case CampState::kBlackWait:
      if (!LookPlaying(black_)) SetState(CampState::kChoosing);
      break;
    case CampState::kAfterSaveOrLoad:
      Refresh();
      StartOpeningWipe();
      operation_.GetNormalLook().PlayLabel("SELECT_3", nullptr);
      SetMenuAlpha(255);
      SetState(CampState::kBlackWait);
      break;
    // kMenu refreshes and falls through, so one frame can start IN and check the fade. While
    // firstRun is true the state stays kMenuFadeIn, playing IN again and keeping the guide OFF.
    // The first call with firstRun false switches to SELECT_3 and kMenuFadingIn.
    case CampState::kMenu:
      Refresh();
      [[fallthrough]];
    case CampState::kMenuFadeIn:
      items_[0].GetMotion().PlayLabel("IN", nullptr);
      if (firstRun) {
        operation_.GetNormalLook().PlayLabel("OFF", nullptr);
        SetState(CampState::kMenuFadeIn);
      } else {
        operation_.GetNormalLook().PlayLabel("SELECT_3", nullptr);
        SetState(CampState::kMenuFadingIn);
      }
      [[fallthrough]];
    case CampState::kMenuFadingIn:
      // The state test keeps kMenuFadeIn frames from reaching kChoosing.
      if (!MotionPlaying(items_[0]) && GetState() == static_cast<int>(CampState::kMenuFadingIn)) {
        SetState(CampState::kChoosing);
      }
      // items_[0]'s motion is the fade reference; the other menu sprites copy its alpha.
      SetMenuAlpha(MotionAlpha(items_[0]));
      break;
    case CampState::kChoosing:
      RepeatHeldDirection(frameMs);
      break;
    // Waits for BREAK1 to reach black before the rest is applied.
    case CampState::kResting:
      if (!LookPlaying(black_)) Rest();
      break;
    case CampState::kRestEnding:
      if (!LookPlaying(black_)) SetState(CampState::kChoosing);
      break;
    // While OUT plays on items_[0], the menu follows its alpha. Once OUT ends, FinishLeaving
    // returns without reaching the DrawWidgets below.
    case CampState::kToParty:
    case CampState::kToMap:
    case CampState::kToSaveOrLoad:
    case CampState::kToBook:
      if (MotionPlaying(items_[0])) {
        SetMenuAlpha(MotionAlpha(items_[0]));
        break;
      }
      SetMenuAlpha(0);
      return FinishLeaving();
    // The first frame requests the capture and draws; the next frame returns kToShop without
    // drawing.
    case CampState::kShopCapture: {
      graphics::Transition& transition = core::GetContext().GetTransition();
      SetShopMask(transition);
      transition.RequestCapture();
      SetState(CampState::kToShop);
      break;
    }
    case CampState::kToShop:
      return CampResult::kToShop;
    case CampState::kAfterShop:
      core::GetContext().GetTransition().Start(false, kShopWipeMs);
      Refresh();
      SetState(CampState::kShopWipe);
      break;
    // Input waits until the transition reports idle.
    case CampState::kShopWipe:
      if (core::GetContext().GetTransition().GetState() == graphics::Transition::State::kIdle) {
        SetState(CampState::kChoosing);
      }
      break;
    default:
      break;
  }
  DrawWidgets();
  return CampResult::kStay;
}

// The end of a fade-out: the chosen screen. The party, shop and encyclopedia
// draw this frame themselves; towards the map and the save/load screens the
// camp draws its last frame (a load with nothing to load comes back in kMenu).
CampResult CampScene::FinishLeaving() {
  // kToSaveOrLoad falls to the end, where cursor entry 3 gives kToSave and any other gives
  // kToLoad.
  switch (static_cast<CampState>(GetState())) {
    case CampState::kToParty:
      return CampResult::kToParty;
    case CampState::kToBook:
      return CampResult::kToBook;
    case CampState::kToMap:
      DrawWidgets();
      return CampResult::kToMap;
    default:
      break;
  }
  DrawWidgets();
  return static_cast<Entry>(GetCursor()) == Entry::kSave ? CampResult::kToSave : CampResult::kToLoad;
}

void CampScene::RepeatHeldDirection(int frameMs) {
  // The countdown stays where it is while the exit dialog is open.
  const int command = HeldDirection(frameMs, {kButtonUp, kButtonDown});
  // A negative command means no held direction is due this frame.
  if (command >= 0) MoveCursor(command == kButtonUp ? -1 : +1);
}

void CampScene::MoveCursor(int step) {
  // Wraps around: from entry 0 a step of -1 gives (0 - 1 + 6) % 6 = 5, and from 5 a step of +1
  // gives 0.
  SelectItem((GetCursor() + step + kMenuEntryCount) % kMenuEntryCount);
  PlayEffect(SystemSound::kCursor);
}

void CampScene::OnButton(const platform::ButtonEvent& event) {
  const CampState state = static_cast<CampState>(GetState());
  // In kRestQuestion and kRestRefused only the comment's buttons count; cancel closes it from
  // either state.
  if (state != CampState::kChoosing && state != CampState::kRestQuestion && state != CampState::kRestRefused) return;
  // The guide's fades pace the menu: nothing is taken while one plays.
  if (LookPlaying(operation_)) return;
  const int command = event.command;
  if (state == CampState::kChoosing) {
    if (command == kButtonUp || command == kButtonDown) {
      // A fresh press sets the repeat delay before HeldDirection starts repeating.
      platform::KeyRepeatDelay = kRepeatDelayMs;
      MoveCursor(command == kButtonUp ? -1 : +1);
    } else if (command == kButtonDecide) {
      Decide();
    } else if (command == kButtonCancel) {
      LeaveMenu(CampState::kToMap, SystemSound::kCancel);
    }
    return;
  }
  if (command == kButtonCancel) {
    CloseComment();
  } else if (command == kButtonDecide && state == CampState::kRestQuestion) {
    // BREAK1 fades to black, and kResting applies the rest once it ends.
    SetState(CampState::kResting);
    comment_.GetNormalLook().PlayLabel("SELECT_1", nullptr);
    black_.GetNormalLook().PlayLabel("BREAK1", nullptr);
    PlayEffect(SystemSound::kDecide);
  }
}

// The shop skips the menu fade and goes through the capture states. Rest opens the question or the
// refusal depending on RestAllowed. Any cursor value not listed is treated as the encyclopedia.
void CampScene::Decide() {
  switch (static_cast<Entry>(GetCursor())) {
    case Entry::kParty:
      LeaveMenu(CampState::kToParty, SystemSound::kDecide);
      break;
    case Entry::kShop:
      SetState(CampState::kShopCapture);
      PlayEffect(SystemSound::kDecide);
      break;
    case Entry::kRest: {
      const data::GameData& game = core::GetContext().GetGameData();
      OpenComment(RestAllowed(game.GetHours(), game.GetPart()));
      break;
    }
    case Entry::kSave:
    case Entry::kLoad:
      LeaveMenu(CampState::kToSaveOrLoad, SystemSound::kDecide);
      break;
    case Entry::kBook:
    default:
      LeaveMenu(CampState::kToBook, SystemSound::kDecide);
      break;
  }
}

// The state is set first so the next Run goes to the leaving case. OUT on items_[0] then fades
// every menu sprite through SetMenuAlpha.
void CampScene::LeaveMenu(CampState next, core::scene_kit::SystemSound effect) {
  SetState(next);
  items_[0].GetMotion().PlayLabel("OUT", nullptr);
  operation_.GetNormalLook().PlayLabel("SELECT_2", nullptr);
  PlayEffect(effect);
}

// SELECT_2 fades the guide out, and OnButton ignores buttons until that fade ends.
void CampScene::OpenComment(bool allowed) {
  comment_.GetNormalLook().PlayLabel(allowed ? "SELECT_1" : "SELECT_2", nullptr);
  SetState(allowed ? CampState::kRestQuestion : CampState::kRestRefused);
  comment_.SetVisible(true);
  operation_.GetNormalLook().PlayLabel("SELECT_2", nullptr);
  comment_.GetMotion().PlayLabel("IN", nullptr);
  PlayEffect(SystemSound::kDecide);
}

void CampScene::CloseComment() {
  SetState(CampState::kChoosing);
  operation_.GetNormalLook().PlayLabel("SELECT_3", nullptr);
  comment_.GetMotion().PlayLabel("OUT", nullptr);
  PlayEffect(SystemSound::kCancel);
}

// The add stops at kFullHours; if that is 72, then 65 hours become 72, not 77. Every party slot is
// reset, and reserve members only get their hour counter cleared.
void RestParty(data::GameData& game) {
  game.SetHours(platform::SaturatingAddUpTo(game.GetHours(), kRestHours, kFullHours));
  for (int slot = 0; slot < data::GameData::kPartySlots; ++slot) {
    data::PartyMember* member = game.GetPartyMember(slot);
    member->SetHourCounter(8);
    member->SetStatusFlags(0);
  }
  for (data::PartyMember& member : game.GetReserve()) member.SetHourCounter(0);
}

// Runs after BREAK1 has ended. BREAK2 fades the black back out while kRestEnding waits for it, and
// the comment is hidden at once instead of sliding out. The record panel is refreshed here, but
// the faces are not.
void CampScene::Rest() {
  RestParty(core::GetContext().GetGameData());
  if (refreshMap_) refreshMap_();
  black_.GetNormalLook().PlayLabel("BREAK2", nullptr);
  operation_.GetNormalLook().PlayLabel("SELECT_3", nullptr);
  comment_.SetVisible(false);
  SetState(CampState::kRestEnding);
  UpdateRecordPanel();
}

}  // namespace camp
