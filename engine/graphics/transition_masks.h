#pragma once
// The 59 transition masks a random wipe picks from, with the soft-edge
// width each is drawn with (0: a hard edge).
#include <array>
#include <cstddef>

namespace graphics {

struct TransitionMaskEntry {
  const char* name;  // picture name in the img pack or "./img/" (ASCII)
  float softness;    // grey levels
};

constexpr size_t kTransitionMaskCount = 59;
const std::array<TransitionMaskEntry, kTransitionMaskCount>& TransitionMaskTable();

}  // namespace graphics
