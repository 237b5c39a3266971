#pragma once
// The camp menu's screen as data: one layout per sprite, over the camp's six
// shared pictures (core::SharedPictures, owned by the application). Motion
// keys place and fade a sprite on the 640 x 480 screen; look keys cut the
// picture and draw it at the sprite's position.
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/layout_kit.h"
#include "game/core/shared_pictures.h"
#include "game/frontend/title_layout.h"

namespace camp {

// The camp's six pictures, by slot: 0 background, 1 black, 2 portrait sheet,
// 3 menu parts and digits, 4 captions and faces' backing, 5 chapter titles.
inline constexpr int kPictureCount = 6;
extern const std::array<const char*, kPictureCount> kCampPictureNames;
using CampPictures = std::array<graphics::TiledTexture*, kPictureCount>;

inline constexpr int kMenuEntryCount = 6;
inline constexpr int kFaceCount = 6;
// The cursor's label for menu entry 0-5.
const utility::String& EntryLabel(int entry);

gui::SpriteLayout BlackLayout(const CampPictures& pictures);
// A record panel sprite (every InfoItem but the panel plate).
gui::SpriteLayout RecordItemLayout(frontend::InfoItem item, const CampPictures& pictures);
gui::SpriteLayout FaceLayout(int slot, const CampPictures& pictures);
gui::SpriteLayout CursorLayout(const CampPictures& pictures);
gui::SpriteLayout ItemLayout(int entry, const CampPictures& pictures);
gui::SpriteLayout PanelLayout(const CampPictures& pictures);
gui::SpriteLayout CommentLayout(const CampPictures& pictures);
gui::SpriteLayout OperationLayout(const CampPictures& pictures);
gui::SpriteLayout BackGroundLayout(const CampPictures& pictures);

using core::HasPortrait;
using core::PortraitCell;

}  // namespace camp
