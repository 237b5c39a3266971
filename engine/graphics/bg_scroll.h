#pragma once
// The scroll state of a picture that repeats endlessly behind the fixed
// 640 x 480 view: running offsets, and the view cut into at most four pieces
// of the picture (main, wrapped in x, wrapped in y, wrapped in both).
// Animation tracks also keep one as the saved drawing state of their
// previous picture during a cross-fade.
#include <array>

#include "engine/platform/geometry.h"

namespace graphics {

struct BgScroll {
  int crossfadeDuration = 0;  // ms
  int crossfadeElapsed = 0;   // ms
  std::array<platform::Rect, 4> source{};  // parts of the picture to draw, pieces 0-3
  std::array<platform::Rect, 4> dest{};  // x, y: where each piece lands in the view (width, height carried along)
  double offsetX = 0;             // the view's top-left corner in picture coordinates
  double offsetY = 0;
  platform::ArgbColor colour;
  std::array<int, 4> params1{};  // [0] speed in x, [1] speed in y, pixels per second
  std::array<int, 4> params2{};
  bool scroll = false;
  // Piece 1: the view is split in x; piece 2: split in y; piece 3: both. Piece 0 belongs to the crossfade.
  std::array<bool, 4> pieceActive{};

  // Advances the offsets by `ms` milliseconds of scrolling over a W x H
  // picture (at least the view's size on a scrolled axis) and recomputes the pieces.
  void Update(int ms, int pictureWidth, int pictureHeight);
  void SetPieceActive(int piece, bool on);
};

}  // namespace graphics
