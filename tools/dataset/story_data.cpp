/*
 * Builds the story's scenario sheets and its pictures. Each sheet is a CSV whose first row holds
 * the sheet's key and two zeros, followed by one 30-cell row per Line; a Line is a map from column
 * to text, which Row spreads over otherwise empty cells. MakeStorySheets walks every chapter and
 * part of ScenarioFileTable, giving each part a main sheet and each part but the last a side
 * story. The write functions put the sheets under text/ and the pictures under img/, turning any
 * exception into false.
 */
#include "tools/dataset/story_data.h"

#include <cstdint>
#include <exception>
#include <map>

#include "engine/util/sjis.h"
#include "game/data/builtin_tables.h"

#include "tools/dataset/placeholder_text.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

namespace dataset {
namespace {

// Every row has this many cells, so the column keys of a Line must stay below 30.
constexpr int kColumns = 30;
// Sheet columns.
constexpr int kTag = 1, kText = 7, kAnimation = 9, kLabel = 10, kChar1 = 11, kSound = 13, kVoice = 14, kMusic = 15,
              kBackground1 = 16;

using Line = std::map<int, std::string>;

std::vector<std::string> Row(const Line& line) {
  std::vector<std::string> row(kColumns);
  for (const auto& [column, text] : line) row[static_cast<size_t>(column)] = text;
  return row;
}

struct Picture {
  const char* name;
  int width;
  int height;
  uint32_t colour;
};

// Backgrounds fill the screen; characters stand in the 320 x 360 layers.
const Picture kPictures[] = {
    {"背景_草原.png", 640, 480, 0xFF4F8F4Fu},
    {"背景_森.png", 640, 480, 0xFF2F5F3Fu},
    {"立ち絵_主人公.png", 320, 360, 0xFFC08060u},
};

// Fills the picture with its colour, draws white first and last rows, and letters the name at x
// 340 on the 640-wide backgrounds and at x 12 on the 320-wide figure.
std::string PlaceholderPicture(const Picture& p) {
  std::vector<uint32_t> argb(static_cast<size_t>(p.width) * p.height, p.colour);
  for (int x = 0; x < p.width; ++x) {
    argb[static_cast<size_t>(x)] = 0xFFFFFFFFu;
    argb[static_cast<size_t>(p.height - 1) * p.width + x] = 0xFFFFFFFFu;
  }
  // Backgrounds are lettered on their right half, which the characters leave free.
  DrawPlaceholderText(argb, p.width, p.height, p.width > 320 ? 340 : 12, 12, p.name, 0xFFFFFFFFu, 23);
  return fixture::EncodePngRgba(p.width, p.height, argb);
}

// The message box: a 640 x 100 light panel (the text is black) and, right of
// x 162 in its top row, the two small pieces the effect and character-6 layouts cut.
std::string MessageBoxPicture() {
  // A three-pixel border in the text colour frames the panel; the label at (560, 76) with cell 18
  // ends at y 94, inside the bottom border at 97.
  constexpr int w = 640, h = 100;
  std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0xE0F0F0E0u);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) argb[static_cast<size_t>(y) * w + x] = 0xFF705030u;
    }
  }
  DrawPlaceholderText(argb, w, h, 560, 76, "mesbox", 0xFF705030u, 18);
  return fixture::EncodePngRgba(w, h, argb);
}

}  // namespace

const char* FirstStorySheetName() { return "01_00.csv"; }

std::string MakeFirstStorySheet() {
  const std::vector<Line> lines = {
      {{kMusic, "bgm_012.ogg"}, {kBackground1, "背景_草原.png"}, {kAnimation, "メッセージ"}, {kLabel, "IN"}},
      {{kText, "｜翠嶺《すいれい》｜の朝。@風が吹いている。"}, {kVoice, "voice_001.ogg"}, {kChar1, "立ち絵_主人公.png"}},
      {{kTag, "<wait time='500'/>"}, {kSound, "決定.wav"}},
      {{kTag, "<trans rule='tr10.png' tone='32' time='800'/>"},
       {kAnimation, "エフェクト"},
       {kLabel, "トランシジョン"},
       {kBackground1, "背景_森.png"}},
      {{kTag, "<bgm start_time='0' begin='0.5' end='2' fade_in='300' fade_out='-300' volume='-300'/>"},
       {kMusic, "bgm_012.ogg"},
       {kText, "森に着いた。道は二つに分かれている。"}},
      {{kTag, "<playmode auto='true'/>"}, {kText, "自動で進む。"}},
      {{kTag, "<playmode auto='false'/>"}, {kText, "敵だ！"}},
      {{kTag, "<battle id='1'/>"}},
      {{kText, "戦いが終わった。"}, {kSound, "<clear>"}, {kVoice, "<clear>"}, {kChar1, "<clear>"}},
      {{kMusic, "<clear>"}},
  };
  // The key is written here as literal text; MakeStorySheets files this sheet under the table's
  // chapter 0, part 0 name.
  std::vector<std::vector<std::string>> rows{Row({{0, "01_00"}, {1, "0"}, {2, "0"}})};
  for (const Line& line : lines) rows.push_back(Row(line));
  return fixture::MakeCsv(rows);
}

