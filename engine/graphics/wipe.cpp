/*
 * Maps elapsed time to a wipe level and rewrites start-picture alpha row by row. WipeLevel reaches
 * 255 at t = 1 and keeps rising up to 65535 after that. ApplyWipeRow works out the slope once per
 * row, so WipeAlpha only multiplies.
 */
#include "engine/graphics/wipe.h"

#include <algorithm>

namespace graphics {

int WipeLevel(int elapsedMs, int durationMs) {
  constexpr int kTop = 65535;
  if (durationMs <= 0) return kTop;
  const float t = static_cast<float>(elapsedMs) / static_cast<float>(durationMs);
  const double level = static_cast<double>(t * 255.0f);
  // A negative or NaN level gives 0.
  if (!(level > 0.0)) return 0;
  return level >= kTop ? kTop : static_cast<int>(level);
}

int WipeSoftness(float softness) {
  if (!(softness > 0.0f)) return 0;
  return softness >= 255.0f ? 255 : static_cast<int>(softness);
}

void ApplyWipeRow(uint32_t* pixels, const uint8_t* mask, size_t count, int level, float softness) {
  const int s = WipeSoftness(softness);
  // k uses the untruncated softness, e.g. 64.5 gives 255 / 64.5, while s is 64.
  const float k = s > 0 ? 255.0f / softness : 0.0f;
  for (size_t i = 0; i < count; ++i) {
    pixels[i] = (pixels[i] & 0x00FFFFFFu) | uint32_t{WipeAlpha(mask[i], level, s, k)} << 24;
  }
}

}  // namespace graphics
