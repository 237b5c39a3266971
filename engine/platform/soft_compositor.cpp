#include "engine/platform/soft_compositor.h"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace platform::soft {
namespace {

// Rows composited at once. A turned quad is drawn in bands, each as wide as
// the quad is within it, so little of its bounding box is blended in vain.
constexpr int kBandRows = 16;
// pixman's 16.16 fixed-point numbers stop at 32767.
constexpr double kFixedLimit = 32000.0;

struct ImageDeleter {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using OwnedImage = std::unique_ptr<pixman_image_t, ImageDeleter>;

// (x * y) / 255, rounded.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// `v` as a pixel index within 0..limit (coordinates may lie far off screen).
int ClampToInt(double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); }

// A pixman image over the `part` of `view` (inside it), sharing its memory.
OwnedImage Wrap(const PixelView& view, const RectEdges& part) {
  uint32_t* first = view.pixels + static_cast<size_t>(part.top) * static_cast<size_t>(view.pitchBytes / 4) +
                    static_cast<size_t>(part.left);
  return OwnedImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, part.Width(), part.Height(), first, view.pitchBytes));
}

struct PointD {
  double x, y;
};

// The x extent of the convex quad `q` within the rows y0..y1; false when it has none there.
bool SpanInRows(const std::array<PointD, 4>& q, double y0, double y1, double& xMin, double& xMax) {
  xMin = INFINITY;
  xMax = -INFINITY;
  for (size_t i = 0; i < 4; ++i) {
    PointD a = q[i], b = q[(i + 1) % 4];
    if (a.y > b.y) std::swap(a, b);
    if (b.y < y0 || a.y > y1) continue;
    const double dy = b.y - a.y;
    if (dy <= 0) {  // a level edge
      xMin = std::min({xMin, a.x, b.x});
      xMax = std::max({xMax, a.x, b.x});
      continue;
    }
    for (double y : {std::max(a.y, y0), std::min(b.y, y1)}) {
      const double x = a.x + (b.x - a.x) * (y - a.y) / dy;
      xMin = std::min(xMin, x);
      xMax = std::max(xMax, x);
    }
  }
  return xMin <= xMax;
}

}  // namespace

void PremultiplyModulated(const uint32_t* straight, size_t count, uint32_t argb, uint32_t* out) {
  const uint32_t ma = argb >> 24, mr = (argb >> 16) & 0xFF, mg = (argb >> 8) & 0xFF, mb = argb & 0xFF;
  const bool white = mr == 255 && mg == 255 && mb == 255;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = straight[i];
    uint32_t a = p >> 24;
    if (ma != 255) a = Mul255(a, ma);
    if (a == 0) {
      out[i] = 0;
      continue;
    }
    uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (!white) {
      r = Mul255(r, mr);
      g = Mul255(g, mg);
      b = Mul255(b, mb);
    }
    if (a != 255) {
      r = Mul255(r, a);
      g = Mul255(g, a);
      b = Mul255(b, a);
    }
    out[i] = a << 24 | r << 16 | g << 8 | b;
  }
}

