#include "engine/platform/soft_compositor.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/soft_blend.h"

namespace platform::soft {
namespace {

// 16.16 fixed-point numbers (pixman's, and the texel walk's steps) are kept below 32767.
constexpr double kFixedLimit = 32000.0;

struct ImageDeleter {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using OwnedImage = std::unique_ptr<pixman_image_t, ImageDeleter>;

// `v` as a pixel index within 0..limit (coordinates may lie far off screen).
int ClampToInt(double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); }

// A pixman image over the `part` of `view` (inside it), sharing its memory.
OwnedImage Wrap(const PixelView& view, const RectEdges& part) {
  uint32_t* first = view.pixels + static_cast<size_t>(part.top) * static_cast<size_t>(view.pitchBytes / 4) +
                    static_cast<size_t>(part.left);
  return OwnedImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, part.Width(), part.Height(), first, view.pitchBytes));
}

// The pixels x of a row whose texel coordinate t = slope * x + at lies in
// 0..limit, widened by one on each side (the walk checks every texel).
void NarrowSpan(double slope, double at, double limit, double& lo, double& hi) {
  if (slope == 0) {
    if (at < 0 || at >= limit) hi = lo - 1;
    return;
  }
  double a = -at / slope, b = (limit - at) / slope;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, std::floor(a) - 1);
  hi = std::min(hi, std::ceil(b) + 1);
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
                   const Matrix2D& transform, const RectEdges* clip) {
  RectEdges cut, within;
  if (!IntersectRects(source, {0, 0, texture.width, texture.height}, cut)) return;
  if (target.pixels == nullptr || texture.pixels == nullptr || !TargetClip(target, clip, within)) return;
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

  double yMin = ty, yMax = ty;
  for (double y : {w * c + ty, h * d + ty, w * c + h * d + ty}) {
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
  }
  const int top = std::max(ClampToInt(std::floor(yMin), target.height), within.top);
  const int bottom = std::min(ClampToInt(std::ceil(yMax) + 1, target.height), within.bottom);
  const size_t texturePitch = static_cast<size_t>(texture.pitchBytes / 4);
  const uint32_t* texels = texture.pixels + static_cast<size_t>(cut.top) * texturePitch + static_cast<size_t>(cut.left);
  // Each pixel takes the texel under its centre; u and v step in 16.16 fixed point along the row.
  const auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 65536.0)); };
  const int64_t du = fixed(ia), dv = fixed(ic);
  for (int y = top; y < bottom; ++y) {
    const double cy = y + 0.5 - ty;
    const double u0 = ia * (0.5 - tx) + ib * cy, v0 = ic * (0.5 - tx) + id * cy;  // at pixel x = 0
    double lo = 0, hi = target.width - 1;
    NarrowSpan(ia, u0, w, lo, hi);
    NarrowSpan(ic, v0, h, lo, hi);
    if (lo > hi) continue;
    // The texels inside the source form one run of the row: trim its ends, then walk it unchecked.
    const auto inside = [w, h](int64_t uu, int64_t vv) {
      return uu >= 0 && vv >= 0 && (uu >> 16) < w && (vv >> 16) < h;
    };
    int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
    int64_t u = fixed(u0 + ia * x0), v = fixed(v0 + ic * x0);
    while (x0 <= x1 && !inside(u, v)) {
      ++x0;
      u += du;
      v += dv;
    }
    while (x1 >= x0 && !inside(u + du * (x1 - x0), v + dv * (x1 - x0))) --x1;
    // Cut to the clip after the walk is set up, so each pixel takes the same texel.
    if (x0 < within.left) {
      u += du * (within.left - x0);
      v += dv * (within.left - x0);
      x0 = within.left;
    }
    x1 = std::min(x1, within.right - 1);
    uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                static_cast<ptrdiff_t>(y) * target.pitchBytes);
    const auto texel = [&] {
      const uint32_t t = texels[static_cast<size_t>(v >> 16) * texturePitch + static_cast<size_t>(u >> 16)];
      u += du;
      v += dv;
      return t;
    };
    int x = x0;
#if defined(__SSE2__)
    for (; x + 3 <= x1; x += 4) {
      const uint32_t t0 = texel(), t1 = texel(), t2 = texel(), t3 = texel();
      const __m128i s4 = _mm_set_epi32(static_cast<int>(t3), static_cast<int>(t2), static_cast<int>(t1),
                                       static_cast<int>(t0));
      __m128i* at = reinterpret_cast<__m128i*>(row + x);
      _mm_storeu_si128(at, Over4(s4, _mm_loadu_si128(at)));
    }
#endif
    for (; x <= x1; ++x) row[x] = Over(texel(), row[x]);
  }
}

void CopyRect(const PixelView& target, const PixelView& texture, const RectEdges& source, Point at,
              const RectEdges* clip) {
  RectEdges cut, shown, within;
  if (target.pixels == nullptr || texture.pixels == nullptr || !TargetClip(target, clip, within)) return;
  if (!IntersectRects(source, {0, 0, texture.width, texture.height}, cut)) return;
  const int64_t left = int64_t{at.x} + (cut.left - source.left), top = int64_t{at.y} + (cut.top - source.top);
  if (left >= target.width || top >= target.height || left + cut.Width() <= 0 || top + cut.Height() <= 0) return;
  const RectEdges to{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left) + cut.Width(),
                     static_cast<int>(top) + cut.Height()};
  if (!IntersectRects(to, within, shown)) return;
  OwnedImage dst = Wrap(target, {0, 0, target.width, target.height});
  OwnedImage src = Wrap(texture, cut);
  if (!dst || !src) return;
  pixman_image_composite32(PIXMAN_OP_OVER, src.get(), nullptr, dst.get(), shown.left - to.left, shown.top - to.top, 0,
                           0, shown.left, shown.top, shown.Width(), shown.Height());
}

}  // namespace platform::soft
