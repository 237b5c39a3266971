/*
 * Builds two fixed location tables from kLocations, one row per location. Each row holds the name,
 * the background and picture file names made from the entry's map number, the table's variant and
 * each slot's digit. LocationTable uses variant 1 and LateLocationTable variant 2, so the two
 * differ only in the middle number of each picture name.
 */
#include "engine/util/sjis.h"
#include "game/data/builtin_tables.h"

namespace data {

namespace {

struct LocationEntry {
  const char* name;
  const char* background;
  int map;               // LL of "mapLL_01_0K.png"
  const char* pictures;  // per picture slot: the digit K, or '-' for an empty slot
};

constexpr LocationEntry kLocations[kLocationCount] = {
    {"常夜庵", "常夜庵半・戦闘", 14, "1234"},
    {"陽だまりの野", "陽だまり半・戦闘", 9, "12345"},
    {"深き竹林", "竹林半・戦闘", 6, "1234"},
    {"白花の丘", "白花半・戦闘", 8, "1234567"},
    {"湖", "湖半・戦闘", 12, "12345"},
    {"緋月館", "緋月館半・戦闘", 11, "123"},
    {"麓の里", "麓の里半・戦闘", 3, "12345"},
    {"けもの道", "けもの道半・戦闘", 1, "123"},
    {"樹海", "樹海半・戦闘", 7, "12345"},
    {"渓谷", "渓谷半・戦闘", 4, "123456"},
    {"千尋の滝", "滝半・戦闘", 13, "1234"},
    {"嶺上神社", "嶺上半・戦闘", 10, "1234567"},
    {"瘴気の森", "瘴気の森半・戦闘", 5, "12345"},
    {"霞峰神社", "霞峰神社半・戦闘", 2, "1234567"},
    {"宇宙", "宇宙半・戦闘", 15, "1--45"},
};

LocationRows MakeLocations(int variant) {
  LocationRows rows;
  for (int r = 0; r < kLocationCount; ++r) {
    const LocationEntry& entry = kLocations[r];
    rows[r][0] = utility::FromUtf8(entry.name);
    rows[r][1] = utility::FromUtf8(entry.background);
    // The slot count comes from the string's length; a '-' leaves its field empty, so "1--45"
    // fills slots 0, 3 and 4 only. Map 14, variant 1, digit '1' gives "map14_01_01.png".
    for (int slot = 0; entry.pictures[slot] != '\0'; ++slot) {
      const char k = entry.pictures[slot];
      if (k != '-') {
        rows[r][2 + slot] = utility::FormatString("map%02d_%02d_0%c.png", entry.map, variant, k);
      }
    }
  }
  return rows;
}

}  // namespace

const LocationRows LocationTable = MakeLocations(1);
const LocationRows LateLocationTable = MakeLocations(2);

}  // namespace data
