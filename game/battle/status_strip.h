#pragma once
// What a portrait's status strip shows: six effect icons and the two digits
// of the HP percentage, as cells of the strip's picture.
#include <array>

namespace battle {

struct StatusStrip {
  // Icon cell per track: column = cell mod 10, row = cell div 10 on a
  // 16-pixel pitch from the track's first key; −1 hides the track.
  std::array<int, 6> icons{-1, -1, -1, -1, -1, -1};
  int tens = -1;  // digit 0 … 9 (cells six to a row), −1 hidden
  int units = 0;

  bool operator==(const StatusStrip&) const = default;
};

}  // namespace battle
