// Text, effect, voice and music packs: the directory, then every entry's fetch.
#include "engine/platform/resource_pack.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ResourcePack pack;
  if (!platform::OpenResourcePack(utility::String::FromBytes(fuzzing::WriteScratchFile(fuzzing::Text(data, size))), pack)) {
    return 0;
  }
  std::vector<uint8_t> entry;
  for (const auto& [name, where] : pack.index) {
    (void)where;
    platform::ReadPackEntry(utility::String::FromBytes(name), pack, entry);
  }
  return 0;
}
