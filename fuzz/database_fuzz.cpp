// The CSV game database loaders. The first byte picks the table the rest of
// the input stands for; every loader runs with only that table present, so
// the one that reads it gets past its fetch (the others fail at once).
#include "engine/util/sjis.h"
#include "engine/util/text_split.h"
#include "fuzz/fuzz_support.h"
#include "game/data/game_data.h"
#include "tools/dataset/database_writer.h"

namespace {

// The generated database's file names (UTF-8), in load order.
const std::vector<std::string>& TableNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& file : dataset::MakeGameDatabase()) out.push_back(file.name);
    return out;
  }();
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::QuietBoxes();
  const std::vector<std::string>& names = TableNames();
  if (size < 1 || names.empty()) return 0;
  const std::string& picked = names[data[0] % names.size()];
  platform::CsvRows fuzzed;
  utility::SplitCsvText(utility::String::FromBytes(std::string(fuzzing::Text(data + 1, size - 1))), fuzzed);
  const data::CsvSource source = [&](const utility::String& name, platform::CsvRows& rows) {
    if (utility::ToUtf8(name) != picked) return false;
    rows.insert(rows.end(), fuzzed.begin(), fuzzed.end());
    return true;
  };
  static data::GameData game;  // one object for the run, as in the game
  game.LoadCharacterParamTable(source);
  game.LoadCommonSpellTable(source);
  game.LoadEnemySpellTables(source);
  game.LoadEnemyRoutineTables(source);
  game.LoadRoleTable(source);
  game.LoadUniqueSpellTable(source);
  game.LoadStoryTable(source);
  game.LoadCorrectionTable(source);
  return 0;
}
