#pragma once
// Writes CSV tables as the game's data files are: cells given in UTF-8,
// written in CP932, ',' between cells, CR LF after every row.
#include <filesystem>
#include <string>
#include <vector>

namespace dataset {

using CsvCells = std::vector<std::string>;
using CsvTable = std::vector<CsvCells>;

// The CP932 bytes of the table.
std::string EncodeCsvTable(const CsvTable& table);
// Writes the table to `path` (a host path), creating its folder; false on failure.
bool WriteCsvTable(const std::filesystem::path& path, const CsvTable& table);

}  // namespace dataset
