/*
 * Reads a named text either from the loose "./text/" folder or from the text pack, then splits it
 * into CSV rows. When the text cannot be read, the game is ended through ReportMissing.
 */
#include "engine/platform/csv_text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/message_box.h"
#include "engine/platform/resource_pack.h"
#include "engine/util/sjis.h"

namespace platform {
namespace {

// Returns false so each caller can report and return in one statement; ShowFatalError also posts
// the confirmed close request.
bool ReportMissing(const utility::String& what) {
  ShowFatalError((SJ("ファイルが開けませんでしたので終了します。\n") + what).View(), SJ("エラーでございます").View());
  return false;
}

}  // namespace

bool LoadCsvText(const utility::String& name, CsvRows& rows) {
  const ResourcePack& pack = GetPacks().text;
  std::vector<uint8_t> buffer;
  if (pack.fileName.IsEmpty()) {
    const utility::String path = "./text/" + name;
    auto bytes = ReadWholeFile(path.View());
    if (!bytes) return ReportMissing(path);
    buffer = std::move(*bytes);
  } else if (!ReadPackEntry(name, pack, buffer)) {
    return ReportMissing(name);
  }
  // The last byte gives way to the terminator: a final line feed is dropped.
  std::string_view text(reinterpret_cast<const char*>(buffer.data()), buffer.empty() ? 0 : buffer.size() - 1);
  utility::SplitCsvText(utility::String::FromBytes(text), rows);
  return true;
}

}  // namespace platform
