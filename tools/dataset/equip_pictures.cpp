#include "tools/dataset/equip_pictures.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dataset/placeholder_text.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

namespace dataset {
namespace {

constexpr uint32_t kInk = 0xFFFFFFFFu;

struct Sheet {
  Sheet(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
  void Fill(int x, int y, int w, int h, uint32_t argb) {
    for (int py = y; py < y + h && py < height; ++py) {
      for (int px = x; px < x + w && px < width; ++px) pixels[size_t(py) * width + px] = argb;
    }
  }
  void Box(int x, int y, int w, int h, uint32_t fill, uint32_t border = 0xFFA0B0C0u) {
    Fill(x, y, w, h, border);
    Fill(x + 1, y + 1, w - 2, h - 2, fill);
  }
  void Text(int x, int y, std::string_view utf8, int cell = 16) {
    DrawPlaceholderText(pixels, width, height, x, y, utf8, kInk, cell);
  }
  std::string Png() const { return fixture::EncodePngRgba(width, height, pixels); }
  int width, height;
  std::vector<uint32_t> pixels;
};

}  // namespace

// The parts sheet at the places the screen's layout reads.
std::string MakeEquipPartsSheet() {
  Sheet s(640, 440);
  s.Box(208, 0, 200, 110, 0xE0182838u);   // member panel frame (the battle's status panel too)
  // The five battle values' names by their digits: 0, 2 and 4 above, 1 and 3 below.
  static constexpr const char* kValueNames[5] = {"技量", "魔力", "霊感", "攻撃", "防御"};
  static constexpr int kValueX[5] = {22, 55, 87, 119, 150};
  for (int v = 0; v < 5; ++v) s.Text(208 + kValueX[v], v % 2 == 0 ? 74 : 97, kValueNames[v], 12);
  s.Box(416, 0, 218, 110, 0xE0182838u);   // slot list frame
  s.Box(416, 208, 192, 35, 0x00000000u, 0xFFFFE040u);  // slot cursor
  s.Box(208, 208, 200, 35, 0x00000000u, 0xFFFFE040u);  // grid cursor
  s.Box(208, 256, 56, 26, 0x00000000u, 0xFFFFE040u);   // filter cursor
  s.Box(0, 208, 200, 35, 0xFF303030u);    // blank card
  s.Text(8, 216, "?");
  for (int level = 0; level < 6; ++level) s.Box(270 + 16 * level, 252, 16, 16, 0xFF40C060u);  // level bar
  s.Box(177, 257, 26, 10, 0xFFE04040u);   // NEW
  for (int d = 0; d < 10; ++d) s.Text(16 * d, 256, std::to_string(d), 16);  // small digits, 9 x 16 cells
  // The guides of the slot list, the card grid, placing a card and the filter panel.
  static constexpr const char* kGuides[4] = {
      "←→:仲間　↑↓:スロット　X:外す　S:全て外す　A:分類　Z:戻る",
      "↑↓←→:カード　X:選ぶ　A/S:頁送り　Z:戻る",
      "↑↓:スロット　←→:仲間　X:装備する　Z:やめる",
      "↑↓←→:分類　X:表示切替　A/S:頁送り　Z:戻る",
  };
  const int guideY[4] = {112, 144, 176, 288};
  for (int i = 0; i < 4; ++i) {
    s.Box(0, guideY[i], 634, 26, 0xFF203048u);
    s.Text(8, guideY[i] + 5, kGuides[i]);
  }
  for (int category = 0; category < 12; ++category) {
    const int x = 57 * (category / 4), y = 320 + 28 * (category % 4);
    s.Box(x, y, 56, 26, 0xFF304060u);
    s.Text(x + 4, y + 5, std::to_string(category));
  }
  return s.Png();
}

// Portraits (64 cells, 16 a row) and the small holder faces below (48 apart, 21 a row).
std::string MakeFaceSheet() {
  Sheet s(1024, 288);
  for (int id = 1; id <= 34; ++id) {
    const int x = (id - 1) % 16 * 64, y = (id - 1) / 16 * 64;
    s.Box(x, y, 52, 52, 0xFF405080u);
    s.Text(x + 4, y + 4, std::to_string(id));
    const int fx = (id - 1) % 21 * 48, fy = 192 + (id - 1) / 21 * 48;
    s.Box(fx, fy, 35, 35, 0xFF804050u);
    s.Text(fx + 2, fy + 2, std::to_string(id), 12);
  }
  return s.Png();
}

namespace {

// One page of cards, 2 × 9 cells 202 × 37 apart, lettered with their table index.
std::string CardSheet(int page, bool second) {
  Sheet s(404, 333);
  static constexpr int kGridIndex[18] = {0, 1, 2, 6, 7, 8, 12, 13, 14, 3, 4, 5, 9, 10, 11, 15, 16, 17};
  for (int cell = 0; cell < 18; ++cell) {
    const int x = cell / 9 * 202, y = cell % 9 * 37;
    if (second) {
      s.Box(x, y, 200, 35, 0xFF182030u);
      s.Text(x + 136, y + 17, "◆", 12);  // beside the level bar, where the first sheet leaves it bare
    } else {
      s.Fill(x + 2, y + 2, 150, 14, 0xFF283850u);
      s.Text(x + 4, y + 2, "card " + std::to_string(page * 18 + kGridIndex[cell]), 12);
    }
  }
  return s.Png();
}

}  // namespace

// The detail sheet of six cards: 2 × 3 cells 208 × 288 apart, upper part and lower part.
std::string MakeCardDetailSheet(int sheet, int page) {
  Sheet s(416, 864);
  for (int i = 0; i < 6; ++i) {
    const int x = i / 3 * 208, y = i % 3 * 288;
    const int card = page * 18 + sheet * 6 + i;
    s.Box(x, y, 200, 110, 0xFF284058u);
    s.Text(x + 8, y + 8, "card " + std::to_string(card));
    s.Box(x, y + 112, 200, 166, 0xFF203040u);
    s.Text(x + 8, y + 120, "more");
  }
  return s.Png();
}

namespace {

std::string Name(const char* format, int a, int b = 0) {
  char name[32];
  std::snprintf(name, sizeof name, format, a, b);
  return name;
}

}  // namespace

bool WriteEquipPictures(const std::filesystem::path& folder) {
  try {
    fixture::WriteFileTo(folder, "img/data040.png", MakeEquipPartsSheet());
    fixture::WriteFileTo(folder, "img/data920.png", MakeFaceSheet());
    for (int page = 0; page < 6; ++page) {
      fixture::WriteFileTo(folder, "img/" + Name("data890_%02d.png", page + 1), CardSheet(page, false));
      fixture::WriteFileTo(folder, "img/" + Name("data890_%02dc.png", page + 1), CardSheet(page, true));
      for (int sheet = 0; sheet < 3; ++sheet) {
        fixture::WriteFileTo(folder, "img/" + Name("data880_0%d_0%d.png", sheet + 1, page + 1), MakeCardDetailSheet(sheet, page));
      }
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
