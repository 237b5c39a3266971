/*
 * Tests how pictures larger than one texture are cut into tile grids and drawn back without seams.
 * SplitTextureSize gives texture sizes and covered lengths along one axis. CreateTileGrid builds a
 * row-major grid of textures within the device's limits, CopyPixelsToTiles fills it, and
 * DrawTileGrid draws one sprite per tile. RoundTextureSize rounds a single texture's size to what
 * the device accepts. A FakeDevice supplies limits and records draws, and one test repeats the
 * seamless draw check on an offscreen software renderer.
 */
#include "engine/graphics/tile_grid.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/sdl_render_device.h"
#include "tests/engine/graphics/fake_device.h"
#include "tools/fixture/image_writer.h"

namespace graphics {
namespace {

// One piece along an axis: its texture length, and how much of the picture it covers.
struct Piece {
  int texture;
  int covered;
  bool operator==(const Piece&) const = default;
};

struct SplitCase {
  int maxSize;
  int length;
  bool anySize;
  std::vector<Piece> pieces;
};

std::ostream& operator<<(std::ostream& out, const Piece& p) { return out << p.texture << "/" << p.covered; }

TEST(SplitTextureSize, CasesOfTheTilingRules) {
  // Without anySize every texture is a power of two. 640 is 512 + 128 exactly, yet 480 is one 512
  // texture covering 480, and 800 is 512 + 256 + 32. A length of 1 still gets a 2-long texture.
  // With anySize only the maximum size splits, so 3000 is 2048 + 952.
  const SplitCase cases[] = {
      {2048, 640, false, {{512, 512}, {128, 128}}},
      {2048, 480, false, {{512, 480}}},
      {2048, 800, false, {{512, 512}, {256, 256}, {32, 32}}},
      {2048, 1000, false, {{1024, 1000}}},
      {2048, 3000, false, {{2048, 2048}, {1024, 952}}},
      {2048, 128, false, {{128, 128}}},
      {2048, 130, false, {{256, 130}}},
      {2048, 100, false, {{128, 100}}},
      {2048, 2048, false, {{2048, 2048}}},
      {2048, 1, false, {{2, 1}}},
      {2048, 3, false, {{4, 3}}},
      {2048, 640, true, {{640, 640}}},
      {2048, 3000, true, {{2048, 2048}, {952, 952}}},
      // A forced small device: many pieces.
      {256, 640, false, {{256, 256}, {256, 256}, {128, 128}}},
      {256, 480, false, {{256, 256}, {256, 224}}},
      {256, 700, false, {{256, 256}, {256, 256}, {256, 188}}},
      {256, 600, true, {{256, 256}, {256, 256}, {88, 88}}},
  };
  for (const auto& c : cases) {
    // Both arrays hold kMaxTilePieces entries, the same capacity passed to the call.
    int textures[kMaxTilePieces], covered[kMaxTilePieces];
    int n = SplitTextureSize(c.maxSize, c.length, c.anySize, textures, covered, kMaxTilePieces);
    std::vector<Piece> got;
    for (int i = 0; i < n; ++i) got.push_back({textures[i], covered[i]});
    EXPECT_EQ(got, c.pieces) << "max " << c.maxSize << " length " << c.length << " any " << c.anySize;
  }
}

TEST(SplitTextureSize, RefusesMorePiecesThanTheCapacity) {
  int textures[kMaxTilePieces], covered[kMaxTilePieces];
  // At 128 per piece, one pixel past 128 * capacity needs one piece too many, so the call returns
  // -1 rather than a count.
  EXPECT_EQ(SplitTextureSize(128, 128 * kMaxTilePieces + 1, true, textures, covered, kMaxTilePieces), -1);
  EXPECT_EQ(SplitTextureSize(128, 128 * kMaxTilePieces, true, textures, covered, kMaxTilePieces), kMaxTilePieces);
}

struct GridCase {
  platform::DeviceLimits limits;
  int width, height;
  int columns, rows;
};

TEST(CreateTileGrid, TilesCoverThePictureWithTheirInvariants) {
  // At a 2048 power-of-two limit, 640 x 480 gives columns of 512 and 128 and a single 512 row. At
  // a 256 limit it gives columns of 256, 256 and 128, and two 256 rows covering 480. Limits of 0
  // put no bound on size, so 3000 x 20 is one tile.
  const GridCase cases[] = {
      {{2048, 2048, false}, 640, 480, 2, 1},
      {{2048, 2048, true}, 640, 480, 1, 1},
      {{256, 256, false}, 640, 480, 3, 2},
      {{256, 256, true}, 1000, 700, 4, 3},
      {{0, 0, true}, 3000, 20, 1, 1},
  };
  for (const auto& c : cases) {
    testsupport::FakeDevice device;
    device.limits = c.limits;
    TileGrid grid;
    ASSERT_EQ(CreateTileGrid(grid, c.width, c.height), 0);
    ASSERT_EQ(grid.columns, c.columns) << c.width;
    ASSERT_EQ(grid.rows, c.rows) << c.height;
    ASSERT_EQ(grid.tileCount, c.columns * c.rows);
    for (int r = 0; r < grid.rows; ++r) {
      int x = 0;
      for (int col = 0; col < grid.columns; ++col) {
        // Tiles are stored row by row at index r * columns + col. Each tile shares its width with
        // row 0 of its column, and its y and height with the first tile of its row.
        const TextureTile& tile = grid.tiles[size_t(r * grid.columns + col)];
        const TextureTile& top = grid.tiles[size_t(col)];
        const TextureTile& left = grid.tiles[size_t(r * grid.columns)];
        EXPECT_EQ(tile.x, x);
        EXPECT_EQ(tile.width, top.width);
        EXPECT_EQ(tile.textureWidth, top.textureWidth);
        EXPECT_EQ(tile.y, left.y);
        EXPECT_EQ(tile.height, left.height);
        EXPECT_GE(tile.textureWidth, tile.width);
        EXPECT_GE(tile.textureHeight, tile.height);
        ASSERT_TRUE(tile.texture);
        EXPECT_EQ(tile.texture->Width(), tile.textureWidth);
        x += tile.width;
      }
      // In every row the column widths add up to the picture width, and the last row ends exactly
      // at the picture height.
      EXPECT_EQ(x, c.width);
    }
    const TextureTile& last = grid.tiles.back();
    EXPECT_EQ(last.y + last.height, c.height);
  }
}

TEST(CreateTileGrid, FailuresLeaveTheGridAsTheRulesSay) {
  testsupport::FakeDevice device;
  device.limits = {256, 256, false};
  TileGrid grid;
  // 300 x 300 at a 256 power-of-two limit is two columns by two rows: four tiles.
  ASSERT_EQ(CreateTileGrid(grid, 300, 300), 0);
  EXPECT_EQ(CreateTileGrid(grid, 0, 10), -1);
  EXPECT_EQ(grid.tileCount, 4) << "a size below 1 leaves the grid as it was";
  // Texture creation fails after two more successes, partway through a 600 x 600 grid. The failed
  // call leaves the grid empty, not half-built.
  device.failTexturesAfter = device.texturesCreated + 2;
  EXPECT_EQ(CreateTileGrid(grid, 600, 600), -1);
  EXPECT_EQ(grid.tileCount, 0);
  EXPECT_TRUE(grid.tiles.empty());
  // After release, columns is 0 as well.
  ReleaseTileGrid(grid);
  EXPECT_EQ(grid.columns, 0);
}

// Fills a grid with the test card, as a load would.
TileGrid CardGrid(int width, int height) {
  TileGrid grid;
  EXPECT_EQ(CreateTileGrid(grid, width, height), 0);
  std::vector<uint32_t> card = fixture::TestCard(width, height);
  // The card's ARGB words are copied as raw bytes, the form CopyPixelsToTiles takes.
  std::vector<uint8_t> bytes(card.size() * 4);
  std::memcpy(bytes.data(), card.data(), bytes.size());
  EXPECT_TRUE(CopyPixelsToTiles(grid, bytes.data(), bytes.size(), width));
  return grid;
}

// Draws a 640 x 480 test card split into 256-pixel tiles through the device
// in use and checks every pixel of the back buffer.
void CheckSeamlessDraws(platform::RenderDevice& device) {
  struct DrawCase {
    platform::RectEdges source;
    platform::PointF position;
    bool withPosition;
  };
  const DrawCase cases[] = {
      {{0, 0, 640, 480}, {0, 0}, false},
      {{100, 200, 600, 460}, {20, 10}, true},
      {{250, 250, 270, 270}, {300, 300}, true},  // across a tile corner
      {{700, 0, 900, 100}, {0, 0}, true},        // beyond the picture: nothing
  };
  // A 256 power-of-two limit cuts 640 x 480 into 3 columns by 2 rows, so the cases cross tile
  // edges.
  device.OverrideLimits({256, 256, false});
  for (const auto& c : cases) {
    TileGrid grid = CardGrid(640, 480);
    ASSERT_EQ(grid.tileCount, 6);
    device.Clear(0);
    device.Sprite().Begin();
    DrawTileGrid(grid, c.source, nullptr, c.withPosition ? &c.position : nullptr, 0xFFFFFFFF);
    device.Sprite().End();
    const std::vector<uint32_t> pixels = device.ReadBackBuffer();
    platform::RectEdges visible;
    // visible is the part of the source inside the picture. A source wholly outside the picture
    // makes any false, and the cleared buffer must stay black.
    bool any = platform::IntersectRects(c.source, {0, 0, 640, 480}, visible);
    int mismatches = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // Screen pixel (x, y) maps back to picture pixel (x - position.x + visible.left, y -
        // position.y + visible.top). Cases without a position carry a zero position, matching a
        // draw at the origin.
        int px = x - static_cast<int>(c.position.x) + visible.left;
        int py = y - static_cast<int>(c.position.y) + visible.top;
        bool inside = any && px < visible.right && py < visible.bottom && px >= visible.left && py >= visible.top;
        uint32_t want = inside ? fixture::TestCardPixel(px, py) : 0;
        // Only the first four mismatches are reported, but every mismatch is counted.
        if (pixels[size_t(y) * 640 + x] != want && ++mismatches < 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << " of source " << c.source.left << "," << c.source.top << std::hex
                        << ": " << pixels[size_t(y) * 640 + x] << " want " << want;
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST(DrawTileGrid, ManyTilesDrawSeamlessly) {
  testsupport::FakeDevice device;
  CheckSeamlessDraws(device);
}

TEST(DrawTileGrid, ManyTilesDrawSeamlesslyWithTheSoftwareRenderer) {
  std::string error;
  auto device = platform::CreateOffscreenRenderDevice(error);
  ASSERT_TRUE(device) << error;
  // The check requires the software renderer; any other renderer fails the test here.
  ASSERT_EQ(device->RendererName(), "software");
  // DrawTileGrid and CreateTileGrid work through the current device, so it is set for the test and
  // cleared afterwards.
  platform::SetRenderDevice(device.get());
  CheckSeamlessDraws(*device);
  platform::SetRenderDevice(nullptr);
}

TEST(DrawTileGrid, PassesTheCentreAndColourToEveryPiece) {
  testsupport::FakeDevice device;
  device.limits = {256, 256, false};
  TileGrid grid = CardGrid(640, 480);
  platform::PointF centre{5, 6};
  DrawTileGrid(grid, {0, 0, 640, 480}, &centre, nullptr, 0x80FF0000);
  ASSERT_EQ(device.sprite.draws.size(), 6u);
  // Draws come row by row. The third is the 128-wide right tile of the top row, placed at x 512,
  // with a source in texture coordinates from 0. The fourth begins the second row at y 256.
  const auto& third = device.sprite.draws[2];
  EXPECT_EQ(third.source, (platform::RectEdges{0, 0, 128, 256}));
  EXPECT_EQ(third.position, (platform::PointF{512, 0}));
  EXPECT_EQ(device.sprite.draws[3].position, (platform::PointF{0, 256}));
  // Centre and colour reach every piece unchanged.
  for (const auto& draw : device.sprite.draws) {
    EXPECT_EQ(draw.centre, centre);
    EXPECT_EQ(draw.argb, 0x80FF0000u);
  }
}

TEST(RoundTextureSize, PowersOfTwoOnlyWhenTheDeviceNeedsThem) {
  testsupport::FakeDevice device;
  device.limits = {2048, 2048, false};
  // Each pair is a requested width and its rounded width when power-of-two textures are required;
  // the height of 1 rounds to 2.
  const int cases[][2] = {{1, 2}, {2, 2}, {3, 4}, {100, 128}, {128, 128}, {23, 32}};
  for (const auto& c : cases) {
    int w = 0, h = 0;
    RoundTextureSize(unsigned(c[0]), 1, w, h);
    EXPECT_EQ(w, c[1]) << c[0];
    EXPECT_EQ(h, 2);
  }
  device.limits.nonPow2Textures = true;
  int w = 0, h = 0;
  // When the device allows any size, 23 x 23 stays as it is.
  RoundTextureSize(23, 23, w, h);
  EXPECT_EQ(w, 23);
  EXPECT_EQ(h, 23);
}

}  // namespace
}  // namespace graphics
