#pragma once
// Scenario sheets: CSV files of scenario lines, one row per line after a
// header row. A line keeps thirty cells of its row in a fixed order: columns
// 0-10, the background pictures (16-23), the character pictures (11, 12,
// 24-28), column 29, then sound effect (13), voice (14) and music (15).
// Columns beyond 30 are ignored. An empty cell changes nothing when the line
// runs; in picture and sound cells "<clear>" removes.
#include <array>
#include <string_view>
#include <vector>

#include "engine/util/string.h"
#include "engine/util/text_split.h"

namespace story {

class ScenarioLine {
public:
  static constexpr int kCells = 30;
  static constexpr int kBackgroundLayers = 8;  // layers 0-7
  static constexpr int kCharacterLayers = 7;   // layers 8-14
  static constexpr int kLayers = kBackgroundLayers + kCharacterLayers;

  ScenarioLine() = default;
  // The first thirty cells of a sheet row; the row must have at least thirty.
  explicit ScenarioLine(const utility::CsvRow& row);

  // The sheet column that record cell i holds.
  static int ColumnOfCell(int cell);

  // Record cell i (0-29); throws std::out_of_range otherwise.
  const utility::String& GetCell(int cell) const { return cells_.at(static_cast<size_t>(cell)); }
  const utility::String& GetColumn(int column) const;  // by sheet column (0-29)

  const utility::String& GetTag() const { return cells_[1]; }
  const utility::String& GetExpression() const { return cells_[5]; }
  const utility::String& GetText() const { return cells_[7]; }
  const utility::String& GetAnimationName() const { return cells_[9]; }
  const utility::String& GetAnimationLabel() const { return cells_[10]; }
  // The picture of story layer i (0-7 backgrounds, 8-14 characters); throws std::out_of_range otherwise.
  const utility::String& GetLayerPicture(int layer) const;
  const utility::String& GetSoundEffect() const { return cells_[27]; }
  const utility::String& GetVoice() const { return cells_[28]; }
  const utility::String& GetMusic() const { return cells_[29]; }

private:
  std::array<utility::String, kCells> cells_;
};

struct ScriptVariable {
  utility::String name;
  double value = 0;

  const utility::String& GetName() const { return name; }
  double GetValue() const { return value; }
};

// The header row's first three cells (a name and two numbers); they take no
// part in playback. Missing cells read as empty and 0.
struct ScenarioSheetHeader {
  utility::String name;
  int first = 0;
  int second = 0;
};

struct ScenarioSheetResult {
  bool ok = true;
  int shortRow = -1;  // the first row (file row, from 1) with fewer than thirty cells
  ScenarioSheetHeader header;
};

// Appends a line for every row after the header, up to the first row with
// fewer than thirty cells, which fails the read (the lines before it stay).
ScenarioSheetResult ReadScenarioRows(const utility::CsvRows& rows, std::vector<ScenarioLine>& lines);
// The same over a sheet file's bytes, split as the text loader splits them.
ScenarioSheetResult ReadScenarioSheet(std::string_view bytes, std::vector<ScenarioLine>& lines);

// The loaded sheet's lines in row order: line i is file row i + 1.
extern std::vector<ScenarioLine> ScenarioLines;

// True exactly for the cell text "<clear>".
bool IsClearEntry(const utility::String& cell);

}  // namespace story
