/*
 * Holds a picture as a grid of device textures and moves pixels into it and out of it.
 * CreateTileGrid uses SplitTextureSize to size the columns and rows within the device's limits,
 * lays the tiles out row-major and then creates their textures. CopyPixelsToTiles fills the tiles
 * from one BGRA buffer. DrawTileGrid draws every tile that meets a source rectangle, placing the
 * pieces side by side.
 */
#include "engine/graphics/tile_grid.h"

#include <cstring>

namespace graphics {
namespace {

// Stands in for "no limit" (a device that reports 0).
constexpr int kUnlimitedTextureSize = 16384;

// A limit of 0 or below becomes 16384, so a device that reports a maximum width of 0 gets widths
// split into pieces of at most 16384.
int EffectiveLimit(int limit) { return limit > 0 ? limit : kUnlimitedTextureSize; }

}  // namespace

int SplitTextureSize(int maxSize, int length, bool anySize, int* textureSizes, int* coveredSizes, int capacity) {
  int n = 0;
  // Counts every piece but stores only the first `capacity`, so a split that overflows still
  // returns its true count and is then reported as -1.
  auto add = [&](int texture, int covered) {
    if (n < capacity) {
      textureSizes[n] = texture;
      coveredSizes[n] = covered;
    }
    ++n;
  };
  // An empty side or an unusable limit gives zero pieces, and CreateTileGrid treats that as
  // failure.
  if (maxSize < 1 || length < 1) return 0;
  while (maxSize < length) {
    add(maxSize, maxSize);
    length -= maxSize;
  }
  if (anySize) {
    add(length, length);
    return n <= capacity ? n : -1;
  }
  // Halves p down to 128. With maxSize 1024 and length 1500, the loop above adds 1024/1024. Here p
  // 512 is skipped, and at p 256 the remaining 476 fits a 512 texture with 36 pixels wasted,
  // giving 512/476.
  for (int p = maxSize; p >= 128 && length > 0; p /= 2) {
    if (p == length) {
      add(p, p);
      length = 0;
    } else if (p < length) {
      if (2 * p - length <= 128) {
        add(2 * p, length);
        length = 0;
      } else {
        add(p, p);
        length -= p;
      }
    }
  }
  // A remainder below 128 gets the smallest power of two not below it, at least 2. With length 300
  // and maxSize 1024, 300 gives 256/256 and the leftover 44 goes into a 64 texture.
  if (length > 0) {
    int t = 2;
    while (t < length) t *= 2;
    add(t, length);
  }
  return n <= capacity ? n : -1;
}

void ReleaseTileGrid(TileGrid& grid) {
  grid.tiles.clear();
  grid.tiles.shrink_to_fit();
  grid.tileCount = grid.columns = grid.rows = 0;
}

int CreateTileGrid(TileGrid& grid, int width, int height) {
  // Checked before the release, so bad sizes leave the old grid intact.
  if (width < 1 || height < 1) return -1;
  ReleaseTileGrid(grid);
  platform::RenderDevice* device = platform::GetRenderDevice();
  if (device == nullptr) return -1;
  platform::DeviceLimits limits = device->Limits();
  int textureWidths[kMaxTilePieces], coveredWidths[kMaxTilePieces];
  int textureHeights[kMaxTilePieces], coveredHeights[kMaxTilePieces];
  int columns = SplitTextureSize(EffectiveLimit(limits.maxTextureWidth), width, limits.nonPow2Textures, textureWidths,
                                 coveredWidths, kMaxTilePieces);
  int rows = SplitTextureSize(EffectiveLimit(limits.maxTextureHeight), height, limits.nonPow2Textures, textureHeights,
                              coveredHeights, kMaxTilePieces);
  if (columns < 1 || rows < 1) return -1;

  // Built aside and moved in only once every texture exists, so a failure leaves `grid` empty
  // rather than half built.
  TileGrid built;
  built.columns = columns;
  built.rows = rows;
  built.tileCount = columns * rows;
  built.tiles.resize(static_cast<size_t>(built.tileCount));
  int y = 0;
  for (int r = 0; r < rows; ++r) {
    int x = 0;
    for (int c = 0; c < columns; ++c) {
      TextureTile& tile = built.tiles[static_cast<size_t>(r * columns + c)];
      tile.x = x;
      tile.y = y;
      tile.width = coveredWidths[c];
      tile.height = coveredHeights[r];
      tile.textureWidth = textureWidths[c];
      tile.textureHeight = textureHeights[r];
      x += coveredWidths[c];
    }
    y += coveredHeights[r];
  }
  for (TextureTile& tile : built.tiles) {
    tile.texture = device->CreateTexture(tile.textureWidth, tile.textureHeight);
    if (!tile.texture) return -1;  // `grid` is still empty
  }
  grid = std::move(built);
  return 0;
}

bool CopyPixelsToTiles(TileGrid& grid, const uint8_t* pixels, size_t size, int pictureWidth) {
  const size_t stride = size_t(pictureWidth) * 4;
  for (TextureTile& tile : grid.tiles) {
    // Every tile must lie inside the picture. A failure partway leaves the earlier tiles already
    // written.
    if (!tile.texture || tile.x + tile.width > pictureWidth) return false;
    if (size_t(tile.y + tile.height) * stride > size) return false;
    int pitch = 0;
    auto* locked = reinterpret_cast<uint8_t*>(tile.texture->Lock(pitch));
    if (locked == nullptr) return false;
    // Rows advance by the locked pitch, which can exceed width x 4, so each row is copied on its
    // own.
    for (int i = 0; i < tile.height; ++i) {
      std::memcpy(locked + size_t(i) * pitch, pixels + size_t(tile.y + i) * stride + size_t(tile.x) * 4,
                  size_t(tile.width) * 4);
    }
    tile.texture->Unlock();
  }
  return true;
}

void RoundTextureSize(unsigned width, unsigned height, int& textureWidth, int& textureHeight) {
  platform::RenderDevice* device = platform::GetRenderDevice();
  if (device == nullptr || device->Limits().nonPow2Textures) {
    textureWidth = static_cast<int>(width);
    textureHeight = static_cast<int>(height);
    return;
  }
  // Gives the smallest power of two not below the side, at least 2: 100 becomes 128 and 1 becomes
  // 2.
  auto round = [](unsigned side) {
    int t = 2;
    while (static_cast<unsigned>(t) < side) t *= 2;
    return t;
  };
  textureWidth = round(width);
  textureHeight = round(height);
}

void DrawTileGrid(platform::SpriteBatch& sprite, const TileGrid& grid, const platform::RectEdges& source,
                  const platform::PointF* centre, const platform::PointF* position, uint32_t argb) {
  // Pieces are placed at running offsets built from the drawn pieces' sizes, not at tile.x and
  // tile.y, so a source starting mid-picture still begins at `position`. A row with no drawn piece
  // adds no height.
  float runningY = 0;
  for (int r = 0; r < grid.rows; ++r) {
    float runningX = 0;
    float rowHeight = 0;
    for (int c = 0; c < grid.columns; ++c) {
      const TextureTile& tile = grid.tiles[static_cast<size_t>(r * grid.columns + c)];
      if (!tile.texture) continue;
      platform::RectEdges piece;
      if (!platform::IntersectRects(source, {tile.x, tile.y, tile.x + tile.width, tile.y + tile.height}, piece)) {
        continue;
      }
      platform::RectEdges inTile{piece.left - tile.x, piece.top - tile.y, piece.right - tile.x, piece.bottom - tile.y};
      platform::PointF at{runningX, runningY};
      if (position != nullptr) at = {runningX + position->x, runningY + position->y};
      sprite.Draw(*tile.texture, &inTile, centre, &at, argb);
      runningX += static_cast<float>(piece.Width());
      rowHeight = static_cast<float>(piece.Height());
    }
    runningY += rowHeight;
  }
}

void DrawTileGrid(const TileGrid& grid, const platform::RectEdges& source, const platform::PointF* centre,
                  const platform::PointF* position, uint32_t argb) {
  if (platform::RenderDevice* device = platform::GetRenderDevice()) {
    DrawTileGrid(device->Sprite(), grid, source, centre, position, argb);
  }
}

}  // namespace graphics
