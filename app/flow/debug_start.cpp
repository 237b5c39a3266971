/*
 * Cuts the first line out of the developer start file's bytes, and reads the chapter and part
 * digits at fixed places before the end of a scenario name.
 */
#include "app/flow/debug_start.h"

#include <algorithm>

namespace app {
namespace {

constexpr size_t kMaxLine = 255;

int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

}  // namespace

utility::String ScenarioNameFromDebugFile(std::string_view fileBytes) {
  std::string_view line = fileBytes.substr(0, std::min(fileBytes.size(), kMaxLine));
  line = line.substr(0, std::min(line.find('\n'), line.size()));
  line = line.substr(0, std::min(line.find('\0'), line.size()));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return utility::String::FromBytes(line);
}

std::optional<ChapterAndPart> ChapterAndPartFromScenarioName(const utility::String& name) {
  const int length = name.GetLength();
  if (length < 8) return std::nullopt;
  // For "01_00.csv" (length 9) the digits at 1 and 4 give chapter 1, part 0.
  return ChapterAndPart{DigitValue(name[length - 8]), DigitValue(name[length - 5])};
}

}  // namespace app
