#pragma once
// Sprites drawn straight into 32-bit memory, for SDL's software renderer
// (internal to engine/platform). SDL fills a turned quad one triangle texel
// at a time and blends a tinted copy without SIMD, several times slower than
// a plain copy; pixman's copies, a two-pass filter for stretches and a texel
// walker blending four pixels at a time for turned quads keep every sprite
// near that copy.
#include <cstddef>
#include <cstdint>

#include "engine/platform/geometry.h"
#include "engine/platform/render_device.h"

namespace platform::soft {

// ARGB words in memory, rows of `pitchBytes` bytes (a multiple of 4).
struct PixelView {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitchBytes = 0;
};

// The pixels of `target` a call may write: all of them, or those inside
// `clip` when it is given. False when none.
inline bool TargetClip(const PixelView& target, const RectEdges* clip, RectEdges& out) {
  const RectEdges all{0, 0, target.width, target.height};
  if (clip == nullptr) return IntersectRects(all, all, out);
  return IntersectRects(all, *clip, out);
}

// `count` straight-alpha pixels modulated by `argb` as SDL modulates a
// texture (each channel c * m / 255, alpha too) and premultiplied, the form
// CompositeQuad blends.
void PremultiplyModulated(const uint32_t* straight, size_t count, uint32_t argb, uint32_t* out);

// Blends the `source` rectangle of the premultiplied `texture` over
// `target`: the texel at (u, v) from the rectangle's top left lands at
// transform.Apply(origin + (u, v)), each pixel taking the texel under its
// centre. A source reaching past the texture is cut to it without moving
// the rest; a transform that flattens the quad, or one too extreme for
// 16.16 fixed-point steps, draws nothing.
//
// Each of these draws writes, where `clip` is given, only the pixels
// inside it, each exactly as the draw without it writes it, so a part of
// the picture can be composed again alone.
void CompositeQuad(const PixelView& target, const PixelView& texture, const RectEdges& source, PointF origin,
                   const Matrix2D& transform, const RectEdges* clip = nullptr);

// Blends the `source` rectangle of the premultiplied `texture` with its top
// left at `at`, texel for pixel; a source reaching past the texture is cut.
void CopyRect(const PixelView& target, const PixelView& texture, const RectEdges& source, Point at,
              const RectEdges* clip = nullptr);

// Blends the `source` rectangle of the premultiplied `texture` stretched
// over the pixels of `dest`, filtered from the four nearest texels with
// 7-bit weights (pixman's bilinear filter, truncated alike); texels at the
// source's edges reach to the edges of `dest` (SDL's linear stretch).
void StretchRect(const PixelView& target, const PixelView& texture, const RectEdges& source, const Rect& dest,
                 const RectEdges* clip = nullptr);

}  // namespace platform::soft
