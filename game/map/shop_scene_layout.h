#pragma once
// The shop's layout records (shop_scene_layout.cpp): one per sprite, in the
// scene's registration order. Every picture is borrowed.
#include "engine/gui/layout_kit.h"
#include "engine/util/string.h"

namespace map {

// The pictures the sprites draw from.
struct ShopPictures {
  graphics::TiledTexture* background = nullptr;  // "cg105.png", 640 x 480
  graphics::TiledTexture* sheet = nullptr;       // "data145.png": goods, money, window, guide
  graphics::TiledTexture* keeper = nullptr;      // "chr_49_01.png", 320 x 360
  graphics::TiledTexture* status = nullptr;      // the member's "pm2_NN.png", 401 x 203
  graphics::TiledTexture* portraits = nullptr;   // the shared "data900.png" (the camp's)
  graphics::TiledTexture* partySheet = nullptr;  // the shared "data020.png" (party formation's)
};

// The pictures the shop loads itself.
inline constexpr const char* kShopBackgroundName = "cg105.png";
inline constexpr const char* kShopSheetName = "data145.png";
inline constexpr const char* kShopKeeperName = "chr_49_01.png";
// The status picture of character `id`: "pm2_03.png" for 3.
utility::String ShopStatusPictureName(int id);

// The first key's source cell of a digit strip; digit d is 16 × d further right.
inline constexpr int kDigitStep = 16;
platform::Rect MoneyDigitCell();
// Kind 0 技量, 1 魔力, 2 霊感.
platform::Rect StatDigitCell(int kind);

// Money digit `place`: 1 tens … 4 ten-thousands.
gui::SpriteLayout ScoreLayout(const ShopPictures& p, int place);
gui::SpriteLayout ItemCursorLayout(const ShopPictures& p);
// Goods rows 0-3, the description (4) and the money panel (5).
gui::SpriteLayout ItemLayout(const ShopPictures& p, int item);
gui::SpriteLayout IconLayout(const ShopPictures& p, int item);
// Status digit 0-8: 8-6 技量, 5-3 魔力, 2-0 霊感, hundreds first.
gui::SpriteLayout NumLayout(const ShopPictures& p, int index);
gui::SpriteLayout BarLayout(const ShopPictures& p);
gui::SpriteLayout MemberCursorLayout(const ShopPictures& p);
gui::SpriteLayout FaceLayout(const ShopPictures& p, int slot);
gui::SpriteLayout CommentLayout(const ShopPictures& p);
gui::SpriteLayout CheckLayout(const ShopPictures& p);
gui::SpriteLayout OperationLayout(const ShopPictures& p);
gui::SpriteLayout KeeperLayout(const ShopPictures& p);
gui::SpriteLayout BackGroundLayout(const ShopPictures& p);

}  // namespace map
