#pragma once
// The developer start: "debug.ini" names the scenario to start with, and its
// name carries the chapter and part ("01_00.csv": chapter 1, part 0).
#include <optional>
#include <string_view>

#include "engine/util/string.h"

namespace app {

// The scenario name of the first line of "debug.ini" (file bytes, CP932):
// at most 255 bytes of it, without its line break (LF or CR LF). A line
// without a line break keeps all its characters.
utility::String ScenarioNameFromDebugFile(std::string_view fileBytes);

struct ChapterAndPart {
  int chapterNumber = 0;  // as written: 1 for "01_00.csv"
  int part = 0;
};

// The digits at length - 8 (chapter) and length - 5 (part); a character that
// is not a digit counts as 0. Nothing for a name shorter than 8 bytes.
std::optional<ChapterAndPart> ChapterAndPartFromScenarioName(const utility::String& name);

// A developer start as the first screen plays it.
struct DeveloperStart {
  utility::String scenario;  // the name "debug.ini" gave: the chapter and part come from it
  utility::String sheet;     // the sheet started: the command line's when one was given, else `scenario`
};

}  // namespace app
