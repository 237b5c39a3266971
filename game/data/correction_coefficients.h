#pragma once
// The weights and playthrough values of the difficulty corrections.
// [table 0 or 1][row 0 … 5][rank index 0 … 3]: rows 0 … 2 weight the battle
// count bands 1 … 30, 31 … 60 and 61 on; rows 3 … 5 are the values of the
// first, second and third playthrough. "補正.csv" overwrites them at start-up.
#include <array>

namespace data {

using CorrectionTable = std::array<std::array<double, 4>, 6>;
using CorrectionTables = std::array<CorrectionTable, 2>;

extern CorrectionTables CorrectionCoefficients;
CorrectionTables BuiltInCorrectionCoefficients();

}  // namespace data
