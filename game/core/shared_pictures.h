#pragma once
// The pictures the between-story scenes share: the camp's six and party
// formation's interface sheet. The application owns them for the whole run,
// so a borrower never outlives what it draws; the camp and the party scene
// load them in their set-up, the map, shop, equipment, encyclopedia and the
// in-game save/load screens draw from them.
#include "engine/graphics/tiled_texture.h"
#include "engine/platform/geometry.h"

namespace core {

struct SharedPictures {
  graphics::TiledTexture background;  // "cg101.png": the backdrop behind every between-story screen
  graphics::TiledTexture black;       // "black.png"
  graphics::TiledTexture portraits;   // "data900.png": the party's faces
  graphics::TiledTexture menu;        // "data010.png": menu entries, cursor and captions
  graphics::TiledTexture mapSheet;    // "data030.png": the map's spots and panels
  graphics::TiledTexture titles;      // "data930.png": plates and titles
  graphics::TiledTexture partySheet;  // "data020.png": party formation's interface sheet

  // Frees every picture (the scenes that draw them go first); a later set-up loads them again.
  void Release();
};

// The portrait cell of character `id` (1 or more) in the portrait sheet:
// 128-pixel cells, eight to a row, the top-left 105 x 105 shown.
constexpr platform::Rect PortraitCell(int id) { return {(id - 1) % 8 * 128, (id - 1) / 8 * 128, 105, 105}; }
// Whether the sheet has a cell for `id`; a face of any other id (a damaged
// save) shows only its backing.
inline constexpr int kPortraitCells = 8 * 8;
constexpr bool HasPortrait(int id) { return id >= 1 && id <= kPortraitCells; }

}  // namespace core
