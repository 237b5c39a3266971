#include "engine/platform/pack_config_standin.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<PackSet*> currentPacks{nullptr};
}

bool LoadPackConfig(PackSet& /*packs*/) { return true; }

// Stand-in registry of the packs in use, until the pack module provides it.
PackSet& GetPacks() {
  static PackSet defaults;
  PackSet* packs = currentPacks.load();
  return packs ? *packs : defaults;
}

void SetPacks(PackSet* packs) { currentPacks.store(packs); }

}  // namespace platform
