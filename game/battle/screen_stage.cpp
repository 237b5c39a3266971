/*
 * Drives the real battle screen for the same stage calls InstantStage leaves empty. Stage sprite
 * ids are mapped to screen sprites, and plays and queries go to each sprite's motion or normal
 * look. Window, operation and face alphas follow the top bar's motion alpha, and the command
 * windows slide by a timer. Enemy bar steps are passed to BattleScreen. Background, music, sound,
 * input and frame time come from the game context found at call time; when there is none, those
 * calls do nothing or report false or not held.
 */
#include "game/battle/screen_stage.h"

#include "engine/graphics/image_loader.h"
#include "engine/platform/buttons.h"
#include "engine/platform/saturate.h"
#include "engine/graphics/tile_grid.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/dx_graphics.h"
#include "engine/platform/direct_input.h"
#include "engine/sound/sound_player.h"
#include "engine/util/sjis.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/data/builtin_tables.h"
#include "game/data/game_data.h"
#include "game/story/scenario_player.h"

namespace battle {

namespace {

// A value with no case maps to the top bar.
BattleSprite Id(Spr s) {
  switch (s) {
    case Spr::kTopBar: return BattleSprite::TopBar;
    case Spr::kCursor: return BattleSprite::Cursor;
    case Spr::kCursor2: return BattleSprite::Cursor2;
    case Spr::kCursor3: return BattleSprite::Cursor3;
    case Spr::kWindow1: return BattleSprite::Window1;
    case Spr::kWindow2: return BattleSprite::Window2;
    case Spr::kOperation: return BattleSprite::Operation;
    case Spr::kAttack0: return BattleSprite::Attack0;
    case Spr::kAttack1: return BattleSprite::Attack1;
    case Spr::kAttack00: return BattleSprite::Attack00;
    case Spr::kAttack11: return BattleSprite::Attack11;
    case Spr::kChar: return BattleSprite::Char;
    case Spr::kCharAnim: return BattleSprite::CharAnim;
    case Spr::kSpell: return BattleSprite::Spell;
    case Spr::kWinAll: return BattleSprite::WinAll;
  }
  return BattleSprite::TopBar;
}

// The sprites that fade in and out with the top bar.
constexpr BattleSprite kWindowSprites[] = {
    BattleSprite::Window0, BattleSprite::Window1, BattleSprite::Window3, BattleSprite::Z,
    BattleSprite::X,       BattleSprite::S,       BattleSprite::SWindow0, BattleSprite::SWindow1,
    BattleSprite::SWindow2, BattleSprite::SWindow3, BattleSprite::SWindow4, BattleSprite::SWindow5};

void SetMotionAlpha(gui::Sprite& sprite, int alpha) {
  sprite.GetMotion().GetAnimation().GetColor().alpha = static_cast<uint8_t>(alpha);
}

}  // namespace

// The const accessor still hands out a mutable sprite, which lets the const queries reach players.
gui::Sprite& ScreenStage::Get(Spr sprite) const { return screen_.Get(Id(sprite)); }

void ScreenStage::SetVisible(Spr sprite, bool visible) { Get(sprite).SetVisible(visible); }
bool ScreenStage::IsVisible(Spr sprite) const { return Get(sprite).IsVisible(); }
void ScreenStage::Refresh(Spr sprite) { Get(sprite).RefreshLook(); }

void ScreenStage::Play(Spr sprite, Anim part, const utility::String& label) {
  if (part == Anim::kMotion) Get(sprite).GetMotion().PlayLabel(label, nullptr);
  else Get(sprite).GetNormalLook().PlayLabel(label, nullptr);
}

void ScreenStage::Hold(Spr sprite, const utility::String& label) { Get(sprite).GetMotion().ShowLabel(label); }

bool ScreenStage::IsPlaying(Spr sprite, Anim part) const {
  gui::Sprite& s = Get(sprite);
  return part == Anim::kMotion ? s.GetMotion().GetPlayer().IsPlaying() : s.GetNormalLook().GetPlayer().IsPlaying();
}

bool ScreenStage::AnyNumberPlaying() const {
  for (int i = 0; i < kNumberSprites; ++i)
    if (screen_.Number(i).GetMotion().GetPlayer().IsPlaying()) return true;
  return false;
}

bool ScreenStage::IsFacePlaying(int slot) const { return screen_.Portrait(slot).GetMotion().GetPlayer().IsPlaying(); }

int ScreenStage::TopBarAlpha() const { return Get(Spr::kTopBar).GetMotion().GetAnimation().GetColor().alpha; }

void ScreenStage::SyncWindowAlpha(bool halfOperation) {
  // With halfOperation the operation bar gets half the top bar's alpha: 200 gives 100.
  const int alpha = TopBarAlpha();
  for (BattleSprite s : kWindowSprites) SetMotionAlpha(screen_.Get(s), alpha);
  SetMotionAlpha(screen_.Get(BattleSprite::Operation), halfOperation ? alpha / 2 : alpha);
}

void ScreenStage::SyncAllAlpha() {
  SyncWindowAlpha(false);
  SetFaceAlpha(TopBarAlpha());
}

void ScreenStage::SetFaceAlpha(int alpha) {
  // Each party slot has a portrait and a strip, and both fade together.
  for (int slot = 0; slot < kPartySlots; ++slot) {
    SetMotionAlpha(screen_.Portrait(slot), alpha);
    SetMotionAlpha(screen_.Strip(slot), alpha);
  }
}

void ScreenStage::SlideGroup(int timer) {
  // 400 pixels over 1600 ms, the quotient taken in single precision.
  const int offset = static_cast<int>(static_cast<float>(timer / 1600.0) * 400.0);
  for (gui::Sprite* s : screen_.WindowGroup()) {
    if (s == nullptr) continue;
    gui::Animation& track = s->GetMotion().GetAnimation();
    if (track.GetKeys().empty()) continue;
    platform::Rect place = track.GetPieceDest(0);
    // The offset is taken from the first key's y each call, so repeated calls do not pile up.
    place.y = track.GetKeys().front().imgPos.y - offset;
    track.SetPieceDest(place);
  }
}

void ScreenStage::RiseCommands(int elapsed) {
  // Past 800 ms the windows are left where the last call put them, at most 200 px up.
  if (elapsed <= 800) SlideGroup(elapsed);
}

void ScreenStage::SlideWindows() { SlideGroup(platform::KeyRepeatDelay); }

void ScreenStage::LoadPicture(int entry, const utility::String& name) {
  // Loading and releasing kWinAllPicture both go to kBlackPicture.
  screen_.Picture(entry == kWinAllPicture ? kBlackPicture : entry).Load(name);
}

void ScreenStage::ReleasePicture(int entry) { screen_.Picture(entry == kWinAllPicture ? kBlackPicture : entry).Release(); }

void ScreenStage::SetSpellCell(int column, int row) {
  gui::Animation& track = Get(Spr::kSpell).GetNormalLook().GetTracks().at(0);
  if (track.GetKeys().empty()) return;
  platform::Rect src = track.GetPieceRect(0);
  // Each column is 320 px and each row 32 px from the first key: column 2, row 3 adds 640 and 96.
  // Saturating arithmetic keeps huge indices from overflowing.
  src.x = platform::SaturatingAdd(track.GetKeys().front().imgRect.x, platform::SaturatingMul(column, 320));
  src.y = platform::SaturatingAdd(track.GetKeys().front().imgRect.y, platform::SaturatingMul(row, 32));
  track.SetPieceRect(src);
}

bool ScreenStage::StepEnemyBars(int phase, int durationMs, int elapsed) {
  // Phase 0 runs the trails and any other phase runs the frames, matching the order in which the
  // frames clear barShrinking.
  return phase == 0 ? screen_.StepEnemyBarTrails(durationMs, elapsed) : screen_.StepEnemyBarFrames(durationMs, elapsed);
}

void ScreenStage::PlayBackground(const char* suffix) {
  core::GameContext* c = core::FindContext();
  if (c == nullptr) return;
  const int loc = c->GetGameData().GetBattleLocation();
  // A missing context or an out-of-range location plays no background. The label is the location
  // row's second column plus the suffix.
  if (loc < 0 || loc >= static_cast<int>(data::LocationTable.size())) return;
  utility::String label = data::LocationTable[static_cast<size_t>(loc)][1];
  label += suffix;
  c->GetScenarioPlayer().PlayEffect(SJ("背景スクロール"), label);
}

void ScreenStage::StartMovie(const utility::String& name) {
  // Only a successful load starts playback.
  if (movie_.Load(name) >= 0) movie_.PlaySequence();
}

bool ScreenStage::IsMovieBusy() const {
  const graphics::ImageLoader* loader = graphics::GetImageLoader(0);
  // The movie counts as busy while the first image loader has any request state other than 0. With
  // no loader it is never busy.
  return loader != nullptr && loader->GetRequestState() != 0;
}

void ScreenStage::FadeOutMusic() {
  if (core::GameContext* c = core::FindContext()) c->GetSoundPlayer().FadeOutStream(0, -600);
}

void ScreenStage::PlaySlot(core::scene_kit::SystemSound sound) {
  if (core::FindContext()) core::scene_kit::PlayEffect(sound);
}

bool ScreenStage::IsHeld(int button) const {
  core::GameContext* c = core::FindContext();
  return c != nullptr && c->GetDirectInput().GetButton(button).IsPressed();
}

bool ScreenStage::IsExitDialogOpen() const { return gui::GetExitDialogState() != gui::ExitDialogState::kNone; }

void ScreenStage::DrawBackground(int frameMs) {
  if (core::GameContext* c = core::FindContext()) c->UpdateStoryBackground(frameMs);
}

void ScreenStage::DrawFrame(int frameMs) {
  // The context's frame time is preferred; without a context the frameMs argument is used.
  const int frameTime = core::FindContext() != nullptr ? core::FindContext()->GetFrameTime() : frameMs;
  for (BattleSprite band : {BattleSprite::Attack0, BattleSprite::Attack1, BattleSprite::Attack00, BattleSprite::Attack11})
    screen_.Get(band).GetMotion().GetAnimation().UpdateEffect(frameTime);
  DrawBackground(frameMs);
  graphics::ImageLoader* loader = graphics::GetImageLoader(0);
  // Frames are drawn only when the loader reports request state 4. A 320-wide movie is drawn at
  // double scale, and the transform is reset afterwards so later drawing is not scaled.
  if (loader != nullptr && loader->GetRequestState() == 4) {
    loader->UploadSequenceFrame();
    const int w = movie_.GetGridWidth(0);
    const int h = movie_.GetGridHeight(0);
    platform::SpriteBatch* sprite = platform::GetDXGraphics().GetSprite();
    if (sprite != nullptr) {
      sprite->SetTransform(w == 320 ? platform::Matrix2D::Scaling(2, 2) : platform::Matrix2D::Identity());
      const platform::RectEdges source{0, 0, w, h};
      const platform::PointF at{0, 0};
      graphics::DrawTileGrid(*sprite, movie_.GetGrid(0), source, nullptr, &at, 0xFFFFFFFFu);
      sprite->SetTransform(platform::Matrix2D::Identity());
    }
  }
  // Widgets are drawn last, over the background and the movie.
  scene_.DrawWidgets();
}

// Closing draws only the background and widgets: no attack band effects and no movie frame.
void ScreenStage::DrawClosing(int frameMs) {
  DrawBackground(frameMs);
  scene_.DrawWidgets();
}

}  // namespace battle
