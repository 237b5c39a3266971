#pragma once
// Plain geometry and colour records shared by every layer. Screen
// coordinates are pixels of the 640 x 480 picture, origin top left.
#include <cstdint>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct PointF {
  float x = 0;
  float y = 0;
  bool operator==(const PointF&) const = default;
};

// Edge form of a rectangle: right and bottom are exclusive.
struct RectEdges {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const RectEdges&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int GetRight() const { return x + width; }
  int GetBottom() const { return y + height; }
  RectEdges GetEdges() const { return {x, y, x + width, y + height}; }
  bool Contains(int px, int py) const { return px >= x && py >= y && px < GetRight() && py < GetBottom(); }
  bool operator==(const Rect&) const = default;
};

// The intersection of two rectangles; false (and `out` untouched) when they do not overlap.
inline bool IntersectRects(const RectEdges& a, const RectEdges& b, RectEdges& out) {
  RectEdges r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
              a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.left >= r.right || r.top >= r.bottom) return false;
  out = r;
  return true;
}

struct ArgbColor {
  uint8_t alpha = 255;
  uint8_t red = 255;
  uint8_t green = 255;
  uint8_t blue = 255;
  uint32_t ToArgb() const {
    return uint32_t{alpha} << 24 | uint32_t{red} << 16 | uint32_t{green} << 8 | uint32_t{blue};
  }
  bool operator==(const ArgbColor&) const = default;
};

}  // namespace platform
