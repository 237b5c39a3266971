// TEMPORARY stand-in until the resource pack readers land: only the calls the
// picture code links against (the pack registry and ReadPackImage). Drop on merge.
#include <vector>

#include "engine/platform/image_decode.h"
#include "engine/platform/resource_pack.h"

namespace platform {
namespace {
PackSet defaultPacks;
PackSet* currentPacks = nullptr;
}  // namespace

PackSet& GetPacks() { return currentPacks != nullptr ? *currentPacks : defaultPacks; }
void SetPacks(PackSet* packs) { currentPacks = packs; }

bool ReadPackImage(const File& file, int64_t dataOffset, int32_t storedSize, uint8_t* pixels, size_t capacity,
                   int pixelSize) {
  if (storedSize <= 0 || dataOffset < 0) return false;
  std::vector<uint8_t> stored(static_cast<size_t>(storedSize), 0);
  size_t got = file.ReadAt(dataOffset, stored.data(), stored.size());
  return DecodeImageFromMemory(stored.data(), got, pixels, capacity, pixelSize);
}

}  // namespace platform
