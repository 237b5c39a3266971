#include "tools/dataset/map_pictures.h"

#include <exception>
#include <string>
#include <string_view>

#include "engine/util/sjis.h"
#include "game/data/builtin_tables.h"
#include "tools/fixture/fixture_writer.h"

namespace dataset {
namespace {

// A captioned piece with a border.
void Piece(PlaceholderCanvas& c, int x, int y, int w, int h, std::string_view caption, uint32_t fill = 0xE0303858u,
           int cell = 14) {
  c.Box(x, y, w, h, fill, 0xFFB0C0E0u);
  c.Text(x + 4, y + (h - cell) / 2, caption, cell);
}

// The routes' comment cells, one 72-pixel row each from y 80.
constexpr const char* kRouteNames[] = {"紗央", "琉那", "柚葉", "澪音", "環樹", "ラスト", "EX"};

std::string MapBackground(const char* caption, uint32_t tint) {
  PlaceholderCanvas c(640, 480, tint);
  c.Fill(0, 0, 640, 40, 0xFF203020u);
  Piece(c, 200, 8, 240, 26, caption, 0xFF203020u, 18);
  return c.Png();
}

// The first layer of a location's scrolling battle background: its sky,
// lettered with the picture's name.
std::string LocationSky(int location, bool late, const std::string& name) {
  const auto tint = static_cast<uint32_t>(0x30 + location * 9);
  PlaceholderCanvas c(640, 480, late ? 0xFF000000u | (tint / 2) << 16 | 0x2040u : 0xFF000000u | tint << 8 | 0x60u);
  c.Text(340, 12, name, 18);
  return c.Png();
}

// A nearer layer: a band of shapes, lower and larger the nearer the layer,
// the same for every location (so each is made once).
const std::string& LocationBand(int layer, bool late) {
  static std::string bands[2][8];
  std::string& png = bands[late ? 1 : 0][layer];
  if (png.empty()) {
    PlaceholderCanvas c(640, 480);
    const int y = 160 + 40 * layer;
    const int size = 20 + 12 * layer;
    const uint32_t fill = 0xFF000000u | static_cast<uint32_t>(0x40 + 0x18 * layer) << 16 | (late ? 0x3060u : 0x6030u);
    for (int x = layer * 17 % 80; x < 640; x += 2 * size) c.Box(x, y, size, size, fill, 0xFF202020u);
    png = c.Png();
  }
  return png;
}

}  // namespace

void DrawRoutePieces(PlaceholderCanvas& sheet) {
  Piece(sheet, 512, 80, 200, 65, "クリア済み");
  Piece(sheet, 720, 80, 200, 65, "開始しますか");
  sheet.Guide(390, 303, "←→:選択　X:決定　Z:戻る");
  sheet.Guide(390, 329, kConfirmGuide);  // shown once the choosing text fades out
  sheet.Guide(390, 355, "X:開始　Z:戻る");
  for (int r = 0; r < 7; ++r) Piece(sheet, 0, 80 * (r + 1), 386, 72, std::string(kRouteNames[r]) + " の紹介文");
}

void DrawMapPieces(PlaceholderCanvas& sheet) {
  sheet.Guide(144, 192, "←→:場所を選ぶ　X:選ぶ　Z:戻る");
  Piece(sheet, 144, 224, 200, 65, "出発しますか");
  Piece(sheet, 352, 224, 200, 65, "編成が足りません");
  Piece(sheet, 144, 304, 32, 32, "▶", 0xFFC04040u);
  const char* spots[] = {"本編", "Easy", "Normal", "Hard", "Lunatic", "外伝"};
  for (int i = 0; i < 6; ++i) Piece(sheet, 192 + 96 * i, 304, 80, 64, spots[i], 0xFF405080u);
}

bool WriteMapPictures(const std::filesystem::path& folder) {
  try {
    fixture::WriteFileTo(folder, "img/cg102.png", MapBackground("地図 cg102", 0xFF503020u));
    fixture::WriteFileTo(folder, "img/cg103.png", MapBackground("地図 cg103", 0xFF202050u));
    // The free battles' scrolling backgrounds, before and after the 48th hour.
    for (const bool late : {false, true}) {
      const data::LocationRows& rows = late ? data::LateLocationTable : data::LocationTable;
      for (int location = 0; location < data::kLocationCount; ++location) {
        for (int layer = 0; layer < 8; ++layer) {
          const std::string name = utility::ToUtf8(rows[location][2 + layer]);
          if (name.empty()) continue;
          fixture::WriteFileTo(folder, "img/" + name, layer == 0 ? LocationSky(location, late, name) : LocationBand(layer, late));
        }
      }
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
