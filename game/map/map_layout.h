#pragma once
// The map screen as data: one layout record per sprite. Every sprite draws a
// picture the camp scene owns: its background (0), black (1) and parts sheet (4).
#include "engine/graphics/tiled_texture.h"
#include "engine/gui/layout_kit.h"

namespace map {

struct MapPictures {
  graphics::TiledTexture* background = nullptr;
  graphics::TiledTexture* black = nullptr;
  graphics::TiledTexture* sheet = nullptr;
};

// The spot sprites' looks, by battle mode 0-4 (main scenario, Easy … Lunatic).
gui::SpriteLayout MapSpotLayout(int mode, const MapPictures& pictures);
gui::SpriteLayout MapBlackLayout(const MapPictures& pictures);
gui::SpriteLayout MapOperationLayout(const MapPictures& pictures);
gui::SpriteLayout MapCommentLayout(const MapPictures& pictures);
gui::SpriteLayout MapCursorLayout(const MapPictures& pictures);
gui::SpriteLayout MapAkariyaLayout(const MapPictures& pictures);
gui::SpriteLayout MapBackGroundLayout(const MapPictures& pictures);

}  // namespace map
