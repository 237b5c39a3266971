#include "tools/dataset/camp_pictures.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "game/camp/book_scene.h"
#include "tools/dataset/map_pictures.h"
#include "tools/dataset/placeholder_canvas.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

namespace dataset {
namespace {


using Canvas = PlaceholderCanvas;

}  // namespace

std::string MakeCampBackground() {
  Canvas c(640, 480);
  for (int y = 0; y < 480; ++y) {
    const auto level = static_cast<uint32_t>(60 + y * 100 / 480);
    c.Fill(0, y, 640, 1, 0xFF000000u | level << 16 | (level * 2 / 3) << 8 | (level / 3));
  }
  c.Text(220, 200, "野営地 cg101", 28);
  return c.Png();
}

std::string MakePortraitSheet() {
  Canvas c(1024, 640);
  for (int id = 1; id <= 40; ++id) {
    const int x = (id - 1) % 8 * 128;
    const int y = (id - 1) / 8 * 128;
    c.Box(x, y, 105, 105, 0xFF000000u | static_cast<uint32_t>(40 + id * 5) << 16 | 0x3060u, 0xFFE0E0E0u);
    char text[16];
    std::snprintf(text, sizeof text, "%d", id);
    c.Text(x + 30, y + 35, text, 32);
  }
  return c.Png();
}

std::string MakeCampCaptionSheet() {
  // The map cuts its pieces from the right of this sheet.
  Canvas c(784, 400);
  // The guide, and the confirming strip under it (the map's too). That strip
  // stands under the rest question and the map's start question, and as well
  // under the refusal to rest and the map's notice of an incomplete party,
  // which only cancel closes: it names the keys, not a yes or no.
  c.Guide(0, 0, "↑↓:選択　X:決定　Z:地図へ");
  c.Guide(0, 368, "X:決定　Z:戻る");
  static const char* const kCaptions[] = {"編成", "灯屋", "休息", "記録", "読込", "異聞録"};
  for (int i = 0; i < 6; ++i) {
    c.Box(0, 32 + 46 * i, 128, 44, 0xE0302010u, 0xFFE0C080u);
    c.Text(20, 32 + 46 * i + 12, kCaptions[i], 20);
  }
  c.Box(144, 32, 488, 72, 0xE0182040u, 0xFFB0C0E0u);
  c.Text(160, 56, "休息しますか？（12時間）", 20);
  c.Box(144, 112, 488, 72, 0xE0401818u, 0xFFE0B0B0u);
  c.Text(160, 136, "これ以上は休めません", 20);
  c.Box(638, 0, 105, 105, 0xFF202020u, 0xFF808080u);
  DrawMapPieces(c);
  return c.Png();
}

std::string MakeBookSheet() {
  Canvas c(640, 480);
  // The tab cursor: a cyan double frame, unlike the tabs' gold ones.
  c.Box(75, 2, 128, 44, 0x00000000u, 0xFF40E0FFu);
  c.Box(76, 3, 126, 42, 0x3040E0FFu, 0xFF40E0FFu);
  c.Box(3, 381, 200, 35, 0x40FFE060u, 0xFFFFE060u);
  c.Guide(3, 454, "←→:分類　↑↓:項目　X:頁送り　Z:戻る");
  static const char* const kTabs[] = {"基本", "戦闘", "世界"};
  for (int tab = 0; tab < camp::kBookTabCount; ++tab) {
    c.Box(205 + 130 * tab, 2, 128, 44, 0xE0302010u, 0xFFE0C080u);
    c.Text(205 + 130 * tab + 30, 12, kTabs[tab], 20);
    const int x = 3 + 200 * tab;
    for (int topic = 0; topic <= camp::BookLastTopic(tab); ++topic) {
      char text[32];
      std::snprintf(text, sizeof text, "項目 %d-%d", tab + 1, topic + 1);
      c.Box(x, 48 + 37 * topic, 200, 35, 0xE0182040u, 0xFFB0C0E0u);
      c.Text(x + 12, 48 + 37 * topic + 8, text, 18);
    }
  }
  return c.Png();
}

std::string MakeBookPage(int tab, int topic, int page) {
  Canvas c(432, 404, 0xFFF0E8D0u);
  c.Box(0, 0, 432, 404, 0xFFF0E8D0u, 0xFF806040u);
  c.Text(40, 180, camp::BookPageName(tab, topic, page).View(), 28, 0xFF403020u);
  return c.Png();
}

bool WriteCampPictures(const std::filesystem::path& folder) {
  try {
    fixture::WriteFileTo(folder, "img/cg101.png", MakeCampBackground());
    fixture::WriteFileTo(folder, "img/data900.png", MakePortraitSheet());
    fixture::WriteFileTo(folder, "img/data030.png", MakeCampCaptionSheet());
    fixture::WriteFileTo(folder, "img/help_data.png", MakeBookSheet());
    for (int tab = 0; tab < camp::kBookTabCount; ++tab) {
      for (int topic = 0; topic <= camp::BookLastTopic(tab); ++topic) {
        for (int page = 0; page <= camp::BookLastPage(tab, topic); ++page) {
          fixture::WriteFileTo(folder, "img/" + camp::BookPageName(tab, topic, page).Bytes(), MakeBookPage(tab, topic, page));
        }
      }
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
