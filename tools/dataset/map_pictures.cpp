#include "tools/dataset/map_pictures.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dataset/party_pictures.h"
#include "tools/dataset/placeholder_text.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

namespace dataset {
namespace {

constexpr uint32_t kInk = 0xFFFFFFFFu;

class Canvas {
public:
  Canvas(int width, int height, uint32_t argb = 0) : width_(width), height_(height), pixels_(size_t(width) * height, argb) {}
  void Fill(int x, int y, int w, int h, uint32_t argb) {
    for (int py = std::max(y, 0); py < y + h && py < height_; ++py) {
      for (int px = std::max(x, 0); px < x + w && px < width_; ++px) pixels_[size_t(py) * width_ + px] = argb;
    }
  }
  // A captioned piece with a border.
  void Piece(int x, int y, int w, int h, std::string_view caption, uint32_t fill = 0xE0303858u, int cell = 14) {
    Fill(x, y, w, h, 0xFFB0C0E0u);
    Fill(x + 1, y + 1, w - 2, h - 2, fill);
    DrawPlaceholderText(pixels_, width_, height_, x + 4, y + (h - cell) / 2, caption, kInk, cell);
  }
  std::string Png() const { return fixture::EncodePngRgba(width_, height_, pixels_); }

private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

struct Route {
  const char* name;
  const char* portrait;
  int nameX, nameY, iconX, iconY;
};
constexpr Route kRoutes[] = {
    {"紗央", "chr_01_01.png", 0, 0, 0, 0},       {"琉那", "chr_02_01.png", 240, 0, 128, 0},
    {"柚葉", "chr_03_01.png", 480, 0, 256, 0},   {"澪音", "chr_08_01.png", 720, 48, 896, 0},
    {"環樹", "chr_13_01.png", 0, 144, 512, 128}, {"ラスト", "chr_28_01.png", 720, 288, 384, 384},
    {"EX", "chr_10_01.png", 240, 96, 128, 128},
};

std::string NamePlates() {
  Canvas c(960, 330);
  for (const Route& r : kRoutes) c.Piece(r.nameX, r.nameY, 230, 35, r.name, 0xFF403020u, 18);
  return c.Png();
}

std::string FaceIcons() {
  Canvas c(1008, 496);
  for (const Route& r : kRoutes) c.Piece(r.iconX, r.iconY, 105, 105, r.name, 0xFF506070u, 18);
  return c.Png();
}

std::string Portrait(const Route& r) {
  Canvas c(320, 360);
  c.Piece(0, 0, 320, 360, std::string("立ち絵 ") + r.name, 0xC0605040u, 24);
  return c.Png();
}

std::string MapBackground(const char* caption, uint32_t tint) {
  Canvas c(640, 480, tint);
  c.Fill(0, 0, 640, 40, 0xFF203020u);
  c.Piece(200, 8, 240, 26, caption, 0xFF203020u, 18);
  return c.Png();
}

std::string PartsSheet() {
  Canvas c(784, 400);
  c.Piece(144, 192, 634, 26, "左右:場所を選ぶ 決定:選ぶ 取消:戻る");
  c.Piece(0, 368, 634, 26, "決定:出発 取消:やめる");
  c.Piece(144, 224, 200, 65, "出発しますか");
  c.Piece(352, 224, 200, 65, "編成が足りません");
  c.Piece(144, 304, 32, 32, "▶", 0xFFC04040u);
  const char* spots[] = {"本編", "Easy", "Normal", "Hard", "Lunatic", "外伝"};
  for (int i = 0; i < 6; ++i) c.Piece(192 + 96 * i, 304, 80, 64, spots[i], 0xFF405080u);
  return c.Png();
}

}  // namespace

bool WriteMapPictures(const std::filesystem::path& folder) {
  try {
    fixture::WriteFileTo(folder, "img/data020.png", MakePartySheet());  // shared with the party screen
    fixture::WriteFileTo(folder, "img/data910.png", NamePlates());
    fixture::WriteFileTo(folder, "img/data900.png", FaceIcons());
    for (const Route& r : kRoutes) fixture::WriteFileTo(folder, std::string("img/") + r.portrait, Portrait(r));
    fixture::WriteFileTo(folder, "img/cg101.png", MapBackground("地図 cg101", 0xFF305030u));
    fixture::WriteFileTo(folder, "img/cg102.png", MapBackground("地図 cg102", 0xFF503020u));
    fixture::WriteFileTo(folder, "img/cg103.png", MapBackground("地図 cg103", 0xFF202050u));
    fixture::WriteFileTo(folder, "img/data030.png", PartsSheet());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
