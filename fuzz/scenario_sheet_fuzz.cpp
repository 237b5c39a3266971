// Scenario sheets: the CSV text split into thirty-cell lines.
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/story/scenario_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<story::ScenarioLine> lines;
  story::ReadScenarioSheet(std::string_view(reinterpret_cast<const char*>(data), size), lines);
  return 0;
}
