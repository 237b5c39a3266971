#pragma once
// The equipment screen's sprites as data, in building order (the first built
// lies on top). Pictures are passed in; the shared camp and party pictures
// are given after building, so the layouts name the scene's own sheets.
#include "engine/graphics/tiled_texture.h"
#include "engine/gui/layout_kit.h"

namespace party {

struct EquipPictures {
  graphics::TiledTexture* interface = nullptr;  // "data040.png"
  graphics::TiledTexture* faces = nullptr;      // "data920.png"
  graphics::TiledTexture* detail = nullptr;     // the card detail sheet
  graphics::TiledTexture* blank = nullptr;      // never loaded
  graphics::TiledTexture* blank2 = nullptr;     // never loaded
  graphics::TiledTexture* back = nullptr;       // never loaded: the camp background replaces it
  graphics::TiledTexture* digits = nullptr;     // never loaded: the party digit sheet replaces it
};

// Filter panel: column x and the row pitch of the buttons and their cursor.
constexpr int kFilterX[3] = {452, 509, 567};
constexpr int kFilterCursorX = 452, kFilterPitchX = 57, kFilterY = 9, kFilterPitchY = 28;
// Card grid: cell (column, row) at (kGridX + 202 column, kGridY + 37 row).
constexpr int kGridX = 220, kGridY = 121, kCellPitchX = 202, kCellPitchY = 37;

gui::SpriteLayout FilterCursorLayout(const EquipPictures& p);
gui::SpriteLayout FilterButtonLayout(const EquipPictures& p, int column, int row);
gui::SpriteLayout NewMarkLayout(const EquipPictures& p, int mark);
gui::SpriteLayout GridCursorLayout(const EquipPictures& p);
gui::SpriteLayout HolderFaceLayout(const EquipPictures& p, int partySlot, int equipSlot);
gui::SpriteLayout CardCellLayout(const EquipPictures& p, int column, int row);

gui::SpriteLayout DetailWindowLayout(const EquipPictures& p, bool lower);
gui::SpriteLayout SlotCursorLayout(const EquipPictures& p);
gui::SpriteLayout SlotCardLayout(const EquipPictures& p, int slot);
gui::SpriteLayout SlotFrameLayout(const EquipPictures& p);
// Battle value `value` (0 技量 … 4 防御), place 0 ones, 1 tens, 2 hundreds.
gui::SpriteLayout SmallDigitLayout(const EquipPictures& p, int value, int place);
gui::SpriteLayout IconLayout(const EquipPictures& p, int icon);
// Base stat `stat` (0 技量, 1 魔力, 2 霊感), place as above.
gui::SpriteLayout BigDigitLayout(const EquipPictures& p, int stat, int place);
gui::SpriteLayout FaceLayout(const EquipPictures& p);
gui::SpriteLayout PanelFrameLayout(const EquipPictures& p);
gui::SpriteLayout GuideLayout(const EquipPictures& p);
gui::SpriteLayout BackgroundLayout(const EquipPictures& p);

}  // namespace party
