// Save files: the whole decode and the slot summary.
#include "fuzz/fuzz_support.h"
#include "game/frontend/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  frontend::DecodeSaveFile(fuzzing::Bytes(data, size));
  frontend::DecodeSaveSummary(fuzzing::Bytes(data, size));
  return 0;
}
