/*
 * Builds, on first use, the 59 mask names with their softness. The numbered families from
 * kGroupSizes come first (27 names, 1-1.png to 8-2.png), then tr01.png to tr32.png. A name listed
 * in kHardEdged gets softness 0, any other 64. Names and entries share one static Table, so each
 * entry's name pointer stays valid for the program's life.
 */
#include "engine/graphics/transition_masks.h"

#include <algorithm>
#include <string>

namespace graphics {
namespace {

constexpr float kHard = 0.0f;
constexpr float kSoft = 64.0f;

// Numbered families "<group>-<n>.png", then "tr01.png" to "tr32.png".
constexpr std::array<int, 8> kGroupSizes = {6, 4, 2, 2, 6, 4, 1, 2};
const char* const kHardEdged[] = {"3-1.png", "3-2.png", "7-1.png",  "tr03.png", "tr04.png", "tr05.png", "tr06.png",
                                  "tr07.png", "tr08.png", "tr09.png", "tr10.png", "tr13.png", "tr14.png", "tr15.png",
                                  "tr16.png", "tr17.png", "tr19.png", "tr20.png", "tr21.png", "tr23.png", "tr25.png"};

struct Table {
  std::array<std::string, kTransitionMaskCount> names;
  std::array<TransitionMaskEntry, kTransitionMaskCount> entries;

  Table() {
    size_t i = 0;
    for (size_t group = 0; group < kGroupSizes.size(); ++group) {
      for (int n = 1; n <= kGroupSizes[group]; ++n) {
        // Group index 0 is family 1, e.g. group 2, n 1 gives "3-1.png".
        names[i++] = std::to_string(group + 1) + "-" + std::to_string(n) + ".png";
      }
    }
    // Numbers below 10 get a leading zero, e.g. 7 gives "tr07.png".
    for (int n = 1; n <= 32; ++n) names[i++] = (n < 10 ? "tr0" : "tr") + std::to_string(n) + ".png";
    for (size_t k = 0; k < kTransitionMaskCount; ++k) {
      const bool hard = std::any_of(std::begin(kHardEdged), std::end(kHardEdged),
                                    [&](const char* h) { return names[k] == h; });
      // c_str points into names[k], which lives as long as the static table.
      entries[k] = {names[k].c_str(), hard ? kHard : kSoft};
    }
  }
};

}  // namespace

const std::array<TransitionMaskEntry, kTransitionMaskCount>& TransitionMaskTable() {
  // A function-local static, built once on the first call.
  static const Table table;
  return table.entries;
}

}  // namespace graphics
