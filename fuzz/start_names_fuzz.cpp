// Names from outside: the developer start file "debug.ini" and the sheet name
// with its chapter and part, the code page 932 conversions every game path
// and text goes through, and the case-insensitive lookup of a path in a
// scratch folder whose names differ in case from the game's.
#include "app/flow/debug_start.h"
#include "engine/platform/codepage.h"
#include "engine/platform/files.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string& folder =
      fuzzing::ScratchFolder("names", {"Text/01_00.CSV", "Text/Sub/A.csv", "save/Save00.dat", "debug.INI"});
  const fuzzing::WorkIn workIn(folder);
  const std::string_view bytes = fuzzing::Text(data, size);
  const utility::String name = app::ScenarioNameFromDebugFile(bytes);
  (void)app::ChapterAndPartFromScenarioName(name);

  const std::string utf8 = platform::Cp932ToUtf8(bytes);
  (void)platform::Utf8ToCp932(utf8);
  (void)platform::Utf8ToCp932(bytes);
  (void)platform::Cp932ToWide(bytes);

  // The lookups only look: nothing is opened or read.
  (void)platform::ResolvePath(("./text/" + name).View());
  (void)platform::ResolvePath(name.View());
  (void)platform::FileExists(name.View());
  return 0;
}