namespace {

constexpr int kChapters = 7;
constexpr int kParts = 8;

std::string Num(int n) { return std::to_string(n); }

// Uses the same row layout as MakeFirstStorySheet, with the key passed in.
std::string Sheet(const std::string& key, const std::vector<Line>& lines) {
  std::vector<std::vector<std::string>> rows{Row({{0, key}, {1, "0"}, {2, "0"}})};
  for (const Line& line : lines) rows.push_back(Row(line));
  return fixture::MakeCsv(rows);
}

// A main part: its opening, two pages, a battle (parts 0 … 6, at locations
// "1" … "15" in turn; part 7 ends the chapter without one), and its end.
std::string MainPartSheet(int chapter, int part) {
  // Chapters are numbered from 1 in the title but parts from 0: chapter 2, part 3 reads 第3章 第3話.
  const std::string title = "第" + Num(chapter + 1) + "章 第" + Num(part) + "話";
  const utility::String& place = data::EventLocationTable[chapter][part];
  // An empty location cell falls back to a fixed place name.
  const std::string where = place.IsEmpty() ? "旅立ちの朝" : utility::ToUtf8(place);
  std::vector<Line> lines = {
      {{kMusic, chapter == 6 ? "bgm_013.ogg" : "bgm_012.ogg"},
       {kBackground1, part % 2 == 0 ? "背景_草原.png" : "背景_森.png"},
       {kAnimation, "メッセージ"},
       {kLabel, "IN"}},
      {{kText, title + "「" + where + "」"}, {kChar1, "立ち絵_主人公.png"}},
      {{kText, "｜" + where + "《ここ》｜に着いた。\n次の頁へ進む。@"}, {kSound, "決定.wav"}},
  };
  if (part < 7) {
    lines.push_back({{kText, "敵だ！"}});
    // Battle ids run through the locations in turn and wrap around: chapter 1, part 2 gives 1*8+2
    // = 10, which is id 11 when kLocationCount exceeds 10.
    lines.push_back({{kTag, "<battle id='" + Num((chapter * kParts + part) % data::kLocationCount + 1) + "'/>"}});
    lines.push_back({{kText, "戦いが終わった。"}});
  } else {
    lines.push_back({{kText, "第" + Num(chapter + 1) + "章 完"}});
  }
  lines.push_back({{kText, title + " おわり"}, {kChar1, "<clear>"}});
  lines.push_back({{kAnimation, "メッセージ"}, {kLabel, "OUT"}, {kMusic, "<clear>"}});
  // The key drops the name's last four characters, such as a ".csv" extension.
  const std::string name = utility::ToUtf8(data::ScenarioFileTable[chapter][part]);
  return Sheet(name.substr(0, name.size() - 4), lines);
}

// A side story of the shop spot: two pages and its end, no battle.
std::string SideStorySheet(int chapter, int part) {
  // Side-story titles number both the chapter and the part from 1.
  const std::string title = "外伝 第" + Num(chapter + 1) + "章の" + Num(part + 1);
  const std::string name = SideStorySheetName(chapter, part);
  return Sheet(name.substr(0, name.size() - 4),
               {
                   {{kMusic, "bgm_015.ogg"}, {kBackground1, "背景_森.png"}, {kAnimation, "メッセージ"}, {kLabel, "IN"}},
                   {{kText, title}},
                   {{kText, "灯屋の奥で話を聞いた。\nそれだけの話。"}},
                   {{kAnimation, "メッセージ"}, {kLabel, "OUT"}, {kMusic, "<clear>"}},
               });
}

}  // namespace

// Inserts "+" before a four-character extension: a table name x.csv becomes x+.csv.
std::string SideStorySheetName(int chapter, int part) {
  std::string name = utility::ToUtf8(data::ScenarioFileTable[chapter][part]);
  return name.substr(0, name.size() - 4) + "+.csv";
}

// Each chapter yields 8 main sheets and then 7 side sheets, 105 in all.
std::vector<StorySheet> MakeStorySheets() {
  std::vector<StorySheet> sheets;
  for (int c = 0; c < kChapters; ++c) {
    for (int p = 0; p < kParts; ++p) {
      const std::string name = utility::ToUtf8(data::ScenarioFileTable[c][p]);
      // Chapter 0, part 0 gets the hand-written first sheet instead of a generated one.
      sheets.push_back({name, c == 0 && p == 0 ? MakeFirstStorySheet() : MainPartSheet(c, p)});
    }
    // Side stories follow parts 0 … 6: the map offers the one of the part before.
    for (int p = 0; p + 1 < kParts; ++p) sheets.push_back({SideStorySheetName(c, p), SideStorySheet(c, p)});
  }
  return sheets;
}

bool WriteStorySheets(const std::filesystem::path& folder) {
  try {
    // Sheets go under folder/text/ by their own names; a throw on any one returns false, and the
    // sheets already written stay.
    for (const StorySheet& sheet : MakeStorySheets()) fixture::WriteFileTo(folder / "text", sheet.name, sheet.csv);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool WriteStoryPictures(const std::filesystem::path& folder) {
  try {
    fixture::WriteFileTo(folder, "img/mesbox.png", MessageBoxPicture());
    // The pictures are written under the same names the sheets use in their background and
    // character cells.
    for (const Picture& p : kPictures) fixture::WriteFileTo(folder, std::string("img/") + p.name, PlaceholderPicture(p));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// Writes only the first sheet, to text/ under FirstStorySheetName.
bool WriteFirstStorySheet(const std::filesystem::path& folder) {
  try {
    fixture::WriteFileTo(folder, std::string("text/") + FirstStorySheetName(), MakeFirstStorySheet());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
