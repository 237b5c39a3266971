#pragma once
// A picture of any size held as a grid of device textures, none larger than
// the device allows and, on a device that needs them, each a power of two on
// both sides. Pixels are 32-bit BGRA (A8R8G8B8), picture coordinates in pixels.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/geometry.h"
#include "engine/platform/render_device.h"

namespace graphics {

// Pieces of one side of a picture at most; a picture needing more cannot be tiled.
constexpr int kMaxTilePieces = 100;

struct TextureTile {
  std::shared_ptr<platform::Texture> texture;  // empty until the grid creates it
  int x = 0, y = 0;                            // top-left corner in the picture
  int width = 0, height = 0;                   // picture pixels the tile covers
  int textureWidth = 0, textureHeight = 0;     // allocated size, never below the covered size
};

// The tiles of one picture, row-major. The grid holds one reference to each texture.
struct TileGrid {
  int tileCount = 0;  // columns x rows; 0 for an empty grid
  int columns = 0;
  int rows = 0;
  std::vector<TextureTile> tiles;
};

// Splits one side of `length` pixels into pieces no larger than `maxSize`
// (Algorithms of the tiling: powers of two unless `anySize`, at most 128 pixels
// wasted per side). Fills at most `capacity` entries of both arrays and returns
// the number of pieces, or -1 when more than `capacity` would be needed.
int SplitTextureSize(int maxSize, int length, bool anySize, int* textureSizes, int* coveredSizes, int capacity);

// Builds the grid of a width x height picture with textures from the current
// device. 0 on success; -1 when a size is below 1 (grid left as it was), or
// when it cannot be tiled or a texture cannot be created (grid left empty).
int CreateTileGrid(TileGrid& grid, int width, int height);

// Drops every tile's texture and empties the grid.
void ReleaseTileGrid(TileGrid& grid);

// Copies a BGRA picture (rows of pictureWidth x 4 bytes, `size` bytes in all)
// into the grid's tiles. False when a tile cannot be locked or the picture
// does not cover the grid.
bool CopyPixelsToTiles(TileGrid& grid, const uint8_t* pixels, size_t size, int pictureWidth);

// The texture size for a glyph cell: unchanged on a device that accepts any
// size, else each side rounded up to a power of two of at least 2.
void RoundTextureSize(unsigned width, unsigned height, int& textureWidth, int& textureHeight);

// Draws the part of the picture inside `source` (picture coordinates) as one
// seamless picture of the source's size at `position` (null: the origin),
// each piece placed with `centre` (null: none) as the sprite batch places it.
void DrawTileGrid(platform::SpriteBatch& sprite, const TileGrid& grid, const platform::RectEdges& source,
                  const platform::PointF* centre, const platform::PointF* position, uint32_t argb);
// The same through the current device's sprite batch; nothing without a device.
void DrawTileGrid(const TileGrid& grid, const platform::RectEdges& source, const platform::PointF* centre,
                  const platform::PointF* position, uint32_t argb);

}  // namespace graphics
