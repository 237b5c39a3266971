// What the equipment scene shows: the member panel with its slots, the card
// detail, the cursors, and the card grid with its marks, faces and filter.
#include <algorithm>

#include "engine/util/string.h"
#include "game/data/game_data.h"
#include "game/party/equip_layout.h"
#include "game/party/equip_rules.h"
#include "game/party/equip_scene.h"
#include "game/party/party_rules.h"

namespace party {
namespace {

// Track i of the sprite's normal look; source shifting, track pictures, colours and level bars all
// go through it.
gui::Animation& Track(gui::Sprite& sprite, int i) { return sprite.GetNormalLook().GetTracks().at(static_cast<size_t>(i)); }

// The track's first key, where every shifted source rectangle starts from.
const platform::Rect& FirstSource(gui::Sprite& sprite, int track = 0) {
  // Every shift is measured from this first key, so repeated MoveSource calls never accumulate.
  return Track(sprite, track).GetKeys().at(0).imgRect;
}

// Moves piece 0's source to the first key's position plus (dx, dy) while keeping the current width
// and height; e.g. first key x = 0 and dx = 48 gives x = 48 on every call.
void MoveSource(gui::Sprite& sprite, int dx, int dy, int track = 0) {
  platform::Rect rect = Track(sprite, track).GetPieceRect(0);
  const platform::Rect& first = FirstSource(sprite, track);
  rect.x = first.x + dx;
  rect.y = first.y + dy;
  Track(sprite, track).SetPieceRect(rect);
}

// Places the sprite's motion piece 0 at (x, y), keeping its size.
void MoveTo(gui::Sprite& sprite, int x, int y) {
  gui::Animation& motion = sprite.GetMotion().GetAnimation();
  platform::Rect place = motion.GetPieceDest(0);
  place.x = x;
  place.y = y;
  motion.SetPieceDest(place);
}

// Gives a look track its own picture, keeping the rest of its key.
void SetTrackPicture(gui::Animation& track, graphics::TiledTexture* picture) {
  track.GetKeys().at(0).picture = picture;
  track.ShowKey(0);
}

// The level bar: the left 16 pixels per level, hidden below level 1.
void ShowLevelBar(gui::Animation& bar, int points) {
  // Width is 16 × clamp(points / 10, 0, 6): 45 points gives level 4 and a 64-pixel bar, and 5
  // points gives 0, so the bar is hidden through alpha instead.
  const int width = LevelBarWidth(points);
  if (width == 0) {
    bar.GetColor().alpha = 0;
    return;
  }
  // Alpha must be restored because the same cell sprites are reused for every page and may have
  // been hidden before.
  bar.GetColor().alpha = 255;
  platform::Rect rect = bar.GetPieceRect(0);
  rect.width = width;
  bar.SetPieceRect(rect);
}

}  // namespace

// Each place's digit comes from SplitDigits; a negative digit hides its sprite, and a shown one
// moves its source 16 pixels per digit, so 7 shifts by 112.
void EquipScene::ShowValue(gui::Sprite* hundreds, gui::Sprite* tens, gui::Sprite* ones, int value) {
  const DigitPlaces places = SplitDigits(value);
  const int digits[3] = {places.hundreds, places.tens, places.ones};
  gui::Sprite* sprites[3] = {hundreds, tens, ones};
  for (int i = 0; i < 3; ++i) {
    sprites[i]->SetVisible(digits[i] >= 0);
    if (digits[i] >= 0) MoveSource(*sprites[i], 16 * digits[i], 0);
  }
}

void EquipScene::SelectMember(int partySlot) {
  data::GameData& game = Game();
  // Slot and member are stored before the character check, so an invalid character leaves the
  // previous panel sprites as they were.
  memberSlot_ = partySlot;
  member_ = game.GetPartyMember(partySlot);
  const int id = member_->GetCharacter();
  if (id < 1 || id > data::GameData::kCharacters) return;

  // Portraits are 64-pixel cells, 16 to a row: character 20 is at (192, 64).
  MoveSource(portrait_, (id - 1) % 16 * 64, (id - 1) / 16 * 64);
  for (int s = 0; s < 3; ++s) {
    gui::Sprite& plate = GetSlotCard(s);
    const int card = member_->GetEquip(s);
    // Only indices 0 … 107 (six pages of 18) are cards; anything else, including -1, hides the
    // plate.
    if (card < 0 || card >= kCardPages * kCardsPerPage) {
      plate.SetVisible(false);
      continue;
    }
    plate.SetVisible(true);
    // Card 25 is on page 1 at page slot 7, which CardGridCell puts at column 0, row 4, so tracks 0
    // and 2 move by (0, 148).
    const size_t page = static_cast<size_t>(card / kCardsPerPage);
    const GridCell cell = CardGridCell(card % kCardsPerPage);
    // Tracks 0 and 2 take the page's two card sheets and are shifted to the cell; track 1 carries
    // the level bar on the interface image and keeps its source position.
    SetTrackPicture(Track(plate, 0), &cardSheets_[page]);
    SetTrackPicture(Track(plate, 1), &interfaceImage_);
    SetTrackPicture(Track(plate, 2), &cardSheetsC_[page]);
    MoveSource(plate, cell.column * kCellPitchX, cell.row * kCellPitchY, 0);
    MoveSource(plate, cell.column * kCellPitchX, cell.row * kCellPitchY, 2);
    ShowLevelBar(Track(plate, 1), game.GetSpellCard(card)->points);
  }
  // Icon b is enabled exactly when bit b of the member's status flags is set.
  for (int b = 0; b < 4; ++b) GetIcon(b).SetEnabled((member_->GetStatusFlags() & (1 << b)) != 0);

  const std::array<int, 3> base = BaseStats(game, *member_);
  for (int stat = 0; stat < 3; ++stat) {
    // Digits are passed hundreds first, so place 2 of each row gets the hundreds.
    ShowValue(&GetBigDigit(stat, 2), &GetBigDigit(stat, 1), &GetBigDigit(stat, 0), base[static_cast<size_t>(stat)]);
  }
  const std::array<int, 5> values = EquipBattleValues(game, *member_);
  for (int v = 0; v < 5; ++v) {
    ShowValue(&GetSmallDigit(v, 2), &GetSmallDigit(v, 1), &GetSmallDigit(v, 0), values[static_cast<size_t>(v)]);
  }
}

void EquipScene::SelectSlot(int slot, bool keepCursors) {
  // cursor_[0] keeps the slot; the cursor motion plays the label "0", "1" or "2".
  cursor_[0] = slot;
  slotCursor_.SetVisible(true);
  slotCursor_.GetMotion().PlayLabel(utility::FormatString("%d", slot), nullptr);
  if (!keepCursors) {
    gridCursor_.SetVisible(false);
    filterCursor_.SetVisible(false);
  }
  // The detail sheet is released before either branch, so each selection loads its own sheet.
  cardDetailImage_.Release();
  const int card = member_ ? member_->GetEquip(slot) : -1;
  // An empty or out-of-range slot loads the fixed sheet and hides both detail windows.
  if (card < 0 || card >= kCardPages * kCardsPerPage) {
    GetSlotCard(slot).SetVisible(false);
    cardDetailImage_.Load("data880_01_01.png", false, true, false);
    detailUpper_.SetVisible(false);
    detailLower_.SetVisible(false);
    return;
  }
  // The lower window is hidden first so that ShowDetail turns it back on only for cards with
  // enough points.
  detailLower_.SetVisible(false);
  GetSlotCard(slot).SetVisible(true);
  ShowDetail(card);
}

void EquipScene::SetGridCursor(int column, int row) {
  cursor_[1] = column;
  cursor_[2] = row;
  slotCursor_.SetVisible(false);
  gridCursor_.SetVisible(true);
  filterCursor_.SetVisible(false);
  // Cell (1, 3) puts the cursor at (422, 232).
  MoveTo(gridCursor_, kGridX + kCellPitchX * column, kGridY + kCellPitchY * row);
  cardDetailImage_.Release();
  const int card = CardUnderGridCursor();
  // An unlearned card shows no detail, just the fixed sheet.
  if (!Game().GetSpellCard(card)->learned) {
    cardDetailImage_.Load("data880_01_01.png", false, true, false);
    detailUpper_.SetVisible(false);
    detailLower_.SetVisible(false);
    return;
  }
  detailLower_.SetVisible(false);
  ShowDetail(card);
}

void EquipScene::ShowDetail(int card) {
  cardDetailImage_.Load(CardDetailName(card), false, true, false);
  const GridCell cell = CardDetailCell(card);
  // Detail cells are 208 × 288 on sheets of six cards: card 25 (page slot 7) uses sheet 2 of page
  // 2 at column 0, row 1, a shift of (0, 288).
  MoveSource(detailUpper_, cell.column * 208, cell.row * 288);
  MoveSource(detailLower_, cell.column * 208, cell.row * 288);
  // Cards with at least kLowerDetailPoints points also show the lower half.
  if (Game().GetSpellCard(card)->points >= kLowerDetailPoints) detailLower_.SetVisible(true);
  detailUpper_.SetVisible(true);
}

void EquipScene::SetFilterCursor(int column, int row) {
  // ToggleFilter reads this column and row to choose the category.
  filterColumn_ = column;
  filterRow_ = row;
  slotCursor_.SetVisible(false);
  gridCursor_.SetVisible(false);
  filterCursor_.SetVisible(true);
  detailUpper_.SetVisible(false);
  detailLower_.SetVisible(false);
  // Column 2, row 1 puts the cursor at (566, 37).
  MoveTo(filterCursor_, kFilterCursorX + kFilterPitchX * column, kFilterY + kFilterPitchY * row);
}

void EquipScene::ShowPage(int page, bool restartMarks) {
  data::GameData& game = Game();
  page_ = page;
  // All marks are hidden first and then handed out again in cell order, column 0 rows 0 … 8 before
  // column 1.
  for (gui::Sprite& mark : newMarks_) mark.SetVisible(false);
  size_t nextMark = 0;
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < kGridRows; ++row) {
      gui::Sprite& cell = GetCardCell(column, row);
      const size_t sheet = static_cast<size_t>(page);
      // All three tracks are repointed at the page's sheets, so the same 18 sprites serve every
      // page.
      SetTrackPicture(Track(cell, 0), &cardSheets_[sheet]);
      SetTrackPicture(Track(cell, 1), &interfaceImage_);
      SetTrackPicture(Track(cell, 2), &cardSheetsC_[sheet]);
      const int index = PageCard(page, column, row);
      const data::SpellCard& card = *game.GetSpellCard(index);
      ShowLevelBar(Track(cell, 1), card.points);
      // Unlearned cards are only disabled; their colour is left as set earlier.
      if (!card.learned) {
        cell.SetEnabled(false);
        continue;
      }
      // Learned cards are drawn at 255, or at 128 when their category is filtered out; the value
      // goes into all three tracks.
      const uint8_t v = static_cast<uint8_t>(CardBrightness(game, index));
      for (int t = 0; t < 3; ++t) {
        platform::ArgbColor& color = Track(cell, t).GetColor();
        color.red = color.green = color.blue = v;
      }
      cell.SetEnabled(true);
      // Ten marks a page; later NEW cards of a crowded page go unmarked.
      if (card.isNew && nextMark < newMarks_.size()) {
        gui::Sprite& mark = newMarks_[nextMark++];
        // The mark is placed at the cell's right side, 351 + 202 × column and 141 + 37 × row.
        MoveTo(mark, 351 + kCellPitchX * column, 141 + kCellPitchY * row);
        mark.SetVisible(true);
        if (restartMarks) mark.GetNormalLook().Start(0, nullptr);
      }
    }
  }
  // Each member's faces mark the cards they hold on this page; faces are 48-pixel cells, 21 to a
  // row.
  for (int m = 0; m < 6; ++m) {
    const data::PartyMember& holder = *game.GetPartyMember(m);
    const int id = holder.GetCharacter();
    for (int s = 0; s < 3; ++s) {
      gui::Sprite& face = GetHolderFace(m, s);
      const int card = holder.GetEquip(s);
      // A face is shown only for a member with a character whose card lies on this page.
      if (id < 1 || card < 0 || card / kCardsPerPage != page) {
        face.SetVisible(false);
        continue;
      }
      face.SetVisible(true);
      MoveSource(face, 48 * ((id - 1) % 21), 48 * ((id - 1) / 21));
      const GridCell at = CardGridCell(card % kCardsPerPage);
      MoveTo(face, 382 + kCellPitchX * at.column, kGridY + kCellPitchY * at.row);
    }
  }
}

void EquipScene::ToggleFilter() {
  // Column 1, row 2 gives category 6.
  const int category = filterColumn_ * 4 + filterRow_;
  const bool shown = !Game().GetCategoryFilter(category);
  Game().SetCategoryFilter(category, shown);
  // The button's enabled state mirrors the new filter value.
  GetFilterButton(category).SetEnabled(shown);
  // Redraws the page so brightness follows the filter, without restarting the NEW marks.
  ShowPage(page_, false);
}

}  // namespace party
