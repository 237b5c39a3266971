// The text splitters every table and setting goes through: CSV rows,
// key-and-value lines read 255 bytes at a time, tokens.
#include "engine/util/text_split.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const utility::String text = utility::String::FromBytes(std::string(fuzzing::Text(data, size)));
  utility::CsvRows rows;
  utility::SplitCsvText(text, rows);
  utility::String key;
  utility::String value;
  for (const auto& read : utility::SplitTextReads(fuzzing::Text(data, size))) utility::SplitKeyValue(read.text, key, value);
  utility::StringTokens tokens(text, ",\t ");
  for (int i = 0; i < tokens.GetCount(); ++i) (void)tokens.GetAt(i);
  return 0;
}
