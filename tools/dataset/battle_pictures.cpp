#include "tools/dataset/battle_pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>

#include "tools/dataset/placeholder_text.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

namespace dataset {
namespace {

constexpr int kCharacters = 34;
constexpr int kCards = 102;
constexpr uint32_t kInk = 0xFFFFFFFFu;

std::string Num(const char* format, int a, int b = 0) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

// A picture under construction: fills, frames and lettering on ARGB pixels.
class Sheet {
public:
  Sheet(int width, int height, uint32_t background = 0)
      : w_(width), h_(height), pixels_(static_cast<size_t>(width) * height, background) {}

  Sheet& Fill(int x, int y, int w, int h, uint32_t argb) {
    for (int py = std::max(y, 0); py < std::min(y + h, h_); ++py) {
      for (int px = std::max(x, 0); px < std::min(x + w, w_); ++px) pixels_[static_cast<size_t>(py) * w_ + px] = argb;
    }
    return *this;
  }
  Sheet& Frame(int x, int y, int w, int h, uint32_t argb, int t = 2) {
    Fill(x, y, w, t, argb).Fill(x, y + h - t, w, t, argb);
    return Fill(x, y, t, h, argb).Fill(x + w - t, y, t, h, argb);
  }
  // A lettered cell: a fill, a light frame and its text.
  Sheet& Cell(int x, int y, int w, int h, uint32_t argb, const std::string& text, int size = 0) {
    Fill(x, y, w, h, argb).Frame(x, y, w, h, 0xFFF0F0F0u, 1);
    const int cell = size > 0 ? size : std::clamp(h - 4, 8, 24);
    DrawPlaceholderText(pixels_, w_, h_, x + 2, y + std::max((h - cell) / 2, 0), text, kInk, cell);
    return *this;
  }
  Sheet& Text(int x, int y, const std::string& text, int size, uint32_t argb = kInk) {
    DrawPlaceholderText(pixels_, w_, h_, x, y, text, argb, size);
    return *this;
  }
  std::string Png() const { return fixture::EncodePngRgba(w_, h_, pixels_); }

private:
  int w_, h_;
  std::vector<uint32_t> pixels_;
};

// A digit strip: cells `pitch` apart, each `w` x `h`, digits 0 … 9 (or `per` to a row).
void Digits(Sheet& s, int x, int y, int w, int h, int pitch, uint32_t argb, int per = 10) {
  for (int d = 0; d < 10; ++d) s.Cell(x + pitch * (d % per), y + pitch * (d / per), w, h, argb, std::to_string(d), h);
}

std::string Parts() {  // data050.png: bars, popups, numbers, plates' frame, bands, the operation bar
  Sheet s(1024, 512);
  s.Cell(0, 0, 640, 24, 0xC0A03020u, "ENEMY ATTACK", 20).Cell(0, 32, 640, 24, 0xC02050A0u, "PARTY ATTACK", 20);
  s.Cell(0, 64, 634, 26, 0xFF202020u, "X:決定  Z:取消  S:前後  ↑↓:行動  ←→:カード", 20);
  s.Fill(1, 92, 307, 14, 0xFFE04040u).Fill(309, 92, 62, 14, 0xFFE08040u);     // HP bars
  s.Fill(1, 108, 307, 14, 0xFFFFFFFFu).Fill(309, 108, 62, 14, 0xFFFFFFFFu);   // trails
  s.Fill(1, 123, 370, 16, 0x80000000u).Fill(308, 123, 1, 16, kInk);           // frames, end line
  s.Cell(0, 141, 200, 65, 0xE0304060u, "ターン開始？", 20);
  // The battle counter shows one 16-pixel cell per counted battle.
  for (int b = 0; b < 10; ++b) s.Cell(688 + 16 * b, 96, b < 9 ? 16 : 15, 16, 0xFFC07030u, Num("%d", b + 1), 12);
  s.Cell(645, 96, 38, 19, 0xFF404040u, "HP", 14);
  for (int t = 0; t < 10; ++t) s.Cell(688 + 16 * t, 112, 16, 16, 0xFF60A060u, "", 8);  // turns gauge
  Digits(s, 688, 128, 16, 22, 16, 0xFF305080u);
  Digits(s, 688, 160, 16, 22, 16, 0xFF803050u);
  s.Cell(863, 127, 12, 13, 0xFF305080u, "+", 12).Cell(911, 127, 12, 13, 0xFF803050u, "-", 12);
  s.Cell(208, 192, 105, 64, 0xD0202840u, "", 8);
  const char* stats[] = {"技量", "魔力", "霊感", "攻撃", "防御"};
  const char* states[] = {"疲労", "封印", "暴走", "恐怖", "幻覚", "災厄", "復活", "気合", "底力", "浄化"};
  for (int c = 0; c < 5; ++c) s.Cell(320 + 64 * c, 192, 64, 25, 0xFF306090u, stats[c], 20);
  for (int c = 0; c < 10; ++c) s.Cell(320 + 64 * c, 288, 64, 25, 0xFF903060u, states[c], 20);
  for (int t = 0; t < 10; ++t) {
    s.Cell(320 + 64 * t, 224, 64, 16, 0xFF406040u, Num("%dターン", t + 1), 14);
    s.Cell(320 + 64 * t, 256, 64, 16, 0xFF604040u, Num("%dターン", t + 1), 14);
  }
  for (int icon = 0; icon < 30; ++icon) s.Cell(640 + 16 * (icon % 10), 192 + 16 * (icon / 10), 12, 12, 0xFF806020u, "", 8);
  Digits(s, 864, 144, 12, 12, 16, 0xFF204020u, 6);
  s.Cell(928, 128, 33, 12, 0xFF204020u, "%", 10).Cell(928, 160, 12, 12, 0xFF204020u, "", 8);
  const int styles[][2] = {{336, 327}, {336, 391}, {336, 455}, {672, 327}};
  const uint32_t colours[] = {0xFFE06030u, 0xFF6030E0u, 0xFF30C060u, 0xFFE0E030u};
  for (int st = 0; st < 4; ++st) Digits(s, styles[st][0], styles[st][1], 32, 48, 32, colours[st]);
  s.Cell(0, 208, 192, 109, 0x00000000u, "", 8).Frame(0, 208, 192, 109, 0xFFC0C0C0u, 2);
  // The bar over a command plate that cannot be used.
  s.Fill(0, 416, 192, 35, 0xC0000000u).Text(120, 425, "使用不可", 16, 0xFFA0A0A0u);
  return s.Png();
}

std::string HurtPortraits() {  // data901.png: 128 px cells, eight to a row
  Sheet s(1024, 640);
  for (int c = 0; c < kCharacters; ++c) s.Cell((c % 8) * 128, (c / 8) * 128, 105, 105, 0xFFA02020u, Num("痛%02d", c + 1), 24);
  return s.Png();
}

std::string SpecialPlates() {  // data712.png: each character's unique and last plates
  Sheet s(768, 720);
  for (int c = 0; c < kCharacters; ++c) {
    const int x = (c % 4) * 192, y = (c / 4) * 80;
    s.Cell(x, y, 192, 35, 0xFF305070u, Num("固有スペル %02d", c + 1), 20);
    s.Cell(x, y + 37, 192, 35, 0xFF703050u, Num("ラストスペル %02d", c + 1), 20);
  }
  return s.Png();
}

// Cell c of a page: the order of the equipment list, two columns by nine rows.
void CellPlace(int cell, int& column, int& row) {
  column = (cell % 6) / 3;
  row = (cell / 6) * 3 + cell % 3;
}

std::string PlatePage(int page, bool variants) {  // data702_0N.png / data722_0N.png
  Sheet s(384, 315);
  for (int cell = 0; cell < 18 && page * 18 + cell < kCards; ++cell) {
    int column = 0, row = 0;
    CellPlace(cell, column, row);
    s.Cell(column * 192, row * 35, 192, 35, variants ? 0xFF704080u : 0xFF406080u,
           Num(variants ? "特別 %03d" : "カード %03d", page * 18 + cell), 20);
  }
  return s.Png();
}

std::string CutIn(int character) {  // bc_NN_01.png: the band behind a member's spell
  Sheet s(640, 196, 0x00000000u);
  s.Cell(0, 12, 640, 184, 0xC0203060u, Num("カットイン %02d", character), 48);
  return s.Png();
}

std::string Enemy() {  // enemy.png: the band the enemy spells of the tables show
  Sheet s(640, 196, 0x00000000u);
  s.Cell(0, 12, 640, 184, 0xC0602020u, "敵", 48);
  return s.Png();
}

std::string SpellNames() {  // spellname.png: the tables' spell names, 320 x 32, two to a row
  Sheet s(640, 512);
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 2; ++column) {
      s.Cell(320 * column, 32 * row, 320, 32, 0xC0402060u, Num("技名 %d-%d", column, row), 20);
    }
  }
  return s.Png();
}

