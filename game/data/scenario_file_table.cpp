/*
 * Gives bounds-checked two-level lookup into a chapter-by-part name table. An out-of-range chapter
 * yields a null Row, and a null Row or an out-of-range part returns one shared empty string. The
 * scenario table fills chapters 0 to 6 and parts 0 to 7 with a one-based chapter number, so
 * chapter 2, part 5 is "03_05.csv".
 */
#include "game/data/builtin_tables.h"

namespace data {

ChapterPartTable::Row ChapterPartTable::operator[](std::ptrdiff_t chapter) const {
  if (chapter < 0 || chapter >= static_cast<std::ptrdiff_t>(names_.size())) return Row(nullptr);
  return Row(&names_[static_cast<size_t>(chapter)]);
}

const utility::String& ChapterPartTable::Row::operator[](std::ptrdiff_t part) const {
  static const utility::String empty;
  if (names_ == nullptr || part < 0 || part >= static_cast<std::ptrdiff_t>(names_->size())) return empty;
  return (*names_)[static_cast<size_t>(part)];
}

namespace {

ChapterPartTable MakeScenarioFiles() {
  ChapterPartTable table;
  for (int c = 0; c < 7; ++c) {
    for (int p = 0; p < 8; ++p) table.At(c, p) = utility::FormatString("%02d_%02d.csv", c + 1, p);
  }
  return table;
}

}  // namespace

const ChapterPartTable ScenarioFileTable = MakeScenarioFiles();

}  // namespace data
