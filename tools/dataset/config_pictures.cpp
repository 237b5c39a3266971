#include "tools/dataset/config_pictures.h"

#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "tools/dataset/placeholder_canvas.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

namespace dataset {
namespace {

using Canvas = PlaceholderCanvas;

// A tick mark in a 24 x 24 cell at (x, y).
void Tick(Canvas& c, int x, int y, uint32_t argb) {
  for (int i = 0; i <= 5; ++i) c.Fill(x + 4 + i, y + 11 + i, 3, 3, argb);
  for (int i = 0; i <= 10; ++i) c.Fill(x + 9 + i, y + 16 - i - i / 3, 3, 3, argb);
}

// A settings row with its title at the left and, for a radio pair, the two choices'
// captions right of where their ticks go (offset 174 and 384, tick at +15).
void Row(Canvas& c, int y, int h, std::string_view title, std::string_view left = {}, std::string_view right = {}) {
  c.Box(0, y, 586, h, 0xC0182838u, 0xFF8090B0u);
  c.Text(12, y + 9, title);
  if (!left.empty()) {
    c.Box(174 + 15, y + 8, 24, 24, 0xFF101820u, 0xFFA0B0C0u);
    c.Text(174 + 46, y + 9, left);
  }
  if (!right.empty()) {
    c.Box(384 + 15, y + 8, 24, 24, 0xFF101820u, 0xFFA0B0C0u);
    c.Text(384 + 46, y + 9, right);
  }
}

// A volume row: the empty gauge at offset (218, 11) that the fill covers.
void VolumeRow(Canvas& c, int y, std::string_view title) {
  Row(c, y, 40, title);
  c.Box(218, y + 11, 300, 19, 0xFF202020u, 0xFF606060u);
}

}  // namespace

std::string MakeConfigSheet() {
  Canvas c(600, 400);
  Row(c, 0, 40, "画面モード", "フルスクリーン", "ウィンドウ");
  Row(c, 40, 105, "操作方法", "キーボード", "ゲームパッド");
  VolumeRow(c, 145, "効果音");
  VolumeRow(c, 185, "BGM");
  Row(c, 225, 40, "");
  c.Box(58, 233, 24, 24, 0xFF101820u, 0xFFA0B0C0u);  // the next-config box; its tick comes from the check look
  c.Text(92, 234, "次回も設定画面を表示");

  // The start button: frame, glow, caption.
  c.Box(0, 265, 183, 40, 0x00000000u, 0xFFE0E0F0u);
  c.Box(183, 267, 179, 36, 0x80A0C8FFu, 0xC0D0E8FFu);
  c.Fill(362, 267, 104, 36, 0x00000000u);
  c.Text(370, 274, "スタート", 22);

  // The pad buttons' icons: S, A, X, Z.
  const struct {
    int x;
    uint32_t color;
    const char* letter;
  } icons[] = {{480, 0xFF40A040u, "S"}, {506, 0xFFD04040u, "A"}, {532, 0xFF4060D0u, "X"}, {558, 0xFFD0B030u, "Z"}};
  for (const auto& icon : icons) {
    c.Box(icon.x, 268, 26, 26, icon.color, 0xFFFFFFFFu);
    c.Text(icon.x + 7, 270, icon.letter, 20);
  }

  c.Box(0, 305, 200, 31, 0x806090E0u, 0xC090B0F0u);  // the highlight bar
  c.Box(200, 306, 65, 28, 0xFF303848u, 0xFF8090B0u);
  c.Text(206, 310, "ボタン", 20);
  for (int d = 0; d <= 8; ++d) {
    c.Box(266 + 20 * d, 306, 20, 28, 0xFF202838u, 0xFF8090B0u);
    c.Text(266 + 20 * d + 4, 310, std::string(1, static_cast<char>('0' + d)), 20);
  }
  c.Box(481, 304, 24, 24, 0xFF30C060u, 0xFFFFFFFFu);  // the tick
  Tick(c, 481, 304, 0xFFFFFFFFu);
  c.Box(512, 302, 65, 28, 0xFF603030u, 0xFFE0A0A0u);
  c.Text(515, 307, "キャンセル", 14);
  c.Box(512, 332, 65, 28, 0xFF306030u, 0xFFA0E0A0u);
  c.Text(530, 336, "決定", 20);
  for (int x = 0; x < 300; ++x) {  // the gauge, dark to light
    const uint32_t level = static_cast<uint32_t>(96 + x * 159 / 299);
    c.Fill(x, 336, 1, 19, 0xFF000000u | level << 16 | (level * 3 / 4) << 8 | 64u);
  }
  c.Fill(0, 361, 484, 27, 0xC0203040u);
  c.Text(8, 364, "押したパッドのボタンが選んだ行のキーになります", 20);
  return c.Png();
}

bool WriteConfigPictures(const std::filesystem::path& folder) {
  try {
    fixture::WriteFileTo(folder, "img/宵霞夢譚_環境設定.png", MakeConfigSheet());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
