/*
 * Builds the battle screen and carries out its BattleView writes. Build loads the pictures, sets
 * up every BattleSprite from its layout, clones the popup and number templates into the scene's
 * widget list and gathers the window group. Bind then hands the screen the game data and battle
 * state, which EnemyShock reads. Most writes edit a sprite's animation tracks in place: a sheet's
 * source cell, a destination row, a colour or an alpha. A file-level pointer to the built screen
 * lets the static shock-end callback restore portraits.
 */
#include "game/battle/battle_screen.h"

#include <algorithm>

#include "engine/gui/frame_state.h"
#include "engine/sound/sound_player.h"
#include "engine/util/sjis.h"
#include "game/battle/screen_cells.h"

namespace battle {
namespace {

// The screen whose portraits a shock's end callback restores. A sprite's end
// callback carries no context, and only one battle screen is built at a time.
BattleScreen* g_shown = nullptr;

// Alpha 0 hides a single track's piece while the sprite stays visible; 255 shows it fully.
void SetAlpha(gui::Animation& track, int alpha) { track.GetColor().alpha = static_cast<uint8_t>(alpha); }

}  // namespace

BattleScreen::BattleScreen(gui::Scene& scene, sound::SoundPlayer* sounds) : scene_(scene), sounds_(sounds) {}

BattleScreen::~BattleScreen() {
  // Clears the pointer only while it still names this screen, so a newer screen's mark survives.
  if (g_shown == this) g_shown = nullptr;
  faceHit_.Release();
  for (graphics::TiledTexture& plate : spellPlates_) plate.Release();
}

void BattleScreen::Build() {
  // Marks this screen as the one OnFaceShockEnd restores; a later Build on another screen takes
  // over the mark.
  g_shown = this;
  for (const SlotPicture& p : kSetupPictures) Picture(p.slot).Load(p.name);
  for (int i = 0; i < kBattleSpriteCount; ++i) {
    const auto id = static_cast<BattleSprite>(i);
    // Sprites are set up in BattleSprite order, which is their order in the widget list.
    scene_.SetupSprite(Get(id), BattleSpriteLayout(id, pictures_));
  }
  // A band's scroll wraps at its own picture's size.
  for (BattleSprite band : {BattleSprite::Attack0, BattleSprite::Attack1, BattleSprite::Attack00, BattleSprite::Attack11}) {
    Get(band).GetMotion().GetAnimation().SetEffectPicture(Get(band).GetTexture());
  }
  for (int i = 0; i < 6; ++i) {
    spellPlates_[static_cast<size_t>(i)].Load(utility::FormatString("data702_%02d.png", i + 1));
  }
  for (int i = 0; i < 6; ++i) {
    spellPlates_[static_cast<size_t>(6 + i)].Load(utility::FormatString("data722_%02d.png", i + 1));
  }
  faceHit_.Load("data901.png");

  // The copies of the two templates stand right behind them in the widget list.
  popup_[0] = &Get(BattleSprite::SWindow6);
  for (size_t i = 0; i < popupCopies_.size(); ++i) {
    // Each copy clones template 0 and is inserted after the previous entry, so entries 0 … n stand
    // in order directly behind the template. Index 0 is the template itself. The number copies
    // below follow the same scheme.
    popupCopies_[i].CopyFrom(*popup_[0]);
    popup_[i + 1] = &popupCopies_[i];
    scene_.InsertWidgetAfter(popup_[i], popup_[i + 1]);
  }
  number_[0] = &Get(BattleSprite::Number0);
  for (size_t j = 0; j < numberCopies_.size(); ++j) {
    numberCopies_[j].CopyFrom(*number_[0]);
    number_[j + 1] = &numberCopies_[j];
    scene_.InsertWidgetAfter(number_[j], number_[j + 1]);
  }
  // These twelve sprites are the ones ResetScreen restarts together.
  windowGroup_ = {&Get(BattleSprite::Window0), &Get(BattleSprite::Window1), &Get(BattleSprite::Z),
                  &Get(BattleSprite::X),       &Get(BattleSprite::S),       &EffectWindow(0),
                  &EffectWindow(1),            &EffectWindow(2),            &EffectWindow(3),
                  &EffectWindow(4),            &EffectWindow(5),            &Get(BattleSprite::Window3)};
}

void BattleScreen::Bind(data::GameData& game, BattleState& state) {
  game_ = &game;
  state_ = &state;
}

void BattleScreen::StartBandScrolls() {
  const auto start = [this](BattleSprite band, platform::Rect pieces) {
    gui::Animation& track = Get(band).GetMotion().GetAnimation();
    const platform::Rect& first = track.GetKeys().front().imgPos;
    track.StartScroll(first.x, first.y, pieces, gui::EffectState::EFFECT_STATE_SCROLL, 0, 0, nullptr);
  };
  start(BattleSprite::Attack0, {0, 32, 640, 24});
  start(BattleSprite::Attack1, {0, 32, 640, 24});
  start(BattleSprite::Attack00, {0, 0, 640, 24});
  start(BattleSprite::Attack11, {0, 0, 640, 24});
}

void BattleScreen::ResetScreen() {
  for (BattleSprite hidden : {BattleSprite::Attack0, BattleSprite::Attack1, BattleSprite::Char, BattleSprite::Cursor3,
                              BattleSprite::Cursor2}) {
    Get(hidden).SetVisible(false);
  }
  // Restarts each motion at time 0 with no end callback.
  for (gui::Sprite* s : windowGroup_) s->GetMotion().Start(0, nullptr);
  for (int slot = 0; slot < kPartySlots; ++slot) {
    Portrait(slot).GetMotion().Start(0, nullptr);
    Strip(slot).GetMotion().Start(0, nullptr);
  }
  Get(BattleSprite::Operation).GetMotion().Start(0, nullptr);
  Get(BattleSprite::SWindow6).GetMotion().Start(0, nullptr);
  // Hides every popup, template and copies alike, until a layout and a jump show it again.
  for (gui::Sprite* popup : popup_) popup->SetVisible(false);
  Get(BattleSprite::TopBar).SetVisible(true);
  Get(BattleSprite::TopBar).GetNormalLook().Start(0, nullptr);
}

void BattleScreen::SetPortrait(int slot, int character) {
  gui::Sprite& face = Portrait(slot);
  // Any code below 1 counts as an empty slot; ResetBattle passes −1 for one.
  const bool present = character >= 1;
  // An empty slot shows nobody rather than a cell before the sheet's first.
  face.SetVisible(present);
  Strip(slot).SetVisible(present);
  // Resetting the texture undoes a shock's hurt picture.
  face.SetTexture(&Picture(kPortraitSheet));
  gui::Animation& track = face.GetNormalLook().GetTracks().at(0);
  platform::ArgbColor& c = track.GetColor();
  // Full white undoes any dimming from SetFaceDimmed.
  c.red = c.green = c.blue = 255;
  const platform::Point cell = PortraitCell(character);
  platform::Rect src = track.GetPieceRect(0);
  src.x = cell.x;
  src.y = cell.y;
  track.SetPieceRect(src);
  // The keys get the cell too, so the portrait stays on that cell while its animation plays.
  for (gui::AnimationData& k : track.GetKeys()) {
    k.imgRect.x = cell.x;
    k.imgRect.y = cell.y;
  }
  // Slots sit 105 units apart; for example, slot 3 stands at x = 315.
  face.GetMotion().GetAnimation().GetPositionX() = 105.0 * slot;
  Strip(slot).GetMotion().GetAnimation().GetPositionX() = 105.0 * slot;
}

void BattleScreen::ShowActionKind(int kind) {
  Get(BattleSprite::Cursor3).GetMotion().PlayLabel(utility::FormatString("%d", kind), nullptr);
}

gui::Animation& BattleScreen::TopBarTrack(int track) {
  return Get(BattleSprite::TopBar).GetNormalLook().GetTracks().at(static_cast<size_t>(track));
}

void BattleScreen::SetBattleCounter(int width) {
  gui::Animation& counter = TopBarTrack(0);
  platform::Rect src = counter.GetPieceRect(0);
  // The counter strip holds as many cells as its laid-out width.
  src.width = std::clamp(width, 0, counter.GetKeys().front().imgRect.width);
  counter.SetPieceRect(src);
}

void BattleScreen::ClearDebugText() {
  for (int line = 0; line < 4; ++line) gui::SetDebugText(line, "");
}

void BattleScreen::ShiftFaceRow(int slot, int row) {
  // The rear row draws the portrait and the strip 26 units lower; the front row puts them back at
  // 0.
  const int offset = row == 1 ? 26 : 0;
  for (gui::Sprite* s : {&Portrait(slot), &Strip(slot)}) {
    for (gui::Animation& track : s->GetNormalLook().GetTracks()) {
      platform::Rect dest = track.GetPieceDest(0);
      dest.y = offset;
      track.SetPieceDest(dest);
      for (gui::AnimationData& k : track.GetKeys()) k.imgPos.y = offset;
    }
  }
}

void BattleScreen::SetStatusStrip(int slot, const StatusStrip& strip) {
  std::vector<gui::Animation>& tracks = Strip(slot).GetNormalLook().GetTracks();
  // Selects cell (column, row) of a 16-unit grid, offset from the track's first key, and makes the
  // track opaque.
  const auto show = [&tracks](size_t t, int column, int row) {
    gui::Animation& track = tracks.at(t);
    const platform::Rect& first = track.GetKeys().front().imgRect;
    platform::Rect src = track.GetPieceRect(0);
    src.x = first.x + 16 * column;
    src.y = first.y + 16 * row;
    track.SetPieceRect(src);
    SetAlpha(track, 255);
  };
  for (size_t t = 0; t < strip.icons.size(); ++t) {
    // For example, code 23 shows column 3, row 2; any code below 0 hides that icon track.
    const int code = std::clamp(strip.icons[t], -1, 29);  // three rows of ten icons
    if (code < 0) {
      SetAlpha(tracks.at(t), 0);
    } else {
      show(t, code % 10, code / 10);
    }
  }
  // Track 6 is the tens digit. It is hidden when negative and capped at 9. Digits sit six to a
  // row, so 8 uses column 2, row 1.
  if (strip.tens < 0) {
    SetAlpha(tracks.at(6), 0);
  } else {
    const int d = std::min(strip.tens, 9);
    show(6, d % 6, d / 6);
  }
  // The units digit on track 7 is always shown, clamped to 0 … 9, on the same six-wide grid.
  const int u = std::clamp(strip.units, 0, 9);
  show(7, u % 6, u / 6);
}

void BattleScreen::SetFaceDimmed(int slot, bool dimmed) {
  platform::ArgbColor& c = Portrait(slot).GetNormalLook().GetTracks().at(0).GetColor();
  // Dimming sets each colour channel to 128; 255 restores it.
  c.red = c.green = c.blue = dimmed ? 128 : 255;
}

void BattleScreen::RestoreFacePicture(int slot) { Portrait(slot).SetTexture(&Picture(kPortraitSheet)); }

void BattleScreen::OnFaceShockEnd(gui::Sprite* portrait) {
  // Does nothing when the sprite is null or no screen is marked. The picture comes from the marked
  // screen's sheet.
  if (portrait && g_shown) portrait->SetTexture(&g_shown->Picture(kPortraitSheet));
}

void BattleScreen::FaceShock(int slot, bool restore) {
  gui::Sprite& face = Portrait(slot);
  // The hurt picture replaces the sheet for the shock. With `restore` the end callback puts the
  // sheet back; otherwise the hurt picture stays until RestoreFacePicture or SetPortrait resets
  // it.
  face.SetTexture(&faceHit_);
  face.GetMotion().PlayLabel(SJ("ショック"), restore ? &BattleScreen::OnFaceShockEnd : nullptr);
  Strip(slot).GetMotion().PlayLabel(SJ("ショック"), nullptr);
}

void BattleScreen::LayoutNumber(int sprite, int number, int slot, int style, const PopupStack* stack) {
  // Out-of-range sprite indices are ignored here and in the jump and popup calls below.
  if (sprite < 0 || sprite >= kNumberSprites) return;
  ShowNumber(Number(sprite), number, slot, style, stack);
}

void BattleScreen::JumpNumber(int sprite) {
  if (sprite < 0 || sprite >= kNumberSprites) return;
  gui::Sprite& n = Number(sprite);
  // JUMP plays on both the motion and the normal look.
  n.SetVisible(true);
  n.GetMotion().PlayLabel("JUMP", nullptr);
  n.GetNormalLook().PlayLabel("JUMP", nullptr);
}

void BattleScreen::LayoutEffectPopup(int sprite, const data::SpellEffect& effect, int slot, const PopupStack* stack) {
  if (sprite < 0 || sprite >= kPopupSprites) return;
  ShowEffectPopup(Popup(sprite), effect, slot, stack);
}

void BattleScreen::JumpEffectPopup(int sprite) {
  if (sprite < 0 || sprite >= kPopupSprites) return;
  Popup(sprite).SetVisible(true);
  Popup(sprite).GetMotion().PlayLabel("JUMP", nullptr);
}

void BattleScreen::EnemyShock() {
  // Before Bind, or while charAnimShown is 0, the shock plays on the Char sprite.
  const bool animated = state_ && state_->charAnimShown != 0;
  Get(animated ? BattleSprite::CharAnim : BattleSprite::Char).GetMotion().PlayLabel(SJ("ショック"), nullptr);
}

void BattleScreen::PlaySe(int channel, const utility::String& name) {
  // Without a sound player every sound is skipped. Otherwise the name is loaded into the channel
  // before each play.
  if (!sounds_) return;
  sounds_->LoadSE(channel, name);
  sounds_->PlaySE(channel);
}

}  // namespace battle