void CompositeQuad(const PixelView& target, const PixelView& texture, const RectEdges& source, PointF origin,
                   const Matrix2D& transform) {
  RectEdges cut;
  if (!IntersectRects(source, {0, 0, texture.width, texture.height}, cut)) return;
  if (target.pixels == nullptr || texture.pixels == nullptr || target.width <= 0 || target.height <= 0) return;
  const int w = cut.Width(), h = cut.Height();
  // Quad-local (u, v) maps to (u * a + v * b + tx, u * c + v * d + ty).
  const double a = transform.m11, b = transform.m21, c = transform.m12, d = transform.m22;
  const double ox = double{origin.x} + (cut.left - source.left), oy = double{origin.y} + (cut.top - source.top);
  const double tx = ox * a + oy * b + transform.dx, ty = ox * c + oy * d + transform.dy;
  const double det = a * d - b * c;
  for (double v : {a, b, c, d, tx, ty}) {
    if (!std::isfinite(v) || std::fabs(v) > 1e7) return;
  }
  if (std::fabs(det) < 1e-9) return;
  // The inverse, screen point to quad-local texel.
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  if (std::max({std::fabs(ia), std::fabs(ib), std::fabs(ic), std::fabs(id)}) > kFixedLimit) return;

  const std::array<PointD, 4> quad{PointD{tx, ty}, PointD{w * a + tx, w * c + ty},
                                   PointD{w * a + h * b + tx, w * c + h * d + ty}, PointD{h * b + tx, h * d + ty}};
  double yMin = quad[0].y, yMax = quad[0].y;
  for (const PointD& p : quad) {
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  // One pixel of margin: a bilinear edge reaches half a pixel past the quad.
  const int top = ClampToInt(std::floor(yMin) - 1, target.height);
  const int bottom = ClampToInt(std::ceil(yMax) + 1, target.height);
  if (top >= bottom) return;

  OwnedImage dst = Wrap(target, {0, 0, target.width, target.height});
  OwnedImage src = Wrap(texture, cut);
  if (!dst || !src) return;
  pixman_image_set_filter(src.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);

  for (int y0 = top; y0 < bottom; y0 += kBandRows) {
    const int y1 = std::min(y0 + kBandRows, bottom);
    double xMin = 0, xMax = 0;
    if (!SpanInRows(quad, y0 - 1.0, y1 + 1.0, xMin, xMax)) continue;
    const int left = ClampToInt(std::floor(xMin) - 1, target.width);
    const int right = ClampToInt(std::ceil(xMax) + 1, target.width);
    if (left >= right) continue;
    // pixman samples the source at transform(band pixel centre); the band's
    // corner in the translation keeps the fixed-point numbers small.
    const double u0 = ia * (left - tx) + ib * (y0 - ty), v0 = ic * (left - tx) + id * (y0 - ty);
    if (std::fabs(u0) > kFixedLimit || std::fabs(v0) > kFixedLimit) continue;
    pixman_transform_t m{{{pixman_double_to_fixed(ia), pixman_double_to_fixed(ib), pixman_double_to_fixed(u0)},
                          {pixman_double_to_fixed(ic), pixman_double_to_fixed(id), pixman_double_to_fixed(v0)},
                          {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(src.get(), &m);
    pixman_image_composite32(PIXMAN_OP_OVER, src.get(), nullptr, dst.get(), 0, 0, 0, 0, left, y0, right - left,
                             y1 - y0);
  }
}

void CopyRect(const PixelView& target, const PixelView& texture, const RectEdges& source, Point at) {
  RectEdges cut, shown;
  if (target.pixels == nullptr || texture.pixels == nullptr) return;
  if (!IntersectRects(source, {0, 0, texture.width, texture.height}, cut)) return;
  const int64_t left = int64_t{at.x} + (cut.left - source.left), top = int64_t{at.y} + (cut.top - source.top);
  if (left >= target.width || top >= target.height || left + cut.Width() <= 0 || top + cut.Height() <= 0) return;
  const RectEdges to{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left) + cut.Width(),
                     static_cast<int>(top) + cut.Height()};
  if (!IntersectRects(to, {0, 0, target.width, target.height}, shown)) return;
  OwnedImage dst = Wrap(target, {0, 0, target.width, target.height});
  OwnedImage src = Wrap(texture, cut);
  if (!dst || !src) return;
  pixman_image_composite32(PIXMAN_OP_OVER, src.get(), nullptr, dst.get(), shown.left - to.left, shown.top - to.top, 0,
                           0, shown.left, shown.top, shown.Width(), shown.Height());
}

void StretchRect(const PixelView& target, const PixelView& texture, const RectEdges& source, const Rect& dest) {
  RectEdges cut, shown;
  if (target.pixels == nullptr || texture.pixels == nullptr || dest.width <= 0 || dest.height <= 0) return;
  if (!IntersectRects(source, {0, 0, texture.width, texture.height}, cut)) return;
  // Texels per pixel.
  const double sx = static_cast<double>(source.Width()) / dest.width;
  const double sy = static_cast<double>(source.Height()) / dest.height;
  if (!(sx < kFixedLimit && sy < kFixedLimit)) return;
  // A source cut to the texture shrinks its destination alike.
  const Rect to{dest.x + static_cast<int>(std::lround((cut.left - source.left) / sx)),
                dest.y + static_cast<int>(std::lround((cut.top - source.top) / sy)),
                static_cast<int>(std::lround(cut.Width() / sx)), static_cast<int>(std::lround(cut.Height() / sy))};
  if (!IntersectRects(to.GetEdges(), {0, 0, target.width, target.height}, shown)) return;
  const double u0 = (shown.left - to.x) * sx, v0 = (shown.top - to.y) * sy;
  if (!(u0 + shown.Width() * sx < kFixedLimit && v0 + shown.Height() * sy < kFixedLimit)) return;
  OwnedImage dst = Wrap(target, shown);
  OwnedImage src = Wrap(texture, cut);
  if (!dst || !src) return;
  pixman_image_set_filter(src.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_PAD);
  pixman_transform_t m{{{pixman_double_to_fixed(sx), 0, pixman_double_to_fixed(u0)},
                        {0, pixman_double_to_fixed(sy), pixman_double_to_fixed(v0)},
                        {0, 0, pixman_fixed_1}}};
  pixman_image_set_transform(src.get(), &m);
  pixman_image_composite32(PIXMAN_OP_OVER, src.get(), nullptr, dst.get(), 0, 0, 0, 0, 0, 0, shown.Width(),
                           shown.Height());
}

}  // namespace platform::soft
