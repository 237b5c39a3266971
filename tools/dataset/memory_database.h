#pragma once
// The generated game database held in memory, as split rows: tests and fuzz
// targets change a cell or a row and load through GameData's loaders without
// touching files.
#include <map>
#include <string>

#include "engine/util/sjis.h"
#include "game/data/game_data.h"
#include "tools/dataset/database_writer.h"

namespace dataset {

class MemoryDatabase {
public:
  MemoryDatabase() {
    for (auto& file : MakeGameDatabase()) files_[file.name] = std::move(file.table);
  }

  CsvTable& Table(const std::string& utf8Name) { return files_.at(utf8Name); }
  void Remove(const std::string& utf8Name) { files_.erase(utf8Name); }

  // Rows as the CSV splitter gives them: CP932 cells, the last cell of every
  // line but the last keeping its CR. A missing file is a failure without a box.
  data::CsvSource Source() const {
    return [this](const utility::String& name, platform::CsvRows& rows) {
      const auto found = files_.find(utility::ToUtf8(name));
      if (found == files_.end()) return false;
      const CsvTable& table = found->second;
      for (size_t r = 0; r < table.size(); ++r) {
        platform::CsvRow row;
        for (const std::string& cell : table[r]) row.push_back(utility::FromUtf8(cell));
        if (r + 1 < table.size() && !row.empty()) row.back() += "\r";
        rows.push_back(std::move(row));
      }
      return true;
    };
  }

private:
  std::map<std::string, CsvTable> files_;
};

}  // namespace dataset
