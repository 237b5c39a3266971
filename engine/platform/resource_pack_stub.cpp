// TEMPORARY STAND-IN, to be dropped when the resource pack readers land:
// only the pack set accessors that the sound code links against. Tests
// build their packs in memory (File plus index) and install them with SetPacks.
#include <atomic>

#include "engine/platform/resource_pack.h"

namespace platform {
namespace {

std::atomic<PackSet*> current{nullptr};

PackSet& DefaultPacks() {
  static PackSet packs;
  return packs;
}

}  // namespace

PackSet& GetPacks() {
  PackSet* p = current.load();
  return p ? *p : DefaultPacks();
}

void SetPacks(PackSet* packs) { current.store(packs); }

}  // namespace platform
