#pragma once
// The party formation screen as data: its thirty sprites in build order (the
// first is drawn on top), each with its motion and looks.
#include <array>
#include <vector>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/layout_kit.h"

namespace party {

enum class PartySprite : int {
  kIcon3, kIcon2, kIcon1, kIcon0, kStandby, kRBar,
  kNum8, kNum7, kNum6, kNum5, kNum4, kNum3, kNum2, kNum1, kNum0,
  kBar, kCursor2, kCursor,
  kFace5, kFace4, kFace3, kFace2, kFace1, kFace0,
  kName, kComment, kChange, kOperation, kChar, kBackGround,
  kCount,
};
inline constexpr int kPartySpriteCount = static_cast<int>(PartySprite::kCount);

// The pictures the layout binds: the shared interface sheet and the scene's
// own (0 and 3 stay empty and are replaced by the camp's shared background
// and portraits after the build).
struct PartyLayoutPictures {
  graphics::TiledTexture* sheet = nullptr;     // picture 1, "data020.png" (shared)
  graphics::TiledTexture* plates = nullptr;    // picture 2
  graphics::TiledTexture* back = nullptr;      // picture 0
  graphics::TiledTexture* faces = nullptr;     // picture 3
  graphics::TiledTexture* portrait = nullptr;  // picture 4
  graphics::TiledTexture* profile = nullptr;   // picture 5
};

std::vector<gui::SpriteLayout> PartyLayout(const PartyLayoutPictures& pictures);

// The interface sheet's pictures that the layout cuts, by name and size, for
// the generated data set.
inline constexpr const char* kPartySheetName = "data020.png";
inline constexpr const char* kPlateSheetName = "data910.png";

}  // namespace party
