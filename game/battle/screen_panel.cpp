// The command panel, the member status panel, the two slot cursors and the card change.
#include <algorithm>

#include "engine/util/sjis.h"
#include "game/battle/battle_screen.h"
#include "game/battle/screen_cells.h"
#include "game/battle/spell_rows.h"

namespace battle {
namespace {

void SetSource(gui::Animation& track, int x, int y) {
  platform::Rect src = track.GetPieceRect(0);
  src.x = x;
  src.y = y;
  track.SetPieceRect(src);
}

void SetAlpha(gui::Animation& track, int alpha) { track.GetColor().alpha = static_cast<uint8_t>(alpha); }

// Shows a digit row on consecutive tracks from `first`: hidden digits get
// alpha 0, shown ones the cell 16 px per digit right of the first key's.
template <int N>
void ShowDigits(std::vector<gui::Animation>& tracks, size_t first, const DigitRow<N>& row) {
  for (size_t i = 0; i < static_cast<size_t>(N); ++i) {
    gui::Animation& track = tracks.at(first + i);
    if (!row.shown[i]) {
      SetAlpha(track, 0);
      continue;
    }
    SetAlpha(track, 255);
    // The new x is the first key's x plus 16 px per digit; the current source y is kept. Too few
    // tracks makes at() throw.
    SetSource(track, track.GetKeys().front().imgRect.x + 16 * row.digit[i], track.GetPieceRect(0).y);
  }
}

// A key with no picture of its own draws the sprite's texture, so comparisons use what is actually
// on screen.
graphics::TiledTexture* ShownPicture(gui::Sprite& sprite, const gui::AnimationData& key) {
  return key.picture ? key.picture : sprite.GetTexture();
}

constexpr BattleSprite kPlates[] = {BattleSprite::S, BattleSprite::X, BattleSprite::Z};

}  // namespace

// Picture and cell go into the current piece and into every key, so replaying the track keeps
// showing the new plate.
void BattleScreen::SetPlate(gui::Sprite& plate, graphics::TiledTexture* picture, platform::Point cell) {
  gui::Animation& track = plate.GetNormalLook().GetTracks().at(0);
  track.SetKeyPicture(picture);
  SetSource(track, cell.x, cell.y);
  for (gui::AnimationData& k : track.GetKeys()) {
    k.picture = picture;
    k.imgRect.x = cell.x;
    k.imgRect.y = cell.y;
  }
}

// Bars the commands the member cannot use, fills the S, X and Z plates from the chosen card and
// the character, and with showPicture also loads the window art for the current action kind.
void BattleScreen::ShowCommandPanel(int slot, bool showPicture) {
  const data::PartyMember& m = Member(slot);
  const int character = m.GetCharacter();
  // An empty party slot has no spells: its plates stay blank.
  const bool present = !IsEmptySlot(m);
  const data::SpellCard* card = ChosenCard(*game_, m);
  // With no card the id is −1, which CardPlate clamps to cell 0. The S plate then uses the
  // plate-slot picture, so that cell stays empty.
  const int cardId = card ? m.GetEquip(m.GetCardSlot()) : -1;
  const bool uniqueVariant = IsUniqueVariant(card, character);
  const bool lastVariant = IsLastVariant(card, character);

  std::array<bool, 3> barred{};
  // Entries are indexed by action kind, the same indices later used for the unique and last
  // actions.
  for (int k = 0; k < 3; ++k) barred[static_cast<size_t>(k)] = !m.IsKindUsable(k);
  if (m.GetRear() == 1 && present) {
    // From the rear row nothing reaches the enemy side.
    if (card && TargetsEnemySide(card->target)) barred[0] = true;
    for (int kind : {kUniqueAction, kLastAction}) {
      const data::UniqueSpellRow* row = FindUniqueSpellRow(*game_, kind, card, character);
      if (row && TargetsEnemySide(row->groups[0].target)) barred[static_cast<size_t>(kind)] = true;
    }
  }
  // The usability check for the last action is given 1 when the card supplies a variant, 0
  // otherwise.
  if (!m.IsLastUsable(lastVariant ? 1 : 0)) barred[2] = true;
  std::vector<gui::Animation>& bars = Get(BattleSprite::Window3).GetNormalLook().GetTracks();
  // Track k of Window3 is the bar over command k; alpha 255 shows it as barred.
  for (size_t k = 0; k < 3; ++k) SetAlpha(bars.at(k), barred[k] ? 255 : 0);

  const PlateCell plate = CardPlate(cardId);
  // No card in the chosen slot: the plate shows the never-loaded slot, i.e. nothing.
  SetPlate(Get(BattleSprite::S), card ? &SpellPlate(plate.page) : &Picture(kPlateSlot), {plate.x, plate.y});
  graphics::TiledTexture* own = present ? &Picture(kSpecialPlates) : &Picture(kPlateSlot);
  // Variant plates sit in plate set 6 + page, at the same cell as the card's own plate.
  graphics::TiledTexture* variant = &SpellPlate(6 + plate.page);
  SetPlate(Get(BattleSprite::X), uniqueVariant ? variant : own,
           uniqueVariant ? platform::Point{plate.x, plate.y} : UniquePlate(character));
  SetPlate(Get(BattleSprite::Z), lastVariant ? variant : own,
           lastVariant ? platform::Point{plate.x, plate.y} : LastPlate(character));

  // Only the acting member's panel loads window art, so a target preview leaves the current art in
  // place.
  if (!showPicture) return;
  gui::Animation& window = Get(BattleSprite::Window1).GetNormalLook().GetTracks().at(0);
  const int kind = m.GetActionKind();
  const bool variantArt = (kind == kUniqueAction && uniqueVariant) || (kind == kLastAction && lastVariant);
  if (kind == kSpellCardAction || variantArt) {
    // A spell-card action without a card leaves the window picture unchanged.
    if (!card) return;
    const CardArt art = CardArtCell(cardId);
    Picture(kWindowPicture).Load(art.file);
    const platform::Rect& first = window.GetKeys().front().imgRect;
    // The variant art lies 168 px below the card's own art in the same cell.
    SetSource(window, first.x + art.x, first.y + art.y + (variantArt ? 168 : 0));
  } else if (present && (kind == kUniqueAction || kind == kLastAction)) {
    // Character 3 loads "pm2_03.png"; the unique art is at x 0 and the last at x 201, both at y
    // 234.
    Picture(kWindowPicture).Load(utility::FormatString("pm2_%02d.png", character));
    SetSource(window, kind == kUniqueAction ? 0 : 201, 234);
  }
}

// Row 1 puts the cursor at y 375, any other row at 349. Writing the keys as well as the current
// piece keeps replays at the same height.
void BattleScreen::SetActorCursorRow(int row) {
  const int y = row == 1 ? 375 : 349;
  gui::Animation& cursor = Get(BattleSprite::Cursor).GetMotion().GetAnimation();
  for (gui::AnimationData& k : cursor.GetKeys()) k.imgPos.y = y;
  platform::Rect dest = cursor.GetPieceDest(0);
  dest.y = y;
  cursor.SetPieceDest(dest);

  const bool anyBack = std::any_of(state_->member.begin(), state_->member.end(),
                                   [](const data::PartyMember* p) { return p && p->GetRear() == 1; });
  // If any member stands in the rear, the operation bar's first two keys and its colour drop to
  // half alpha.
  const uint8_t alpha = anyBack ? 128 : 255;
  gui::Animation& bar = Get(BattleSprite::Operation).GetMotion().GetAnimation();
  for (size_t k = 0; k < 2 && k < bar.GetKeys().size(); ++k) bar.GetKeys()[k].color.alpha = alpha;
  bar.GetColor().alpha = alpha;
}

void BattleScreen::ShowMemberStatus(int slot, bool acting) {
  data::PartyMember& m = Member(slot);
  // Only the acting member moves the actor cursor and updates state_->cursor; the cursor plays the
  // label named by the slot number.
  if (acting) {
    state_->cursor = slot;
    Get(BattleSprite::Cursor).GetMotion().PlayLabel(utility::FormatString("%d", slot), nullptr);
    SetActorCursorRow(m.GetRear());
  }
  // All effect windows are hidden first so a member with fewer effects leaves none of the previous
  // member's showing. Effects beyond kPartySlots get no window.
  for (int j = 0; j < kPartySlots; ++j) EffectWindow(j).SetVisible(false);
  const data::SpellEffectList& effects = m.GetEffects();
  for (size_t j = 0; j < effects.size() && j < static_cast<size_t>(kPartySlots); ++j) {
    gui::Sprite& window = EffectWindow(static_cast<int>(j));
    window.SetVisible(true);
    // Slot −1 and no stack place the popup at (0, 0) in its window.
    ShowEffectPopup(window, effects[j], -1, nullptr);
  }

  std::vector<gui::Animation>& tracks = Get(BattleSprite::Window0).GetNormalLook().GetTracks();
  const Gauge gauge = TurnsGauge(state_->turnsLeft);
  gui::Animation& turns = tracks.at(0);
  platform::Rect src = turns.GetPieceRect(0);
  src.width = gauge.width;
  turns.SetPieceRect(src);
  platform::Rect dest = turns.GetPieceDest(0);
  // The gauge is cropped to its width and moved right by the shift from the first key's x; three
  // turns give width 48 and a shift of 112.
  dest.x = turns.GetKeys().front().imgPos.x + gauge.shift;
  turns.SetPieceDest(dest);

  // Track layout: 0 the gauge, 1–5 life digits, 6–20 five stats of three digits each, 22 the face
  // icon.
  ShowDigits(tracks, 1, LifeDigits(m.GetHp()));
  for (int k = 0; k < 5; ++k) ShowDigits(tracks, static_cast<size_t>(6 + 3 * k), StatDigits(m.GetStat(k)));
  gui::Animation& face = tracks.at(22);
  const platform::Point icon = FaceIconOffset(m.GetCharacter());
  const platform::Rect& first = face.GetKeys().front().imgRect;
  SetSource(face, first.x + icon.x, first.y + icon.y);

  // Window art is loaded only when the member is acting.
  ShowCommandPanel(slot, acting);
}

void BattleScreen::MoveTargetCursor(int slot) {
  state_->cursor2 = slot;
  // The target cursor is placed by the target's own row. The status is shown with acting false, so
  // the actor cursor and the window art stay put.
  const int y = Member(slot).GetRear() == 1 ? 375 : 349;
  gui::Animation& cursor = Get(BattleSprite::Cursor2).GetMotion().GetAnimation();
  for (gui::AnimationData& k : cursor.GetKeys()) k.imgPos.y = y;
  platform::Rect dest = cursor.GetPieceDest(0);
  dest.y = y;
  cursor.SetPieceDest(dest);
  Get(BattleSprite::Cursor2).GetMotion().PlayLabel(utility::FormatString("%d", slot), nullptr);
  ShowMemberStatus(slot, false);
}

void BattleScreen::CycleCardSlot(int direction) {
  data::PartyMember& m = Member(state_->cursor);
  // Direction 1 steps forward; any other value adds 2 mod 3, one step back: slot 0 goes to 2.
  m.SetCardSlot(direction == 1 ? (m.GetCardSlot() + 1) % 3 : (m.GetCardSlot() + 2) % 3);
  // Track 1 takes over what track 0 showed, so "CHANGE" can fade from it.
  for (BattleSprite id : kPlates) {
    gui::Sprite& plate = Get(id);
    std::vector<gui::Animation>& tracks = plate.GetNormalLook().GetTracks();
    graphics::TiledTexture* shown = tracks[0].GetKeyPicture() ? tracks[0].GetKeyPicture() : plate.GetTexture();
    const platform::Rect& src = tracks[0].GetPieceRect(0);
    for (gui::AnimationData& k : tracks[1].GetKeys()) {
      k.picture = shown;
      k.imgRect.x = src.x;
      k.imgRect.y = src.y;
    }
  }
  // The panel is redrawn with the new slot before comparing, so track 0 now holds the new plate
  // and track 1 the old one.
  ShowCommandPanel(state_->cursor, true);
  for (BattleSprite id : kPlates) {
    gui::Sprite& plate = Get(id);
    std::vector<gui::Animation>& tracks = plate.GetNormalLook().GetTracks();
    const gui::AnimationData& now = tracks[0].GetKeys().front();
    const gui::AnimationData& before = tracks[1].GetKeys().front();
    const graphics::TiledTexture* a = ShownPicture(plate, now);
    const graphics::TiledTexture* b = ShownPicture(plate, before);
    // Pictures count as the same when the pointers match or, failing that, the names match. CHANGE
    // plays only on plates whose picture or cell differs.
    const bool samePicture = a == b || (a && b && a->GetName() == b->GetName());
    if (now.imgRect.x != before.imgRect.x || now.imgRect.y != before.imgRect.y || !samePicture) {
      plate.GetNormalLook().PlayLabel("CHANGE", nullptr);
    }
  }
}

}  // namespace battle
