// The tag column: cutting one text into tags and building its whole scope tree.
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/story/tag_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tesk::ScriptParser parser;
  parser.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    // Each step places at most one token, so the text bounds the loop; the cap only guards the harness.
    for (size_t step = 0; step <= size + 1; ++step) {
      const tesk::ScriptParser::ScopePtr parent =
          parser.OpenScopes().empty() ? tesk::ScriptParser::ScopePtr() : parser.OpenScopes().front();
      if (!parser.BuildTagTree(parent)) break;
    }
  } catch (const std::exception&) {
    // Syntax errors are thrown by design; the story shows them in a box.
  }
  return 0;
}
