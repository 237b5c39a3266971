#pragma once
// The encyclopedia's screen as data: tab headings, topic lists, the two
// cursors, the guide strip, the page area and the background.
#include "engine/graphics/tiled_texture.h"
#include "engine/gui/layout_kit.h"

namespace camp {

struct BookPictures {
  graphics::TiledTexture* sheet = nullptr;       // "help_data.png"
  graphics::TiledTexture* page = nullptr;        // the current page
  graphics::TiledTexture* background = nullptr;  // the shared background
  graphics::TiledTexture* partySheet = nullptr;  // the shared "data020.png" (party formation's sheet)
};

gui::SpriteLayout BookTabCursorLayout(const BookPictures& pictures);
gui::SpriteLayout BookTopicCursorLayout(const BookPictures& pictures);
gui::SpriteLayout BookOperationLayout(const BookPictures& pictures);
gui::SpriteLayout BookPageLayout(const BookPictures& pictures);
gui::SpriteLayout BookTabsLayout(const BookPictures& pictures);
gui::SpriteLayout BookTopicsLayout(const BookPictures& pictures);
gui::SpriteLayout BookBackGroundLayout(const BookPictures& pictures);

}  // namespace camp
