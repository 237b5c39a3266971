#pragma once
// The synthetic CSV game database: every table the game loads at start-up,
// consistent with the game's built-in tables (spell categories, enemy spell
// ids), written as loose files into "<folder>/text/".
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/dataset/csv_table_writer.h"

namespace dataset {

struct NamedCsvTable {
  std::string name;  // file name, UTF-8
  CsvTable table;    // header row first
};

// Every table of the database, in the order the game loads them.
std::vector<NamedCsvTable> MakeGameDatabase();
// Writes MakeGameDatabase() into `folder`/text; false when a file fails.
bool WriteGameDatabase(const std::filesystem::path& folder);

}  // namespace dataset
