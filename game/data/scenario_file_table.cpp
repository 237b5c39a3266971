#include "game/data/builtin_tables.h"

namespace data {

namespace {

ChapterPartTable MakeScenarioFiles() {
  ChapterPartTable table;
  for (int c = 0; c < 7; ++c) {
    for (int p = 0; p < 8; ++p) table[c][p] = utility::FormatString("%02d_%02d.csv", c + 1, p);
  }
  return table;
}

}  // namespace

const ChapterPartTable ScenarioFileTable = MakeScenarioFiles();

}  // namespace data
