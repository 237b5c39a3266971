#pragma once
// The synthetic CSV game database: every table the game loads at start-up,
// consistent with the game's built-in tables (spell categories, enemy spell
// ids), as pack files or loose files in "<folder>/text/".
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/save_writer.h"

namespace dataset {

using CsvCells = std::vector<std::string>;  // UTF-8 cells
using CsvTable = std::vector<CsvCells>;

struct NamedCsvTable {
  std::string name;  // file name, UTF-8
  CsvTable table;    // header row first
};

// Every table of the database, in the order the game loads them.
std::vector<NamedCsvTable> MakeGameDatabase();
// "trial.dat", the state every new game starts from: chapter 0, part 0, the
// first route's opening party with its cards equipped and learned, 1000 money.
fixture::SaveImage MakeTrialSave();
// The tables as files of the text pack: CP932 names, CP932 CSV with CR LF.
std::vector<fixture::PackFile> GameDatabaseFiles();
// Writes MakeGameDatabase() as loose files into `folder`/text; false when a file fails.
bool WriteGameDatabase(const std::filesystem::path& folder);

}  // namespace dataset
