/*
 * Builds the event key names once, before main, from each chapter and part number.
 */
#include "game/data/builtin_tables.h"

namespace data {

namespace {

ChapterPartTable MakeEventKeys() {
  ChapterPartTable table;
  for (int c = 0; c < 7; ++c) {
    table.At(c, 0) = utility::FormatString("%02d_07", c + 1);
    // For example, chapter 2 gives "03_07" at part 0, "03_00" at part 1 and "03_06" at part 7.
    for (int p = 1; p < 8; ++p) table.At(c, p) = utility::FormatString("%02d_%02d", c + 1, p - 1);
  }
  return table;
}

}  // namespace

const ChapterPartTable EventKeyTable = MakeEventKeys();

}  // namespace data
