// The animation description (".lao"): parsing, then compiling what was read.
#include "engine/gui/lao_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gui::AnimationTable table;
  gui::LaoError error;
  gui::ReadAnimationText(fuzzing::Text(data, size), table, [](const utility::String&) { return nullptr; }, &error);
  for (auto& entry : table) entry.second.Compile();
  return 0;
}
