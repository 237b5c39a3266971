/*
 * Joins each row's UTF-8 cells with commas, ends every row with CR LF, converts the whole text to
 * CP932 once, and writes those bytes to a host file.
 */
#include "tools/dataset/csv_table_writer.h"

#include <fstream>

#include "engine/platform/codepage.h"

namespace dataset {

std::string EncodeCsvTable(const CsvTable& table) {
  std::string utf8;
  for (const CsvCells& row : table) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) utf8 += ',';
      utf8 += row[i];
    }
    utf8 += "\r\n";
  }
  return platform::Utf8ToCp932(utf8);
}

bool WriteCsvTable(const std::filesystem::path& path, const CsvTable& table) {
  // A failed folder creation is not reported here; the open that follows then fails, and the
  // stream's state makes the result false.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = EncodeCsvTable(table);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace dataset
