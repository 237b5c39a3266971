// The pack configuration "読込先ファイル.ini".
#include "engine/platform/pack_config.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Parsing starts from the default pack set rather than an empty one, and the parse result is not
  // checked.
  platform::PackSet packs = platform::MakeDefaultPackSet();
  platform::ParsePackConfig(fuzzing::Text(data, size), packs);
  return 0;
}
