#pragma once
// Loading CSV text (tables, scenarios) from the text pack or "./text/".
#include <vector>

#include "engine/util/string.h"

namespace platform {

using CsvRow = std::vector<utility::String>;
using CsvRows = std::vector<CsvRow>;

// Loads the named text and appends its rows. When the file or entry is
// missing: the box "ファイルが開けませんでしたので終了します。\n" + path,
// titled "エラーでございます", a close request, and false.
bool LoadCsvText(const utility::String& name, CsvRows& rows);

}  // namespace platform