std::string Banner(int sheet) {  // spell01_0N.png: spell names, 320 x 32, two to a row
  Sheet s(640, 288);
  for (int cell = 0; cell < 18 && sheet * 18 + cell < kCards; ++cell) {
    s.Cell((cell % 2) * 320, (cell / 2) * 32, 320, 32, 0xE0402060u, Num("スペル %03d", sheet * 18 + cell), 24);
  }
  return s.Png();
}

}  // namespace

std::vector<NamedPicture> MakeBattlePictures() {
  // The battle shares the interface sheet "data020.png" (party), the panel sheet "data040.png", the faces
  // "data920.png" and card art "data880_0P_0G.png" (equipment), the portraits "data900.png" (camp),
  // the member panels "pm2_NN.png" (party) and "black.png" (title): their writers draw what it cuts.
  std::vector<NamedPicture> p{{"data050.png", Parts()}, {"data901.png", HurtPortraits()}, {"data712.png", SpecialPlates()}};
  for (int page = 0; page < 6; ++page) {
    p.push_back({Num("data702_%02d.png", page + 1), PlatePage(page, false)});
    p.push_back({Num("data722_%02d.png", page + 1), PlatePage(page, true)});
    p.push_back({Num("spell01_%02d.png", page + 1), Banner(page)});
  }
  for (int c = 1; c <= kCharacters; ++c) {
    p.push_back({Num("bc_%02d_01.png", c), CutIn(c)});
  }
  p.push_back({"enemy.png", Enemy()});
  p.push_back({"spellname.png", SpellNames()});
  return p;
}

bool WriteBattlePictures(const std::filesystem::path& folder) {
  try {
    for (const NamedPicture& picture : MakeBattlePictures()) fixture::WriteFileTo(folder, "img/" + picture.name, picture.png);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
