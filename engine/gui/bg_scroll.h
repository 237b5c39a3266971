#pragma once
// BgScroll: the scroll state of a picture that repeats endlessly behind the
// 640 x 480 view, cut into at most four pieces (piece 1 wraps in x, piece 2
// in y, piece 3 both). Animation tracks also keep one as the saved drawing
// state of their previous picture during a cross-fade.
#include <array>
#include <cstddef>

#include "engine/platform/geometry.h"

namespace gui {

struct BgScroll {
  int crossfadeDuration = 0;  // ms
  int crossfadeElapsed = 0;   // ms
  std::array<platform::Rect, 4> source{};  // parts of the picture to draw
  std::array<platform::Rect, 4> dest{};    // x, y: offset in the view (width, height carried along)
  double offsetX = 0.0;  // the view's top-left corner in picture coordinates
  double offsetY = 0.0;
  platform::ArgbColor color;
  std::array<int, 4> param1{};  // [0] speed x, [1] speed y, pixels per second
  std::array<int, 4> param2{};
  bool scrolling = false;
  std::array<bool, 4> pieceActive{};  // piece 0's flag belongs to the cross-fade

  // Advances the offsets by `ms` and recomputes the pieces for a picture of
  // width x height (expected to cover the view). Nothing unless scrolling.
  void Update(int ms, int width, int height);
  void SetPieceActive(int piece, bool active) {
    if (piece >= 0 && piece < 4) pieceActive[static_cast<std::size_t>(piece)] = active;
  }
};

}  // namespace gui
