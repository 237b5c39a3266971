// TEMPORARY STAND-IN for LoadCsvText until the real loader (text pack and
// CSV splitter) lands; drop this file when it does. Reads loose files from
// "./text/" only and splits them with the same rules.
#include "engine/platform/close_request.h"
#include "engine/platform/csv_text.h"
#include "engine/platform/files.h"
#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace platform {
namespace {

void SplitRows(const std::string& text, CsvRows& rows) {
  if (text.empty()) return;
  const size_t n = text.size() - 1;
  size_t i = 0;
  CsvRow row;
  for (;;) {
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t j = i;
    while (j < n && text[j] != ',') {
      if (text[j] == '\r' && text[j + 1] == '\n') {
        ++j;
        break;
      }
      ++j;
    }
    row.push_back(utility::String::FromBytes(std::string_view(text).substr(i, j - i)));
    if (j >= n || text[j] == '\n') {
      rows.push_back(std::move(row));
      row.clear();
      if (j >= n) return;
    }
    i = j + 1;
  }
}

}  // namespace

bool LoadCsvText(const utility::String& name, CsvRows& rows) {
  const utility::String path = "./text/" + name;
  const auto bytes = ReadWholeFile(path.View());
  if (!bytes) {
    ShowMessageBox((SJ("ファイルが開けませんでしたので終了します。\n") + path).View(),
                   SJ("エラーでございます").View());
    PostCloseRequest();
    return false;
  }
  std::string text(bytes->begin(), bytes->end());
  if (!text.empty()) text.pop_back();  // the last byte is never part of the text
  SplitRows(text, rows);
  return true;
}

}  // namespace platform
