#pragma once
// The tables built into the program. Chapters are 0 … 6 and are written as
// the two digits of chapter + 1 in names; parts are 0 … 7. All are complete
// before main runs; only the spell table's card rows change (the common spell
// file overwrites them, the game sets learned, NEW and points).
#include <array>
#include <cstddef>

#include "engine/util/string.h"
#include "game/data/spell_card.h"

namespace data {

// A name per chapter (0 … 6) and part (0 … 7). An index outside the table
// reads as the empty name, so a computed index (the part before part 0)
// never reads past it.
class ChapterPartTable {
public:
  class Row {
  public:
    const utility::String& operator[](std::ptrdiff_t part) const;
    static constexpr size_t size() { return 8; }

  private:
    friend class ChapterPartTable;
    explicit Row(const std::array<utility::String, 8>* names) : names_(names) {}
    const std::array<utility::String, 8>* names_;  // null outside the table
  };
  Row operator[](std::ptrdiff_t chapter) const;
  static constexpr size_t size() { return 7; }
  // The cell itself, for building the table.
  utility::String& At(int chapter, int part) { return names_.at(chapter).at(part); }

private:
  std::array<std::array<utility::String, 8>, 7> names_;
};
using LocationRow = std::array<utility::String, 10>;  // name, battle background, eight map pictures
using LocationRows = std::array<LocationRow, 15>;

constexpr int kSpellCategoryCount = 12;
constexpr int kSpellCardCount = 102;    // rows 0 … 101 are cards
constexpr int kSpellTableRows = 108;
constexpr int kEnemySpellIdCount = 43;
constexpr int kLocationCount = 15;

// "技単", "技直", "魔単", "魔直", "技補", "魔補", "攻補", "防補", "回復", "浄化", "気合", "底力".
extern const std::array<utility::String, kSpellCategoryCount> SpellCategoryNames;

// The spell table; GameData reads and changes it.
extern std::array<SpellCard, kSpellTableRows> SpellTable;
// The built-in rows, as the program starts with them.
std::array<SpellCard, kSpellTableRows> BuiltInSpellTable();

// The numbers of the enemy spell files, in load order.
extern const std::array<int, kEnemySpellIdCount> EnemySpellIds;

// [chapter][part]: "NN_07" at part 0, else "NN_" + two digits of part − 1.
extern const ChapterPartTable EventKeyTable;
// [chapter][part]: where the main event takes place (part 0 empty).
extern const ChapterPartTable EventLocationTable;
// [chapter][part]: "NN_MM.csv".
extern const ChapterPartTable ScenarioFileTable;

// Rows are battle locations. Map pictures "mapLL_01_0K.png" while the hours
// are below 48, "mapLL_02_0K.png" (the late table) from 48 on.
extern const LocationRows LocationTable;
extern const LocationRows LateLocationTable;

}  // namespace data
