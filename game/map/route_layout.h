#pragma once
// The route select screen as data: one layout record per sprite.
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/layout_kit.h"

namespace map {

constexpr int kRouteCount = 7;  // six shown entries and the hidden "EX"

// The scene's pictures: 0 background, 1 black, 2 parts sheet, 3 name plates, 4 face icons, 5 portrait.
using RoutePictures = std::array<graphics::TiledTexture*, 6>;
extern const std::array<const char*, 5> kRoutePictureNames;

// The route label of entry 0-6 ("紗央" … "ラスト", "EX").
const utility::String& RouteLabel(int route);

gui::SpriteLayout RouteBlackLayout(const RoutePictures& pictures);
gui::SpriteLayout RouteCursorLayout(const RoutePictures& pictures);
gui::SpriteLayout RouteFaceLayout(int route, const RoutePictures& pictures);
gui::SpriteLayout RouteNameLayout(const RoutePictures& pictures);
gui::SpriteLayout RouteClearLayout(const RoutePictures& pictures);
gui::SpriteLayout RouteCommentLayout(const RoutePictures& pictures);
gui::SpriteLayout RouteStartLayout(const RoutePictures& pictures);
gui::SpriteLayout RouteOperationLayout(const RoutePictures& pictures);
gui::SpriteLayout RouteCharLayout(const RoutePictures& pictures);
gui::SpriteLayout RouteBackGroundLayout(const RoutePictures& pictures);

}  // namespace map
