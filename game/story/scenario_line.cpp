/*
 * Reads scenario sheets into ScenarioLine records and maps sheet columns to record cells.
 * kColumnOfCell gives the sheet column that each cell copies, and kCellOfColumn, its inverse built
 * at compile time, lets GetColumn find a column's cell. Reading splits the file text into CSV
 * rows, takes the header's three values, and appends a line for every later row until a short row
 * stops it.
 */
#include "game/story/scenario_line.h"

#include <stdexcept>

namespace story {

// Filled by a sheet load; the player reads its lines by lineIndex_.
std::vector<ScenarioLine> ScenarioLines;

namespace {

// A permutation of 0-29, so the inverse table below gets every column exactly once.
constexpr std::array<int, ScenarioLine::kCells> kColumnOfCell = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,              // leading columns
    16, 17, 18, 19, 20, 21, 22, 23,                          // background layers 0-7
    11, 12, 24, 25, 26, 27, 28,                              // character layers 8-14
    29, 13, 14, 15,                                          // unused, sound effect, voice, music
};

// Example: cell 19 holds column 11, so cells[11] becomes 19.
constexpr std::array<int, ScenarioLine::kCells> CellOfColumn() {
  std::array<int, ScenarioLine::kCells> cells{};
  for (int cell = 0; cell < ScenarioLine::kCells; ++cell) cells[static_cast<size_t>(kColumnOfCell[static_cast<size_t>(cell)])] = cell;
  return cells;
}
constexpr std::array<int, ScenarioLine::kCells> kCellOfColumn = CellOfColumn();

// Story layers 0-14 are cells 11-25 in layer order, backgrounds first.
constexpr int kFirstLayerCell = 11;

}  // namespace

ScenarioLine::ScenarioLine(const utility::CsvRow& row) {
  if (row.size() < kCells) throw std::out_of_range("scenario row has fewer than 30 cells");
  for (size_t cell = 0; cell < kCells; ++cell) cells_[cell] = row[static_cast<size_t>(kColumnOfCell[cell])];
}

// at() throws std::out_of_range for cells outside 0-29.
int ScenarioLine::ColumnOfCell(int cell) { return kColumnOfCell.at(static_cast<size_t>(cell)); }

const utility::String& ScenarioLine::GetColumn(int column) const {
  return cells_[static_cast<size_t>(kCellOfColumn.at(static_cast<size_t>(column)))];
}

const utility::String& ScenarioLine::GetLayerPicture(int layer) const {
  if (layer < 0 || layer >= kLayers) throw std::out_of_range("story layer");
  return cells_[static_cast<size_t>(kFirstLayerCell + layer)];
}

ScenarioSheetResult ReadScenarioRows(const utility::CsvRows& rows, std::vector<ScenarioLine>& lines) {
  ScenarioSheetResult result;
  // Missing header cells keep the defaults. No rows at all gives an empty header, no lines and ok.
  if (!rows.empty()) {
    const utility::CsvRow& header = rows[0];
    if (header.size() > 0) result.header.name = header[0];
    if (header.size() > 1) result.header.first = header[1].ToInt();
    if (header.size() > 2) result.header.second = header[2].ToInt();
  }
  for (size_t r = 1; r < rows.size(); ++r) {
    // r counts the header as row 0, so shortRow is also the index of the line that failed plus
    // one.
    if (rows[r].size() < ScenarioLine::kCells) {
      result.ok = false;
      result.shortRow = static_cast<int>(r);
      return result;
    }
    lines.emplace_back(rows[r]);
  }
  return result;
}

ScenarioSheetResult ReadScenarioSheet(std::string_view bytes, std::vector<ScenarioLine>& lines) {
  utility::CsvRows rows;
  // As platform::LoadCsvText: the file's last byte gives way to the terminator.
  utility::SplitCsvText(utility::String::FromBytes(bytes.substr(0, bytes.empty() ? 0 : bytes.size() - 1)), rows);
  return ReadScenarioRows(rows, lines);
}

bool IsClearEntry(const utility::String& cell) { return cell == "<clear>"; }

}  // namespace story
