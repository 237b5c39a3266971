#include "tools/dataset/party_pictures.h"

#include <cstdio>
#include <exception>

#include "game/data/game_data.h"
#include "game/party/party_layout.h"
#include "tools/dataset/map_pictures.h"
#include "tools/dataset/placeholder_canvas.h"
#include "tools/fixture/fixture_writer.h"

namespace dataset {
namespace {

constexpr int kCharacters = data::GameData::kCharacters;
constexpr int kLastPortrait = 45;  // the page portraits follow the characters
constexpr uint32_t kFrame = 0xFFFFE060u;
constexpr uint32_t kPanel = 0xE0203050u;
constexpr uint32_t kBorder = 0xFFB0C0E0u;

std::string Number(const char* format, int n) {
  char text[48];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

}  // namespace

std::string MakePartySheet() {
  PlaceholderCanvas c(1080, 640);
  // Cursor frames and the cell background.
  c.Box(400, 80, 105, 105, 0x00000000u, kFrame);
  c.Box(512, 192, 105, 105, 0x00000000u, 0xFF60E0FFu);
  c.Box(400, 192, 105, 105, 0xFF283048u, kBorder);
  // The exchange banner.
  c.Box(720, 160, 200, 65, kPanel, kFrame);
  c.Text(730, 180, "入れ替えますか？ X/Z", 16);
  // The five help lines (the confirming strip under them is the route select's).
  const char* const kHelp[] = {"パーティ: S 入替 / A 紹介 / X 装備 / Z 戻る", "控え: S 入替 / A 紹介 / Z 戻る",
                               "紹介: A/X 次のページ / Z 閉じる", "入替: 相手を選んで S/X / Z やめる", "(予備)"};
  for (int n = 0; n < 5; ++n) c.Guide(390, 381 + 26 * n, kHelp[n]);
  // Digit rows of skill, magic and spirit.
  for (int row : {513, 545, 576}) {
    for (int d = 0; d < 10; ++d) c.Text(398 + 16 * d, row + 2, Number("%d", d), 18);
  }
  // Condition labels.
  c.Box(559, 511, 84, 19, kPanel, kBorder);
  c.Text(563, 512, "STANDBY", 16);
  const int sleepX[] = {847, 751, 655, 559};
  for (int i = 0; i < 4; ++i) {
    c.Box(sleepX[i], 544, 88, 32, 0xE0402030u, kBorder);
    c.Text(sleepX[i] + 4, 552, Number("SLEEP%dH", 4 * (i + 1)), 14);
  }
  // Status icons, lit and dim.
  for (int k = 0; k < 4; ++k) {
    c.Box(560 + 16 * k, 592, 16, 16, 0xFFE0A020u, kFrame);
    c.Box(560 + 16 * k, 608, 16, 16, 0xFF404040u, 0xFF808080u);
  }
  // Condition markers.
  c.Fill(1040, 208, 3, 181, kFrame);
  c.Box(1043, 3, 32, 200, 0xC0304060u, kBorder);
  // The route select shares the sheet.
  DrawRoutePieces(c);
  return c.Png();
}

std::string MakeNamePlates() {
  PlaceholderCanvas c(960, 48 * ((kCharacters + 3) / 4));
  for (int id = 1; id <= kCharacters; ++id) {
    const int x = (id - 1) % 4 * 240;
    const int y = (id - 1) / 4 * 48;
    c.Box(x, y, 230, 35, kPanel, kBorder);
    c.Text(x + 10, y + 8, Number("キャラクタ %d", id), 18);
  }
  return c.Png();
}

std::string MakeMemberPanel(int character) {
  PlaceholderCanvas c(401, 344);
  c.Box(0, 0, 401, 344, kPanel, kBorder);
  c.Text(60, 100, Number("パネル pm2_%02d", character), 20);
  c.Text(160, 150, "技量  魔力  霊感", 16);
  // The battle cuts the unique (x 0) and last (x 201) spell cut-outs from row 234.
  c.Box(0, 234, 200, 110, 0xFF305080u, kBorder);
  c.Text(8, 270, Number("固有 %02d", character), 24);
  c.Box(201, 234, 200, 110, 0xFF803050u, kBorder);
  c.Text(209, 270, Number("ラスト %02d", character), 24);
  return c.Png();
}

std::string MakeProfilePages(int character) {
  PlaceholderCanvas c(1649, 344);
  // Every page cell the layout cuts; a character reads up to its own last page.
  for (int page = 0; page < 4; ++page) {
    c.Box(416 * page, 0, 401, 344, 0xE0302040u, kBorder);
    c.Text(416 * page + 60, 150, Number("紹介 %d", character) + Number(" / ページ %d", page), 20);
  }
  return c.Png();
}

std::string MakePortrait(int number) {
  PlaceholderCanvas c(320, 360);
  c.Box(60, 20, 240, 330, 0x80506080u, kBorder);
  c.Text(100, 170, Number("立ち絵 %02d", number), 22);
  return c.Png();
}

bool WritePartyPictures(const std::filesystem::path& folder) {
  try {
    fixture::WriteFileTo(folder, std::string("img/") + party::kPartySheetName, MakePartySheet());
    fixture::WriteFileTo(folder, std::string("img/") + party::kPlateSheetName, MakeNamePlates());
    for (int id = 1; id <= kCharacters; ++id) {
      fixture::WriteFileTo(folder, Number("img/pm2_%02d.png", id), MakeMemberPanel(id));
      fixture::WriteFileTo(folder, Number("img/pm_%02d.png", id), MakeProfilePages(id));
    }
    for (int n = 1; n <= kLastPortrait; ++n) fixture::WriteFileTo(folder, Number("img/chr_%02d_01.png", n), MakePortrait(n));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
