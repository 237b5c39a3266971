#pragma once
// The scroll state of a picture that repeats endlessly behind the fixed
// 640 x 480 view: running offsets, and the view cut into at most four pieces
// of the picture (main, wrapped in x, wrapped in y, wrapped in both).
#include "engine/platform/geometry.h"

namespace graphics {

struct BgScroll {
  int crossfadeDuration = 0;  // ms
  int crossfadeElapsed = 0;   // ms
  platform::Rect source[4] = {};  // parts of the picture to draw, pieces 0-3
  platform::Rect dest[4] = {};    // x, y: where each piece lands in the view (width, height carried along)
  double offsetX = 0;             // the view's top-left corner in picture coordinates
  double offsetY = 0;
  platform::ArgbColor colour;
  int params1[4] = {};  // [0] speed in x, [1] speed in y, pixels per second
  int params2[4] = {};
  bool scroll = false;
  // Piece 1: the view is split in x; piece 2: split in y; piece 3: both. Piece 0 belongs to the crossfade.
  bool pieceActive[4] = {};

  // Advances the offsets by `ms` milliseconds of scrolling over a W x H
  // picture (at least the view's size on a scrolled axis) and recomputes the pieces.
  void Update(int ms, int pictureWidth, int pictureHeight);
  void SetPieceActive(int piece, bool on);
};

}  // namespace graphics
