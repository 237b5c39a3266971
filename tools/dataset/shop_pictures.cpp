/*
 * Draws the shop's three placeholder pictures and writes them under img/. Plate gives every
 * captioned piece the same warm box and caption inset. MakeShopSheet places each piece at fixed
 * coordinates on one 640 x 480 sheet.
 */
#include "tools/dataset/shop_pictures.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "tools/dataset/placeholder_canvas.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

namespace dataset {
namespace {


using Canvas = PlaceholderCanvas;

void Plate(Canvas& c, int x, int y, int w, int h, std::string_view caption, int cell = 16) {
  c.Box(x, y, w, h, 0xE0302018u, 0xFFE0C090u);
  c.Text(x + 8, y + 6, caption, cell);
}

const char* const kGoods[] = {"品物 技量", "品物 魔力", "品物 防御", "品物 霊感"};

}  // namespace

std::string MakeShopBackground() {
  Canvas c(640, 480);
  for (int y = 0; y < 480; ++y) {
    // The background brightens from top to bottom: level 60 at y 0, 110 at y 240 (green 73, blue
    // 36) and 159 at y 479.
    const auto level = static_cast<uint32_t>(60 + y * 100 / 480);
    c.Fill(0, y, 640, 1, 0xFF000000u | level << 16 | (level * 2 / 3) << 8 | level / 3);
  }
  c.Text(420, 420, "灯屋 cg105", 24);
  return c.Png();
}

std::string MakeShopSheet() {
  Canvas c(640, 480);
  for (int i = 0; i < 4; ++i) {
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s　300", kGoods[i]);
    // The goods rows sit 37 apart, at y 1, 38, 75 and 112, each 35 high with a two-pixel gap
    // between them.
    Plate(c, 2, 1 + 37 * i, 200, 35, caption);
  }
  Plate(c, 204, 75, 200, 35, "所持金");
  // Money is a multiple of 10: the plate carries the units' "0" after the four digit places.
  c.Text(355, 85, "0", 14, 0xFFFFF0A0u);
  // Descriptions: goods 0 to the right of the rows, 1-3 below the money digits.
  const int descX[] = {204, 2, 2, 2};
  // Plates 1-3 stack without gaps (147+72 = 219, 219+72 = 291), and the cursor below them starts
  // at 291+72 = 363.
  const int descY[] = {1, 147, 219, 291};
  for (int i = 0; i < 4; ++i) {
    char text[96];
    std::snprintf(text, sizeof text, "%s：次の戦闘で +20", kGoods[i]);
    Plate(c, descX[i], descY[i], 385, 72, text, 18);
  }
  // The money digits 0-9, 16 apart.
  for (int d = 0; d <= 9; ++d) {
    const char text[2] = {static_cast<char>('0' + d), '\0'};
    c.Text(392 + 16 * d, 147, text, 14, 0xFFFFF0A0u);
  }
  // The item cursor: a frame with a light fill.
  c.Box(2, 363, 200, 35, 0x40FFE060u, 0xFFFFE060u);
  Plate(c, 420, 282, 200, 65, "もう持っています");
  Plate(c, 420, 347, 200, 65, "購入しますか？");
  // The 26-pixel guide at y 454 ends exactly at the sheet's bottom edge, 480.
  c.Guide(3, 454, "←→:仲間　↑↓:品物　X:購入　Z:戻る");
  return c.Png();
}

std::string MakeShopKeeper() {
  Canvas c(320, 360);
  c.Fill(90, 40, 140, 320, 0xFF806048u);
  c.Fill(120, 0, 80, 80, 0xFFE0C0A0u);
  c.Text(100, 180, "店主", 32);
  return c.Png();
}

bool WriteShopPictures(const std::filesystem::path& folder) {
  try {
    fixture::WriteFileTo(folder, "img/cg105.png", MakeShopBackground());
    fixture::WriteFileTo(folder, "img/data145.png", MakeShopSheet());
    fixture::WriteFileTo(folder, "img/chr_49_01.png", MakeShopKeeper());
  } catch (const std::exception&) {
    // Files written before the failing one stay on disk.
    return false;
  }
  return true;
}

}  // namespace dataset
