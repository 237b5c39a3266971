/*
 * Advances a wrapping background scroll and recomputes its pieces, up to four. Update moves each
 * axis's offset and lets StepAxis set that axis's split. It then copies the geometry to the pieces
 * that share it, so pieces 2 and 3 follow 0 and 1 in x, and pieces 1 and 3 follow 0 and 2 in y.
 */
#include "engine/gui/bg_scroll.h"

#include "engine/gui/saturate.h"

namespace gui {

namespace {

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// One axis of the view: picks the x or the y members of the rectangles.
struct Axis {
  int platform::Rect::*pos;
  int platform::Rect::*len;
};

constexpr Axis kX{&platform::Rect::x, &platform::Rect::width};
constexpr Axis kY{&platform::Rect::y, &platform::Rect::height};

// The five cases of one axis for the main piece m and the wrapped piece w.
// Returns the new split state, or -1 when the split is unchanged.
int StepAxis(BgScroll& s, const Axis& a, double& offset, double speed, int view, int picture, std::size_t m, std::size_t w) {
  const int mainSource = TruncateToInt(offset);
  s.source[m].*a.pos = mainSource;
  // The view starts before the picture. For example, moving forward with view 640, picture 1000
  // and offset -100 draws picture 0..540 at view x 100 and picture 900..1000 at view x 0.
  if ((speed > 0 && offset < 0) || (speed < 0 && -view < offset && offset < 0)) {
    s.source[m].*a.len = mainSource + view;
    s.source[w].*a.len = view - s.source[m].*a.len;
    s.source[w].*a.pos = picture - s.source[w].*a.len;
    s.dest[w].*a.pos = 0;
    s.dest[m].*a.pos = -mainSource;
    s.source[m].*a.pos = 0;
    return 1;
  }
  // Wraps the offset back into the picture, so one piece again covers the whole view.
  if (speed > 0 && offset >= picture) {
    offset -= picture;
    s.source[m].*a.pos = TruncateToInt(offset);
    s.source[m].*a.len = view;
    s.source[w].*a.pos = 0;
    s.source[w].*a.len = 0;
    s.dest[m].*a.pos = 0;
    s.dest[w].*a.pos = 0;
    return 0;
  }
  // The view runs past the picture's far edge. For example, offset 700 with a 1000-wide picture
  // draws 700..1000 at view x 0 and 0..340 after it at x 300.
  if (offset + view > picture && (speed < 0 || offset < picture)) {
    s.source[w].*a.len = view - (picture - mainSource);
    s.source[m].*a.len = view - s.source[w].*a.len;
    s.source[w].*a.pos = 0;
    s.dest[m].*a.pos = 0;
    s.dest[w].*a.pos = s.source[m].*a.len;
    return 1;
  }
  if (speed < 0 && offset + view <= 0) {
    offset = picture - view;
    s.source[m].*a.pos = TruncateToInt(offset);
    s.source[m].*a.len = view;
    s.source[w].*a.pos = 0;
    s.source[w].*a.len = 0;
    s.dest[m].*a.pos = 0;
    s.dest[w].*a.pos = 0;
    return 0;
  }
  return -1;
}

void CopyAxis(BgScroll& s, const Axis& a, std::size_t from, std::size_t to) {
  s.source[to].*a.pos = s.source[from].*a.pos;
  s.source[to].*a.len = s.source[from].*a.len;
  s.dest[to].*a.pos = s.dest[from].*a.pos;
  s.dest[to].*a.len = s.dest[from].*a.len;
}

}  // namespace

void BgScroll::Update(int ms, int width, int height) {
  if (!scrolling) return;
  // Speeds are pixels per second, so 33 ms at 60 px/s moves the offset by 1.98.
  const double s = ms / 1000.0;
  const double vx = param1[0];
  const double vy = param1[1];
  if (vx != 0) {
    offsetX = ClampOffset(offsetX + vx * s);
    const int split = StepAxis(*this, kX, offsetX, vx, kViewWidth, width, 0, 1);
    if (split >= 0) pieceActive[1] = split == 1;
    CopyAxis(*this, kX, 0, 2);
    CopyAxis(*this, kX, 1, 3);
  }
  if (vy != 0) {
    offsetY = ClampOffset(offsetY + vy * s);
    source[1].y = TruncateToInt(offsetY);
    const int split = StepAxis(*this, kY, offsetY, vy, kViewHeight, height, 0, 2);
    if (split >= 0) pieceActive[2] = split == 1;
    if (pieceActive[1]) {
      CopyAxis(*this, kY, 0, 1);
      CopyAxis(*this, kY, 2, 3);
    }
  }
  pieceActive[3] = pieceActive[1] && pieceActive[2];
}

}  // namespace gui
