/*
 * Checks the built-in data tables against the rules they keep instead of row by row. It covers
 * spell category names, the defaults each spell card row starts with, the enemy spell id list, and
 * the chapter-and-part tables of event keys, scenario files and event locations. It also covers
 * the location rows with their picture names and the correction coefficients. Stored names are
 * compared through ToUtf8, and file names are rebuilt from indices with FormatString.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>

#include "engine/util/sjis.h"
#include "game/data/builtin_tables.h"
#include "game/data/correction_coefficients.h"

namespace data {

namespace {

using utility::FormatString;
using utility::ToUtf8;

TEST(BuiltInTables, SpellCategoryNamesInIndexOrder) {
  const char* const expected[] = {"技単", "技直", "魔単", "魔直", "技補", "魔補",
                                  "攻補", "防補", "回復", "浄化", "気合", "底力"};
  for (int i = 0; i < kSpellCategoryCount; ++i) EXPECT_EQ(ToUtf8(SpellCategoryNames[i]), expected[i]) << i;
}

// Target, cost, power and effect order that every card of a category starts with.
struct Defaults {
  std::string target;
  int cost, power, order;
};

// Categories are matched by their UTF-8 names. Categories that share a line share defaults, and
// any name not listed falls through to the support defaults.
Defaults DefaultsOf(const std::string& category) {
  if (category == "技単" || category == "魔単") return {"単体", 60, 100, 0};
  if (category == "技直" || category == "魔直") return {"直撃", 50, 100, 0};
  if (category == "回復") return {"味方", 40, 200, 0};
  if (category == "浄化") return {"味方", 30, 0, 2};
  if (category == "気合" || category == "底力") return {"味方", 30, 0, 1};
  return {"味方", 20, 30, 3};  // the four support categories
}

// Rows below kSpellCardCount are cards. Each category must be one of the listed names and the
// numbers must follow DefaultsOf. Both param kinds lie in 0 … 4, name and effect are empty, and no
// learning state is set.
TEST(BuiltInTables, EverySpellTableRowFollowsItsCategory) {
  const auto table = BuiltInSpellTable();
  for (int i = 0; i < kSpellCardCount; ++i) {
    const SpellCard& card = table[i];
    const std::string category = ToUtf8(card.category);
    ASSERT_NE(std::find(SpellCategoryNames.begin(), SpellCategoryNames.end(), card.category),
              SpellCategoryNames.end())
        << "row " << i;
    const Defaults d = DefaultsOf(category);
    EXPECT_EQ(ToUtf8(card.target), d.target) << i;
    EXPECT_EQ(card.cost, d.cost) << i;
    EXPECT_EQ(card.power, d.power) << i;
    EXPECT_EQ(card.effectOrder, d.order) << i;
    EXPECT_TRUE(card.paramKind1 >= 0 && card.paramKind1 <= 4 && card.paramKind2 >= 0 && card.paramKind2 <= 4) << i;
    EXPECT_TRUE(card.name.IsEmpty() && card.effect.IsEmpty()) << i;
    EXPECT_FALSE(card.learned || card.isNew || card.points != 0 || card.affinityCharacter != 0) << i;
  }
  // Rows 102 … 107 repeat the numbers of rows 96 … 101 without any text.
  for (int i = kSpellCardCount; i < kSpellTableRows; ++i) {
    const SpellCard& row = table[i];
    // Pairs each trailing row with the row six before it, so row 102 is checked against row 96.
    const SpellCard& from = table[i - 6];
    EXPECT_TRUE(row.category.IsEmpty() && row.target.IsEmpty() && row.name.IsEmpty()) << i;
    EXPECT_EQ(row.paramKind1, from.paramKind1) << i;
    EXPECT_EQ(row.paramKind2, from.paramKind2) << i;
    EXPECT_EQ(row.cost, from.cost) << i;
    EXPECT_EQ(row.power, from.power) << i;
    EXPECT_EQ(row.effectOrder, from.effectOrder) << i;
  }
  // Spot checks against the category list.
  EXPECT_EQ(ToUtf8(table[0].category), "防補");
  EXPECT_EQ(table[0].paramKind1, 0);
  EXPECT_EQ(table[0].paramKind2, 2);
  EXPECT_EQ(ToUtf8(table[64].category), "魔単");
  EXPECT_EQ(table[64].paramKind2, 4);
  EXPECT_EQ(ToUtf8(table[101].category), "回復");
  EXPECT_EQ(table[105].cost, 40);
  EXPECT_EQ(table[105].power, 200);
}

TEST(BuiltInTables, EnemySpellIdsInLoadOrder) {
  // The first 34 ids run 1 … 34 in order, and the nine after them jump to the listed ids, 43
  // entries in all.
  for (int i = 0; i < 34; ++i) EXPECT_EQ(EnemySpellIds[i], i + 1);
  const int tail[] = {38, 39, 40, 41, 107, 110, 123, 127, 130};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(EnemySpellIds[34 + i], tail[i]);
}

TEST(BuiltInTables, ChapterPartTablesNameEveryIndex) {
  for (int c = 0; c < 7; ++c) {
    for (int p = 0; p < 8; ++p) {
      // Part 0 uses the chapter's 07 key and part p uses p − 1, while the scenario file uses p
      // itself. Chapter 2, part 1 therefore gives key 03_00 and file 03_01.csv.
      const std::string key = p == 0 ? FormatString("%02d_07", c + 1).GetText()
                                     : FormatString("%02d_%02d", c + 1, p - 1).GetText();
      EXPECT_EQ(EventKeyTable[c][p].View(), key);
      EXPECT_EQ(ScenarioFileTable[c][p].View(), std::string(FormatString("%02d_%02d.csv", c + 1, p).GetText()));
      // Every event location is one of the map's named locations (rows 0 … 13).
      const utility::String& place = EventLocationTable[c][p];
      // Part 0 has no event location. Every other part must name one of the first 14 location
      // rows.
      if (p == 0) {
        EXPECT_TRUE(place.IsEmpty());
      } else {
        const bool named = std::any_of(LocationTable.begin(), LocationTable.begin() + 14,
                                       [&](const LocationRow& row) { return row[0] == place; });
        EXPECT_TRUE(named) << c << "," << p << " " << ToUtf8(place);
      }
    }
  }
  EXPECT_EQ(EventKeyTable[2][0].View(), "03_07");
  EXPECT_EQ(EventKeyTable[2][1].View(), "03_00");
  EXPECT_EQ(ScenarioFileTable[6][7].View(), "07_07.csv");
  EXPECT_EQ(ToUtf8(EventLocationTable[0][5]), "千尋の滝");
  EXPECT_EQ(ToUtf8(EventLocationTable[5][7]), "白花の丘");
}

TEST(BuiltInTables, ChapterPartTablesReadEmptyOutsideTheirRange) {
  // The side story of the shop spot names the sheet of the part before: at part 0 there is none.
  const std::pair<int, int> outside[] = {{0, -1}, {0, 8}, {-1, 0}, {7, 0}};
  for (const auto& [chapter, part] : outside) {
    EXPECT_TRUE(ScenarioFileTable[chapter][part].IsEmpty()) << chapter << "," << part;
    EXPECT_TRUE(EventKeyTable[chapter][part].IsEmpty()) << chapter << "," << part;
  }
}

TEST(BuiltInTables, LocationRowsAndTheirPictures) {
  struct Row {
    const char* name;
    const char* background;
    int map;
    int pictures;
  };
  const Row rows[] = {
      {"常夜庵", "常夜庵半・戦闘", 14, 4},       {"陽だまりの野", "陽だまり半・戦闘", 9, 5},
      {"深き竹林", "竹林半・戦闘", 6, 4},        {"白花の丘", "白花半・戦闘", 8, 7},
      {"湖", "湖半・戦闘", 12, 5},               {"緋月館", "緋月館半・戦闘", 11, 3},
      {"麓の里", "麓の里半・戦闘", 3, 5},        {"けもの道", "けもの道半・戦闘", 1, 3},
      {"樹海", "樹海半・戦闘", 7, 5},            {"渓谷", "渓谷半・戦闘", 4, 6},
      {"千尋の滝", "滝半・戦闘", 13, 4},         {"嶺上神社", "嶺上半・戦闘", 10, 7},
      {"瘴気の森", "瘴気の森半・戦闘", 5, 5},    {"霞峰神社", "霞峰神社半・戦闘", 2, 7},
      {"宇宙", "宇宙半・戦闘", 15, 5},
  };
  // Both tables share names and backgrounds, and only the picture names carry the variant. Slot s
  // of a row holds map<map>_<variant>_<s+1>.png while s is below its picture count, otherwise an
  // empty string. Row 14 also leaves slots 1 and 2 empty. For example, slot 0 of row 0 in the late
  // table is map14_02_01.png.
  for (int variant = 1; variant <= 2; ++variant) {
    const LocationRows& table = variant == 1 ? LocationTable : LateLocationTable;
    for (int r = 0; r < kLocationCount; ++r) {
      EXPECT_EQ(ToUtf8(table[r][0]), rows[r].name);
      EXPECT_EQ(ToUtf8(table[r][1]), rows[r].background);
      for (int slot = 0; slot < 8; ++slot) {
        const bool gap = r == 14 && (slot == 1 || slot == 2);
        const std::string expected =
            slot < rows[r].pictures && !gap
                ? FormatString("map%02d_%02d_%02d.png", rows[r].map, variant, slot + 1).GetText()
                : "";
        EXPECT_EQ(table[r][2 + slot].View(), expected) << variant << " row " << r << " slot " << slot;
      }
    }
  }
}

TEST(BuiltInTables, CorrectionCoefficientsBuiltIn) {
  const CorrectionTables t = BuiltInCorrectionCoefficients();
  // For the first four indices in each of bands 0 … 2, t[0] holds 0.271 and t[1] holds 0.344. The
  // two values after the loop are spot checks further in.
  for (int r = 0; r < 4; ++r) {
    for (int band = 0; band < 3; ++band) {
      EXPECT_DOUBLE_EQ(t[0][band][r], 0.271);
      EXPECT_DOUBLE_EQ(t[1][band][r], 0.344);
    }
  }
  EXPECT_DOUBLE_EQ(t[0][3][0], -20);
  EXPECT_DOUBLE_EQ(t[1][5][3], 25);
}

}  // namespace

}  // namespace data
