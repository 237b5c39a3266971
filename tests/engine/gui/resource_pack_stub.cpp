// TEMPORARY STAND-IN, to be deleted when the resource pack module lands:
// the pack registry and the pack reader are declared but not yet built.
// No text pack is configured, so the animation file comes from "./text/".
#include "engine/platform/resource_pack.h"

namespace platform {

PackSet& GetPacks() {
  static PackSet packs;
  return packs;
}

bool ReadPackEntry(const utility::String&, const ResourcePack&, std::vector<uint8_t>&) { return false; }

}  // namespace platform
