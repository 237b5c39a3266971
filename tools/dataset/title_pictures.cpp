#include "tools/dataset/title_pictures.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "game/frontend/progress_looks.h"
#include "tools/dataset/placeholder_canvas.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

namespace dataset {
namespace {


using Canvas = PlaceholderCanvas;

// A captioned plate of the slot screens.
void Plate(Canvas& c, int x, int y, int w, int h, std::string_view caption, int cell = 18) {
  c.Box(x, y, w, h, 0xE0202848u, 0xFFB0C0E0u);
  c.Text(x + 10, y + (h - cell) / 2, caption, cell);
}

}  // namespace

std::string MakeTitleBackground() {
  Canvas c(640, 480);
  for (int y = 0; y < 480; ++y) {
    const auto level = static_cast<uint32_t>(40 + y * 120 / 480);
    c.Fill(0, y, 640, 1, 0xFF000000u | (level / 3) << 16 | (level / 2) << 8 | level);
  }
  c.Text(180, 200, "タイトル画面 edcg018", 28);
  return c.Png();
}

std::string MakeBlackPicture() { return Canvas(640, 480, 0xFF000000u).Png(); }

std::string MakeTitleMenuSheet() {
  Canvas c(976, 480);
  // The slot entries, 46 apart from row 112, and the cursor frame.
  for (int i = 0; i < 8; ++i) {
    char caption[32];
    if (i == 0) {
      std::snprintf(caption, sizeof caption, "オートセーブ");
    } else if (i == 7) {
      std::snprintf(caption, sizeof caption, "ニューゲーム");
    } else {
      std::snprintf(caption, sizeof caption, "データ %d", i);
    }
    Plate(c, 0, 112 + 46 * i, 128, 44, caption, 16);
  }
  c.Box(848, 0, 128, 44, 0x00000000u, 0xFFFFE060u);
  c.Fill(851, 3, 122, 38, 0x40FFE060u);
  // The empty slot's plate, the confirming strip under the guide and the arrow.
  Plate(c, 0, 0, 488, 72, "データがありません", 20);
  c.Guide(0, 80, kConfirmGuide);
  c.Fill(640, 72, 32, 32, 0x00000000u);
  for (int i = 0; i < 12; ++i) c.Fill(650 + i / 2, 76 + i * 2, 12 - i, 2, 0xFFFFE060u);
  // The two guide texts.
  c.Guide(144, 112, "↑↓:スロット選択　X:決定");
  c.Guide(144, 304, "↑↓:スロット選択　X:決定　Z:戻る");
  // The confirmation plates.
  Plate(c, 144, 144, 200, 65, "ロードしますか？");
  Plate(c, 352, 144, 200, 65, "ニューゲーム？");
  Plate(c, 144, 336, 200, 65, "セーブしますか？");
  // The information plate: the fields' captions where the values do not go.
  // The digit rows start 25 pixels in (hours) and 187 (money), so the
  // captions before them stay short enough not to cover a tens digit.
  c.Box(144, 224, 488, 72, 0xE0182040u, 0xFFB0C0E0u);
  c.Text(144 + 2, 224 + 48, "時間", 11);
  c.Text(144 + 89, 224 + 46, "/", 16);
  c.Text(144 + 141, 224 + 47, "所持金", 14);
  c.Text(144 + 340, 224 + 46, "勝率", 16);
  // Digits, the percent sign and the rank words.
  for (int d = 0; d <= 9; ++d) {
    const platform::Rect cell = frontend::DigitCell(d);
    const char text[2] = {static_cast<char>('0' + d), '\0'};
    c.Text(cell.x + 2, cell.y, text, 16);
  }
  c.Text(719, 144, "%", 16);
  c.Text(560, 161, "Easy", 14, 0xFF80FF80u);
  c.Text(640, 161, "Normal", 13, 0xFF80C0FFu);
  c.Text(560, 177, "Haed", 13, 0xFFFFC060u);
  c.Text(640, 177, "Lunatic", 13, 0xFFFF6080u);
  return c.Png();
}

std::string MakeChapterTitleSheet() {
  Canvas c(768, 1000);
  for (int chapter = 0; chapter < frontend::kChapterCount; ++chapter) {
    for (int part = 0; part < frontend::kPartCount; ++part) {
      const platform::Rect strip = frontend::ChapterTitleStrip(chapter, part);
      char text[48];
      std::snprintf(text, sizeof text, "第%d章の%d", chapter + 1, part);  // fits the narrowest strip
      c.Fill(strip.x, strip.y, strip.width, strip.height, 0x60304060u);
      c.Text(strip.x + 2, strip.y, text, 15);
    }
  }
  c.Text(384 + 2, 529, "の巻", 15);
  return c.Png();
}

bool WriteTitlePictures(const std::filesystem::path& folder) {
  try {
    fixture::WriteFileTo(folder, "img/edcg018.png", MakeTitleBackground());
    fixture::WriteFileTo(folder, "img/black.png", MakeBlackPicture());
    fixture::WriteFileTo(folder, "img/data010.png", MakeTitleMenuSheet());
    fixture::WriteFileTo(folder, "img/data930.png", MakeChapterTitleSheet());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
