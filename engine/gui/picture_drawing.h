#pragma once
// Connects the sprite renderer to the tiled pictures: sprite pieces are drawn
// through the picture's tile grid with the current device's sprite batch, and
// the picture hooks answer from graphics::TiledTexture. Installed once by the
// application; tests that draw sprites install it too.
namespace gui {

void InstallPictureDrawing();

}  // namespace gui
