/*
 * Drives the title and the in-game save/load screens as a per-frame state machine. SetupSprites
 * builds every sprite from its layout, binds the list entries to the slots' files and, for the
 * title only, loads the pictures, starts the music and opens the menu. Run advances the state each
 * frame through the opening fades, the list with held-key repeat, the save plate's fades and, once
 * the black overlay stops, HandOver's result. Sprites that follow another copy its motion alpha
 * every frame.
 */
#include "game/frontend/title_scene.h"

#include "engine/gui/frame_state.h"
#include "engine/platform/direct_input.h"
#include "engine/sound/sound_player.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/data/game_data.h"
#include "game/frontend/save_file.h"

namespace frontend {
using namespace core::scene_kit;

namespace {

// Button numbers that RepeatHeldDirection asks HeldDirection about and compares its answer with.
constexpr int kButtonUp = 4;
constexpr int kButtonDown = 5;


}  // namespace

// In TitlePictures order, as SetupSprites loads images_[i] from the i-th name.
const std::array<const char*, 4> kTitlePictureNames = {"edcg018.png", "black.png", "data010.png", "data930.png"};

TitleScene::TitleScene() = default;
TitleScene::~TitleScene() = default;

void TitleScene::BuildSprites(const TitlePictures& pictures) {
  SetupSprite(black_, BlackLayout(pictures));
  SetupSprite(save_, SavePlateLayout(pictures));
  for (int i = 0; i < kInfoItemCount; ++i) {
    const auto item = static_cast<InfoItem>(i);
    SetupSprite(gameInfo_[item], InfoItemLayout(InfoPanelKind::kGame, item, pictures));
  }
  SetupSprite(arrow_, ArrowLayout(pictures));
  SetupSprite(cursor_, CursorLayout(pictures));
  for (int entry = kSlotEntryCount - 1; entry >= 0; --entry) {
    SetupSprite(items_[static_cast<size_t>(entry)], SlotEntryLayout(entry, pictures));
  }
  for (InfoItem item : kSlotPanelOrder) {
    SetupSprite(slotInfo_[item], InfoItemLayout(InfoPanelKind::kSlot, item, pictures));
  }
  SetupSprite(load_, LoadPlateLayout(pictures));
  SetupSprite(first_, FirstPlateLayout(pictures));
  SetupSprite(operation_, OperationLayout(pictures));
  SetupSprite(background_, BackGroundLayout(pictures));
}

void TitleScene::SetupSprites(TitleMode mode) {
  SetButtonDownHandler(gui::OwnHandler<&TitleScene::OnButton>);
  core::GameContext& context = core::GetContext();
  TitlePictures pictures;
  if (mode == TitleMode::kTitle) {
    pictures = {&images_[0], &images_[1], &images_[2], &images_[3]};
  } else {
    // The in-game save/load screens draw from the camp's shared pictures.
    core::SharedPictures& shared = context.GetSharedPictures();
    pictures = {&shared.background, &shared.black, &shared.menu, &shared.titles};
  }
  // The layouts name the pictures; in the title mode they are loaded below.
  BuildSprites(pictures);
  // The panels are the list entries themselves, and only slots get file names; the new-game
  // entry's stays empty.
  for (int i = 0; i < kSlotEntryCount; ++i) slotPanels_[static_cast<size_t>(i)] = &items_[static_cast<size_t>(i)];
  for (int i = 0; i < kSaveSlotCount; ++i) items_[static_cast<size_t>(i)].SetFileName(SaveSlotFileName(i));
  // The in-game modes stop here with no state set; OpenSaveMenu gives them kInGameOpening.
  if (mode != TitleMode::kTitle) return;

  for (size_t i = 0; i < images_.size(); ++i) images_[i].Load(kTitlePictureNames[i], false, true, false);
  background_.GetNormalLook().PlayLabel("STEP_1", nullptr);
  context.GetDirectInput().SetKeyTranslation(true);
  // Run shows only the background until its STEP_1, started just above, stops.
  SetState(TitleState::kTitleOpening);
  sound::SoundPlayer& sound = context.GetSoundPlayer();
  sound.SetStreamFadeInStep(0, 0);
  sound.SetStreamLoopStart(0, 93.0);
  sound.LoadStream(0, "bgm_015.ogg");
  sound.PlayStream(0, true);
  OpenSaveMenu(TitleMode::kTitle);
}

TitleResult TitleScene::Run(int frameMs, bool /*firstRun*/) {
  switch (static_cast<TitleState>(GetState())) {
    case TitleState::kInGameOpening:
      // The list's IN is started once, then the same frame falls through to track it.
      items_[0].GetMotion().PlayLabel("IN", nullptr);
      Guide("SELECT_5");
      SetState(TitleState::kListFadingIn);
      [[fallthrough]];
    case TitleState::kListFadingIn:
      // Entry 0's motion leads: when it stops, the list takes input; until then its alpha is
      // copied to the rest.
      if (!MotionPlaying(items_[0])) SetState(TitleState::kChoosing);
      FollowListAlpha(false);
      break;
    case TitleState::kTitleOpening:
      // Only the background shows (and advances) until its opening has ended.
      if (LookPlaying(background_)) {
        background_.FireDraw();
        return TitleResult::kStay;
      }
      items_[0].GetMotion().PlayLabel("IN", nullptr);
      FollowListAlpha(false);
      SetState(TitleState::kListFadingIn);
      break;
    case TitleState::kChoosing:
      RepeatHeldDirection(frameMs);
      break;
    case TitleState::kSaveConfirmOpening:
      FollowSaveAlpha();
      if (!MotionPlaying(save_)) SetState(TitleState::kSaveConfirm);
      break;
    case TitleState::kSaveConfirmClosing:
      FollowSaveAlpha();
      if (!MotionPlaying(save_)) SetState(TitleState::kChoosing);
      break;
    case TitleState::kLeaving:
      // HandOver is asked every frame once the overlay has stopped; kToRoute returns without
      // drawing, other results draw this frame first.
      if (!LookPlaying(black_)) {
        const TitleResult result = HandOver();
        if (result == TitleResult::kToRoute) return result;
        DrawWidgets();
        return result;
      }
      break;
    case TitleState::kInGameClosing: {
      // The cursor fades out with the list here, though not on the way in.
      const bool closed = !MotionPlaying(items_[0]);
      FollowListAlpha(true);
      DrawWidgets();
      return closed ? TitleResult::kToCampMenu : TitleResult::kStay;
    }
    default:
      break;
  }
  DrawWidgets();
  return TitleResult::kStay;
}

void TitleScene::FollowListAlpha(bool withCursor) {
  // Copies entry 0's alpha to entries 1-7 and every slot-panel sprite, and to the cursor only
  // while closing.
  const uint8_t alpha = MotionAlpha(items_[0]);
  for (size_t i = 1; i < items_.size(); ++i) MotionAlpha(items_[i]) = alpha;
  for (gui::Sprite& sprite : slotInfo_.Sprites()) MotionAlpha(sprite) = alpha;
  if (withCursor) MotionAlpha(cursor_) = alpha;
}

void TitleScene::FollowSaveAlpha() {
  const uint8_t alpha = MotionAlpha(save_);
  MotionAlpha(arrow_) = alpha;
  for (gui::Sprite& sprite : gameInfo_.Sprites()) MotionAlpha(sprite) = alpha;
}

void TitleScene::RepeatHeldDirection(int frameMs) {
  // The countdown stays where it is while the exit dialog is open.
  const int command = HeldDirection(frameMs, {kButtonUp, kButtonDown});
  if (command >= 0) MoveCursor(command == kButtonUp ? -1 : +1);
}

int TitleScene::StepSlot(int direction) const {
  // Title mode includes the new-game entry; the cursor wraps at both ends and skips disabled
  // entries, e.g. from entry 0, Up tries the last entry first.
  const int last = mode_ == TitleMode::kTitle ? kNewGameEntry : kSaveSlotCount - 1;
  int i = slot_;
  for (int step = 0; step <= last; ++step) {
    i += direction;
    if (i < 0) i = last;
    if (i > last) i = 0;
    // If none is enabled, the last+1 steps go full circle and return to where they started.
    if (slotPanels_[static_cast<size_t>(i)]->IsEnabled()) return i;
  }
  return i;
}

void TitleScene::MoveCursor(int direction) {
  SelectSlot(StepSlot(direction));
  PlayEffect(SystemSound::kCursor);
}

TitleResult TitleScene::HandOver() const {
  const int part = core::GetContext().GetGameData().GetPart();
  // From the title a new game or a part-0 load goes to the route, any other load to kLoaded;
  // in-game only a part-0 load does, all else returns to camp.
  if (mode_ == TitleMode::kTitle) {
    if (slot_ == kNewGameEntry || part == 0) return TitleResult::kToRoute;
    return TitleResult::kLoaded;
  }
  if (mode_ == TitleMode::kLoad && part == 0) return TitleResult::kToRoute;
  return TitleResult::kToCampAfterSaveOrLoad;
}

}  // namespace frontend
