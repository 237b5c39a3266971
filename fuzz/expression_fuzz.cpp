// The expression column: lexing and running one text against a few variables.
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/story/expression.h"
#include "game/story/scenario_line.h"

// Fuzz entry point that runs the input bytes as one expression through story::RunInterpreter; the
// lookup resolves only "a" and "b" from a static array, so any change made through the returned
// pointers carries over between inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static story::ScriptVariable variables[2] = {{utility::String("a"), 1}, {utility::String("b"), -7}};
  const auto lookup = [](const utility::String& name) -> story::ScriptVariable* {
    for (story::ScriptVariable& v : variables) {
      if (v.name == name) return &v;
    }
    return nullptr;
  };
  story::RunInterpreter(std::string_view(reinterpret_cast<const char*>(data), size), lookup);
  return 0;
}
