#include "engine/graphics/bg_scroll.h"

#include <initializer_list>

#include "engine/platform/saturate.h"

namespace graphics {
namespace {

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// One axis of the scroll. Field pointers pick x/width or y/height of the
// rectangles; `main` and `wrapped` are piece indices.
struct Axis {
  int platform::Rect::*position;
  int platform::Rect::*size;
  int view;
};

// Advances one axis and cuts it at the picture's edge; returns the split flag.
bool ScrollAxis(BgScroll& s, const Axis& axis, double& offset, double speed, double seconds, int picture, int main,
                int wrapped, bool split) {
  platform::Rect& mainSource = s.source[main];
  platform::Rect& wrapSource = s.source[wrapped];
  platform::Rect& mainDest = s.dest[main];
  platform::Rect& wrapDest = s.dest[wrapped];
  const auto pos = axis.position;
  const auto size = axis.size;
  const int view = axis.view;

  offset += speed * seconds;
  mainSource.*pos = platform::TruncateToInt(offset);
  if ((speed > 0 && offset < 0) || (speed < 0 && offset > -view && offset < 0)) {
    // The view starts before the picture: its first part shows the picture's far end.
    int mainSize = mainSource.*pos + view;
    wrapSource.*size = view - mainSize;
    wrapSource.*pos = picture - wrapSource.*size;
    wrapDest.*pos = 0;
    mainDest.*pos = -(mainSource.*pos);
    mainSource.*pos = 0;
    mainSource.*size = mainSize;
    return true;
  }
  if (speed > 0 && offset >= picture) {
    offset -= picture;  // keeps the overshoot
  } else if (offset + view > picture && ((speed > 0 && offset < picture) || speed < 0)) {
    // The view runs past the picture's end: the rest comes from its start.
    wrapSource.*size = view - (picture - mainSource.*pos);
    mainSource.*size = view - wrapSource.*size;
    wrapSource.*pos = 0;
    mainDest.*pos = 0;
    wrapDest.*pos = mainSource.*size;
    return true;
  } else if (speed < 0 && offset + view <= 0) {
    offset = picture - view;  // drops the overshoot
  } else {
    return split;
  }
  mainSource.*pos = platform::TruncateToInt(offset);
  mainSource.*size = view;
  wrapSource.*pos = 0;
  wrapSource.*size = 0;
  mainDest.*pos = 0;
  wrapDest.*pos = 0;
  return false;
}

}  // namespace

void BgScroll::SetPieceActive(int piece, bool on) {
  if (piece >= 0 && piece < 4) pieceActive[piece] = on;
}

void BgScroll::Update(int ms, int pictureWidth, int pictureHeight) {
  if (!scroll) return;
  const double seconds = ms / 1000.0;
  const int vx = params1[0];
  const int vy = params1[1];
  if (vx != 0) {
    pieceActive[1] = ScrollAxis(*this, {&platform::Rect::x, &platform::Rect::width, kViewWidth}, offsetX, vx, seconds,
                                pictureWidth, 0, 1, pieceActive[1]);
    for (int i : {2, 3}) {
      source[i].x = source[i - 2].x;
      source[i].width = source[i - 2].width;
      dest[i].x = dest[i - 2].x;
      dest[i].width = dest[i - 2].width;
    }
  }
  if (vy != 0) {
    source[1].y = platform::TruncateToInt(offsetY + vy * seconds);  // piece 1 follows the new offset too
    pieceActive[2] = ScrollAxis(*this, {&platform::Rect::y, &platform::Rect::height, kViewHeight}, offsetY, vy,
                                seconds, pictureHeight, 0, 2, pieceActive[2]);
    if (pieceActive[1]) {
      for (int i : {1, 3}) {
        source[i].y = source[i - 1].y;
        source[i].height = source[i - 1].height;
        dest[i].y = dest[i - 1].y;
      }
    }
  }
  pieceActive[3] = pieceActive[1] && pieceActive[2];
}

}  // namespace graphics
