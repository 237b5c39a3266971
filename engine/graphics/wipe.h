#pragma once
// The arithmetic of a mask wipe, apart from any texture: the level a wipe
// has reached and the alpha each start-picture pixel gets at that level.
// A pixel with mask level m shows the start picture until the level reaches
// m and the new scene once it passes m + softness.
#include <cstddef>
#include <cstdint>

namespace graphics {

// The level (0..65535) after `elapsedMs` of a `durationMs` wipe:
// (int)(elapsed / duration x 255), clamped rather than wrapped. A duration
// of 0 or less has no time to spread over: the level is at its top at once.
int WipeLevel(int elapsedMs, int durationMs);

// The soft-edge width as used by the alpha rule: (int)softness limited to 0..255.
int WipeSoftness(float softness);

// Alpha of a start-picture pixel with mask level `mask`, at level `level`,
// for soft-edge width `s` (WipeSoftness) and slope k = 255 / softness.
inline uint8_t WipeAlpha(int mask, int level, int s, float k) {
  if (mask > level) return 255;
  if (s == 0) return 0;
  if (mask < level - s) return 0;
  const int value = static_cast<int>(static_cast<float>(mask - level + s) * k);
  return static_cast<uint8_t>(value < 255 ? (value < 0 ? 0 : value) : 255);
}

// Rewrites the alpha byte of `count` ARGB words from the mask levels; the
// colour bytes stay.
void ApplyWipeRow(uint32_t* pixels, const uint8_t* mask, size_t count, int level, float softness);

}  // namespace graphics
