/*
 * Gives the sprite renderer a piece sink that draws each piece's tile grid with the device sprite
 * batch. It also gives the picture hooks functions backed by the picture's grids. Grid 1 is the
 * previous picture; any other grid number is treated as 0.
 */
#include "engine/gui/picture_drawing.h"

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/picture_hooks.h"
#include "engine/gui/sprite_render.h"

namespace gui {
namespace {

class TileGridSink final : public SpritePieceSink {
public:
  void DrawPiece(const SpritePiece& piece) override {
    platform::RenderDevice* device = platform::GetRenderDevice();
    // A piece is dropped without drawing when there is no device, no picture, or the chosen grid
    // is missing.
    if (device == nullptr || piece.picture == nullptr) return;
    const int grid = piece.grid == 1 ? 1 : 0;
    if (!piece.picture->HasGrid(grid)) return;
    platform::SpriteBatch& batch = device->Sprite();
    batch.SetTransform(piece.transform);
    graphics::DrawTileGrid(batch, piece.picture->GetGrid(grid), piece.source, piece.hasCentre ? &piece.centre : nullptr,
                           piece.hasPosition ? &piece.position : nullptr, piece.argb);
  }
};

int Width(const graphics::TiledTexture* picture, int grid) {
  return const_cast<graphics::TiledTexture*>(picture)->GetGridWidth(grid == 1 ? 1 : 0);
}

int Height(const graphics::TiledTexture* picture, int grid) {
  return const_cast<graphics::TiledTexture*>(picture)->GetGridHeight(grid == 1 ? 1 : 0);
}

}  // namespace

void InstallPictureDrawing() {
  // Static, so the address handed to SetSpritePieceSink stays valid after the call returns.
  static TileGridSink sink;
  SetSpritePieceSink(&sink);
  PictureHooks hooks;
  hooks.width = Width;
  hooks.height = Height;
  hooks.hasPreviousGrid = [](const graphics::TiledTexture* picture) { return picture->HasGrid(1); };
  hooks.releasePreviousGrid = [](graphics::TiledTexture* picture) { picture->ReleaseGrid(1); };
  SetPictureHooks(hooks);
}

}  // namespace gui
