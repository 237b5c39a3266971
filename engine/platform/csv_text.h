#pragma once
// Loading CSV text (tables, scenarios) from the text pack or "./text/".
#include "engine/util/string.h"
#include "engine/util/text_split.h"

namespace platform {

using CsvRow = utility::CsvRow;
using CsvRows = utility::CsvRows;

// Loads the named text (CP932 name) from the text pack of GetPacks(), or
// from "./text/" + name when the pack's name is empty, and appends its rows
// (see SplitCsvText; the file's last byte is dropped first). When the file
// or entry is missing: the box "ファイルが開けませんでしたので終了します。\n"
// + path (or the entry name), titled "エラーでございます", the confirmed close
// request that ends the game (ShowFatalError), and false.
bool LoadCsvText(const utility::String& name, CsvRows& rows);

}  // namespace platform
