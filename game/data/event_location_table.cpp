/*
 * Fills the main event's place for each chapter's parts 1 to 7, converting the UTF-8 literals to
 * the program's string type. Part 0 has no place, so it stays empty.
 */
#include "engine/util/sjis.h"
#include "game/data/builtin_tables.h"

namespace data {

namespace {

// Parts 1 … 7 of each chapter; part 0 has no map event.
constexpr const char* kPlaces[7][7] = {
    {"麓の里", "けもの道", "樹海", "渓谷", "千尋の滝", "嶺上神社", "陽だまりの野"},
    {"瘴気の森", "緋月館", "深き竹林", "麓の里", "樹海", "湖", "嶺上神社"},
    {"緋月館", "湖", "緋月館", "渓谷", "緋月館", "緋月館", "霞峰神社"},
    {"瘴気の森", "麓の里", "緋月館", "深き竹林", "嶺上神社", "渓谷", "嶺上神社"},
    {"けもの道", "深き竹林", "瘴気の森", "緋月館", "陽だまりの野", "湖", "常夜庵"},
    {"けもの道", "常夜庵", "けもの道", "麓の里", "嶺上神社", "樹海", "白花の丘"},
    {"麓の里", "けもの道", "緋月館", "渓谷", "嶺上神社", "常夜庵", "霞峰神社"},
};

ChapterPartTable MakeEventLocations() {
  ChapterPartTable table;
  for (int c = 0; c < 7; ++c) {
    // Row p−1 of kPlaces feeds part p. For example, chapter 0 part 1 is "麓の里", and chapter 0 part
    // 0 stays empty.
    for (int p = 1; p < 8; ++p) table.At(c, p) = utility::FromUtf8(kPlaces[c][p - 1]);
  }
  return table;
}

}  // namespace

const ChapterPartTable EventLocationTable = MakeEventLocations();

}  // namespace data
