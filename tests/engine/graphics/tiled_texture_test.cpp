/*
 * Tests TiledTexture loading through a fake device. Loose PNG and JPEG pictures are written under
 * "img/" in a temporary directory, and picture-pack entries are loaded the same way. Each picture
 * is split into tiles whose count depends on the device limits, then read back pixel by pixel and
 * compared with the encoded source. Load returns 0 for a loose file, 1 for a pack entry and -1 on
 * failure; a failure drops the picture but keeps the name of the last successful load. Passing
 * true to Load keeps the previous picture in grid 1, and a texture that cannot be created raises
 * one error box, the exit hook and a close request.
 */
#include "engine/graphics/tiled_texture.h"

#include <gtest/gtest.h>

#include "engine/graphics/texture_error.h"
#include "engine/platform/close_request.h"
#include "engine/platform/resource_pack.h"
#include "tests/engine/graphics/fake_device.h"
#include "tests/support/test_support.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"
#include "tools/fixture/tmi_writer.h"

namespace graphics {
namespace {

// The picture held by grid i, read back from the fake textures.
std::vector<uint32_t> ReadGrid(const TiledTexture& texture, int i = 0) {
  // The grid does not carry the picture's size, so it is rebuilt as the furthest right and bottom
  // edge reached by any tile.
  const TileGrid& grid = texture.GetGrid(i);
  int width = 0, height = 0;
  for (const auto& tile : grid.tiles) {
    width = std::max(width, tile.x + tile.width);
    height = std::max(height, tile.y + tile.height);
  }
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (const auto& tile : grid.tiles) {
    // The static_cast holds only because every texture here comes from FakeDevice; At takes
    // tile-local coordinates, which are shifted by the tile's origin into a row-major buffer of
    // stride width.
    auto& fake = static_cast<testsupport::FakeTexture&>(*tile.texture);
    for (int y = 0; y < tile.height; ++y) {
      for (int x = 0; x < tile.width; ++x) pixels[size_t(tile.y + y) * width + tile.x + x] = fake.At(x, y);
    }
  }
  return pixels;
}

class TiledTextureTest : public testsupport::HeadlessTest {
protected:
  // Clears a close request left over from an earlier test, so the check in
  // AGridThatCannotBeBuiltIsFatal sees only the one its own load raised.
  void SetUp() override { platform::TakeCloseRequest(); }
  void TearDown() override {
    // PackEntries registers a PackSet that lives on its stack, and AGridThatCannotBeBuiltIsFatal
    // installs a hook capturing a local counter; both must be unset before those locals are gone.
    platform::SetPacks(nullptr);
    SetExitConfirmedHook(nullptr);
    testsupport::HeadlessTest::TearDown();
  }
  // Pictures are written here as "img/<name>" and loaded by the bare name.
  testsupport::TempDir dir;
  // Tests set its limits and failTexturesAfter before loading; ReadGrid relies on the textures it
  // makes being FakeTexture.
  testsupport::FakeDevice device;
};

TEST_F(TiledTextureTest, LoadsLoosePicturesIntoTiles) {
  const int w = 600, h = 300;
  std::vector<uint32_t> card = fixture::TestCard(w, h);
  // Gives each pixel an alpha of i mod 251, so the comparison also covers alpha, which varies
  // along a row and differs between rows because 600 is not a multiple of 251.
  for (size_t i = 0; i < card.size(); ++i) card[i] = (card[i] & 0x00FFFFFF) | uint32_t(i % 251) << 24;
  std::vector<uint32_t> palette = {0xFF000000, 0x80FF8040, 0x00000000, 0xFFFFFFFF};
  std::vector<uint8_t> indices(size_t(w) * h);
  std::vector<uint32_t> paletted(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    // Runs of seven pixels step through the four palette entries, two of them partly or fully
    // transparent; paletted holds the RGBA each index should come back as.
    indices[i] = uint8_t((i / 7) % 4);
    paletted[i] = palette[indices[i]];
  }
  dir.Write("img/alpha.png", fixture::EncodePngRgba(w, h, card));
  dir.Write("img/palette.png", fixture::EncodePngPalette(w, h, palette, indices));
  struct Case {
    const char* name;
    platform::DeviceLimits limits;
    int tiles;
    const std::vector<uint32_t>& expected;
  };
  // With 256 x 256 limits a 600 x 300 picture needs ceil(600 / 256) = 3 columns and ceil(300 /
  // 256) = 2 rows of tiles.
  const Case cases[] = {
      {"alpha.png", {256, 256, false}, 3 * 2, card},
      {"alpha.png", {0, 0, true}, 1, card},  // decoded straight into the one texture
      {"palette.png", {256, 256, false}, 3 * 2, paletted},
      {"palette.png", {2048, 2048, false}, 2 * 2, paletted},
  };
  for (const auto& c : cases) {
    device.limits = c.limits;
    TiledTexture texture;
    ASSERT_EQ(texture.Load(c.name), 0) << c.name;
    EXPECT_EQ(texture.GetGrid(0).tileCount, c.tiles) << c.name;
    EXPECT_EQ(texture.GetWidth(), w);
    EXPECT_EQ(texture.GetHeight(), h);
    EXPECT_EQ(texture.GetName(), utility::String(c.name));
    // The whole picture is compared, so a tile placed at a wrong offset or a pixel lost at a tile
    // edge fails here.
    EXPECT_TRUE(ReadGrid(texture) == c.expected) << c.name;
  }
}

TEST_F(TiledTextureTest, LoadsJpeg) {
  device.limits = {256, 256, false};
  dir.Write("img/photo.jpg", fixture::EncodeJpeg(300, 260, std::vector<uint32_t>(300 * 260, 0xFF2040C0), 100));
  TiledTexture texture;
  ASSERT_EQ(texture.Load("photo.jpg"), 0);
  // 300 x 260 under 256 x 256 limits splits into 2 x 2 tiles.
  EXPECT_EQ(texture.GetGrid(0).tileCount, 4);
  for (uint32_t p : ReadGrid(texture)) {
    // A decoded JPEG is fully opaque, and its lossy decode may move the low byte up to 3 away from
    // 0xC0.
    ASSERT_EQ(p >> 24, 0xFFu);
    ASSERT_NEAR(int(p & 0xFF), 0xC0, 3);
  }
}

TEST_F(TiledTextureTest, BadPicturesFailQuietlyAndKeepTheLastName) {
  std::string png = fixture::EncodePngRgb(40, 30, fixture::TestCard(40, 30));
  std::string jpeg = fixture::EncodeJpeg(40, 30, fixture::TestCard(40, 30));
  std::string corrupt = png;
  // Flips one bit halfway through the file, leaving the signature at its start intact.
  corrupt[png.size() / 2] = char(corrupt[png.size() / 2] ^ 0x40);
  dir.Write("img/good.png", png);
  dir.Write("img/truncated.png", png.substr(0, png.size() - 20));
  dir.Write("img/truncated.jpg", jpeg.substr(0, jpeg.size() / 2));
  dir.Write("img/corrupt.png", corrupt);
  dir.Write("img/text.png", "not a picture at all");
  // Bytes 16 to 23 of a PNG are the header's width and height; only those are replaced.
  dir.Write("img/huge.png", png.substr(0, 16) + std::string("\x00\x00\xFF\xFF\x00\x00\xFF\xFF", 8) + png.substr(24));
  TiledTexture texture;
  ASSERT_EQ(texture.Load("good.png"), 0);
  for (const char* name : {"missing.png", "truncated.png", "truncated.jpg", "corrupt.png", "text.png", "huge.png",
                           "good.TMI"}) {
    // Each failure returns -1 and leaves no picture, even though good.png was loaded before.
    EXPECT_EQ(texture.Load(name), -1) << name;
    EXPECT_FALSE(texture.HasPicture()) << name;
  }
  EXPECT_EQ(texture.GetName(), utility::String("good.png"));
}

TEST_F(TiledTextureTest, ClearAndKeepPrevious) {
  dir.Write("img/a.png", fixture::EncodePngRgb(40, 30, fixture::TestCard(40, 30)));
  dir.Write("img/b.png", fixture::EncodePngRgb(20, 10, fixture::TestCard(20, 10)));
  TiledTexture texture;
  ASSERT_EQ(texture.Load("a.png"), 0);
  // With true, the earlier picture a (40 wide) moves to grid 1 and b (20 wide) takes grid 0.
  ASSERT_EQ(texture.Load("b.png", true), 0);
  EXPECT_TRUE(texture.HasGrid(0));
  EXPECT_TRUE(texture.HasGrid(1));
  EXPECT_EQ(texture.GetGridWidth(1), 40);
  EXPECT_EQ(texture.GetGridWidth(0), 20);
  // Clearing with true shifts b into grid 1 and leaves grid 0 and the name empty.
  ASSERT_EQ(texture.Load("<Clear>", true), 0);
  EXPECT_FALSE(texture.HasPicture());
  EXPECT_EQ(texture.GetGridWidth(1), 20) << "the cleared picture moved to grid 1";
  EXPECT_EQ(texture.GetName(), utility::String(""));
  texture.ReleaseGrid(1);
  EXPECT_FALSE(texture.HasGrid(1));
  ASSERT_EQ(texture.Load("a.png"), 0);
  // Without true, "<Clear>" empties both grids.
  ASSERT_EQ(texture.Load("<Clear>"), 0);
  EXPECT_FALSE(texture.HasGrid(0));
  EXPECT_FALSE(texture.HasGrid(1));
}

TEST_F(TiledTextureTest, AGridThatCannotBeBuiltIsFatal) {
  dir.Write("img/a.png", fixture::EncodePngRgb(40, 30, fixture::TestCard(40, 30)));
  int confirmed = 0;
  SetExitConfirmedHook([&] { ++confirmed; });
  // Zero lets no texture be created, so building the first grid fails.
  device.failTexturesAfter = 0;
  TiledTexture texture;
  EXPECT_EQ(texture.Load("a.png"), -1);
  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, testsupport::Sjis("テクスチャの作成に失敗しました。メモリ不足などが考えられます。"));
  EXPECT_EQ(boxes[0].title, testsupport::Sjis("エラーでございます"));
  // The failure confirms exit through the hook exactly once and then raises a close request.
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(platform::TakeCloseRequest());
}

TEST_F(TiledTextureTest, PackEntries) {
  std::string good = fixture::EncodePngRgb(50, 40, fixture::TestCard(50, 40));
  auto picture = [](const char* name, int16_t width, int16_t height, std::string bytes) {
    fixture::PackPicture p;
    p.name = name;
    p.info.width = width;
    p.info.height = height;
    p.bytes = std::move(bytes);
    return p;
  };
  // Each entry records a size in its info; "wrong size" claims 60 x 40 for a 50 x 40 picture, and
  // "cut" holds half of the encoded file.
  dir.Write("img.dat", fixture::MakePicturePackV1({
                           picture("good", 50, 40, good),
                           picture("wrong size", 60, 40, good),
                           picture("cut", 50, 40, good.substr(0, good.size() / 2)),
                       }));
  platform::PackSet packs;
  ASSERT_TRUE(platform::OpenImagePack("img.dat", packs.img));
  packs.img.fileName = "img.dat";
  platform::SetPacks(&packs);

  TiledTexture texture;
  // A pack entry loads with 1 rather than the 0 of a loose file.
  EXPECT_EQ(texture.Load("good"), 1);
  EXPECT_TRUE(ReadGrid(texture) == fixture::TestCard(50, 40));
  EXPECT_EQ(texture.Load("wrong size"), -1) << "a picture that differs from its entry fails";
  EXPECT_EQ(texture.Load("cut"), -1) << "a failed decode is a failure";
  EXPECT_FALSE(texture.HasPicture());
  EXPECT_EQ(texture.Load("unknown"), -1);
  // Dropping the opened file leaves the pack configured but unreadable, so even a known entry
  // fails.
  packs.img.file.reset();
  EXPECT_EQ(texture.Load("good"), -1) << "configured pack that did not open";
  // Every load since the first "good" failed, so that name is kept.
  EXPECT_EQ(texture.GetName(), utility::String("good"));
}

}  // namespace
}  // namespace graphics
