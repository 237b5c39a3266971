#pragma once
// The largest picture the game loads: larger ones are refused before any
// allocation (the game's own are at most a few thousand pixels wide).
#include <cstdint>

namespace graphics {

inline constexpr int kMaxPictureSide = 16384;                    // pixels, either side
inline constexpr int64_t kMaxPicturePixels = int64_t{64} << 20;  // width x height

}  // namespace graphics
