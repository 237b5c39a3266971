// Stretched copies for the software compositor: a bilinear filter split in
// two passes. Each pixel row first blends its two texel rows into 16-bit
// lanes, once per texel; each pixel then blends its two neighbouring texels
// of that row. Weights have 7 bits and the sum is truncated once at the end,
// which gives exactly the pixels of pixman's bilinear scale with its pad
// repeat, at a fraction of its cost. Runs of wholly clear texels are skipped.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/platform/soft_blend.h"
#include "engine/platform/soft_compositor.h"

namespace platform::soft {
namespace {

// 16.16 fixed-point texel coordinates are kept below 32767.
constexpr double kFixedLimit = 32000.0;
constexpr int kWeightBits = 7;
constexpr uint32_t kWeightOne = 1u << kWeightBits;
constexpr int kSumShift = 2 * kWeightBits;
constexpr int kUnscanned = -2;

// `v` in 16.16 fixed point, truncated.
int64_t Fixed(double v) { return static_cast<int64_t>(static_cast<int32_t>(v * 65536.0)); }

// The weight of the texel after the one a 16.16 coordinate falls in.
inline uint32_t NextWeight(int64_t v) {
  return static_cast<uint32_t>(v >> (16 - kWeightBits)) & (kWeightOne - 1);
}

// The first 16.16 texel coordinate of a pass with `step` texels per pixel
// starting `at`: the first pixel's centre, rounded as pixman rounds it, less
// half a texel (a texel's value sits at its centre).
int64_t FirstCoordinate(double at, int64_t step) { return Fixed(at) + ((step * 0x8000 + 0x8000) >> 16) - 0x8000; }

// The weights of a pixel's two texels, each repeated for the four lanes of a
// texel pair (left, right, left, right, ...).
struct alignas(16) PairWeights {
  int16_t lanes[8];
};

// Two neighbouring texels blended vertically, lane by lane: left and right
// of each channel side by side, so one multiply-add per pixel weighs them.
struct alignas(16) TexelPair {
  uint16_t lanes[8];
};

// Reused from call to call, one set per thread.
struct Scratch {
  // Per pixel column: its texel pair (an index into `pairs`) and weights.
  std::vector<int32_t> left;
  std::vector<PairWeights> weights;
  // A row blended vertically, four lanes per texel; entry t + 1 holds texel
  // t, entries 0 and width + 1 repeat the edge texels.
  std::vector<uint16_t> blended;
  // The row's texel pairs: pair p holds entries p and p + 1 of `blended`.
  std::vector<TexelPair> pairs;
  // Per texel row: the first and last texel that is not zero (lo > hi: none).
  std::vector<int32_t> spanLo, spanHi;
};

void ScanRow(const uint32_t* row, int width, int32_t& lo, int32_t& hi) {
  lo = 0;
  hi = width - 1;
#if defined(__SSE2__)
  const auto clear4 = [row](int at) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(four, _mm_setzero_si128())) == 0xFFFF;
  };
  while (lo + 4 <= width && clear4(lo)) lo += 4;
#endif
  while (lo < width && row[lo] == 0) ++lo;
#if defined(__SSE2__)
  while (hi - 3 >= lo && clear4(hi - 3)) hi -= 4;
#endif
  while (hi >= lo && row[hi] == 0) --hi;
}

// out[k] = top[k] * wTop + bottom[k] * wBottom, for the bytes of a run of texels.
void BlendRows(const uint8_t* top, const uint8_t* bottom, size_t count, uint32_t wTop, uint32_t wBottom,
               uint16_t* out) {
  size_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wt = _mm_set1_epi16(static_cast<int16_t>(wTop)), wb = _mm_set1_epi16(static_cast<int16_t>(wBottom));
  for (; k + 16 <= count; k += 16) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + k));
    const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), wt),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb));
    const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), wt),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), hi);
  }
#endif
  for (; k < count; ++k) out[k] = static_cast<uint16_t>(top[k] * wTop + bottom[k] * wBottom);
}

// Pairs `first`..`last` from the blended entries: lanes of neighbours side by side.
void PairUp(const uint16_t* blended, int first, int last, TexelPair* pairs) {
  int p = first;
#if defined(__SSE2__)
  for (; p + 1 <= last; p += 2) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + 4 * p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + 4 * p + 4));
    _mm_store_si128(reinterpret_cast<__m128i*>(&pairs[p]), _mm_unpacklo_epi16(here, next));
    _mm_store_si128(reinterpret_cast<__m128i*>(&pairs[p + 1]), _mm_unpackhi_epi16(here, next));
  }
#endif
  for (; p <= last; ++p) {
    const uint16_t* l = blended + 4 * p;
    for (int c = 0; c < 4; ++c) {
      pairs[p].lanes[2 * c] = l[c];
      pairs[p].lanes[2 * c + 1] = l[c + 4];
    }
  }
}

// The pixel of a texel pair under its weights.
inline uint32_t Across(const TexelPair& pair, const PairWeights& w) {
  uint32_t p = 0;
  for (int c = 0; c < 4; ++c) {
    const uint32_t sum = pair.lanes[2 * c] * static_cast<uint32_t>(w.lanes[0]) +
                         pair.lanes[2 * c + 1] * static_cast<uint32_t>(w.lanes[1]);
    p |= (sum >> kSumShift) << (8 * c);
  }
  return p;
}

// Blends the pixels first..end of `row` from their texel pairs.
void BlendAcross(uint32_t* row, int first, int end, const int32_t* left, const PairWeights* weights,
                 const TexelPair* pairs) {
  int i = first;
#if defined(__SSE2__)
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  const auto one = [&](int k) {
    const __m128i pair = _mm_load_si128(reinterpret_cast<const __m128i*>(&pairs[left[k]]));
    const __m128i w = _mm_load_si128(reinterpret_cast<const __m128i*>(&weights[k]));
    return _mm_srli_epi32(_mm_madd_epi16(pair, w), kSumShift);
  };
  for (; i + 4 <= end; i += 4) {
    const __m128i s = _mm_packus_epi16(_mm_packs_epi32(one(i), one(i + 1)), _mm_packs_epi32(one(i + 2), one(i + 3)));
    __m128i* at = reinterpret_cast<__m128i*>(row + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xFFFF) {
      _mm_storeu_si128(at, s);
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) != 0xFFFF) {
      _mm_storeu_si128(at, Over4(s, _mm_loadu_si128(at)));
    }
  }
#endif
  for (; i < end; ++i) row[i] = Over(Across(pairs[left[i]], weights[i]), row[i]);
}

}  // namespace

void StretchRect(const PixelView& target, const PixelView& texture, const RectEdges& source, const Rect& dest,
                 const RectEdges* clip) {
  RectEdges cut, shown, within;
  if (target.pixels == nullptr || texture.pixels == nullptr || dest.width <= 0 || dest.height <= 0) return;
  if (!TargetClip(target, clip, within)) return;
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

  const int texelsWide = cut.Width(), texelsHigh = cut.Height();
  const int wide = shown.Width(), high = shown.Height();
  const size_t pitch = static_cast<size_t>(texture.pitchBytes / 4);
  const uint32_t* texels = texture.pixels + static_cast<size_t>(cut.top) * pitch + static_cast<size_t>(cut.left);
  const int64_t stepX = Fixed(sx), stepY = Fixed(sy);

  thread_local Scratch scratch;
  Scratch& s = scratch;
  s.left.resize(static_cast<size_t>(wide));
  s.weights.resize(static_cast<size_t>(wide));
  s.blended.resize(static_cast<size_t>(texelsWide + 2) * 4);
  s.pairs.resize(static_cast<size_t>(texelsWide + 1));
  s.spanLo.assign(static_cast<size_t>(texelsHigh), kUnscanned);
  s.spanHi.resize(static_cast<size_t>(texelsHigh));
  // Texels past the edges repeat the edge texels: a pair reaching past one is that texel alone.
  int64_t vx = FirstCoordinate(u0, stepX);
  for (int i = 0; i < wide; ++i, vx += stepX) {
    const uint32_t right = NextWeight(vx);
    s.left[static_cast<size_t>(i)] = static_cast<int32_t>(std::clamp<int64_t>(vx >> 16, -1, texelsWide - 1)) + 1;
    PairWeights& w = s.weights[static_cast<size_t>(i)];
    for (int c = 0; c < 4; ++c) {
      w.lanes[2 * c] = static_cast<int16_t>(kWeightOne - right);
      w.lanes[2 * c + 1] = static_cast<int16_t>(right);
    }
  }
  const auto span = [&](int y, int32_t& lo, int32_t& hi) {
    const size_t at = static_cast<size_t>(y);
    if (s.spanLo[at] == kUnscanned) ScanRow(texels + at * pitch, texelsWide, s.spanLo[at], s.spanHi[at]);
    lo = std::min(lo, s.spanLo[at]);
    hi = std::max(hi, s.spanHi[at]);
  };

  // Texel coordinates step from the first pixel on the picture, clip or not,
  // so a clipped draw gives each pixel the value of the whole draw.
  const int clipFirst = std::max(within.left - shown.left, 0), clipEnd = std::min(within.right - shown.left, wide);
  int64_t vy = FirstCoordinate(v0, stepY);
  for (int j = 0; j < high; ++j, vy += stepY) {
    if (shown.top + j < within.top || shown.top + j >= within.bottom) continue;
    const uint32_t below = NextWeight(vy);
    const int y1 = static_cast<int>(std::clamp<int64_t>(vy >> 16, 0, texelsHigh - 1));
    const int y2 = below == 0 ? y1 : static_cast<int>(std::clamp<int64_t>((vy >> 16) + 1, 0, texelsHigh - 1));
    int32_t lo = texelsWide, hi = -1;
    span(y1, lo, hi);
    if (y2 != y1) span(y2, lo, hi);
    if (lo > hi) continue;
    // The pixels whose pair of texels (entries left and left + 1) meets lo..hi.
    const auto firstLeft = s.left.begin(), endLeft = s.left.end();
    const int first = std::max(static_cast<int>(std::lower_bound(firstLeft, endLeft, lo) - firstLeft), clipFirst);
    const int end = std::min(static_cast<int>(std::upper_bound(firstLeft, endLeft, hi + 1) - firstLeft), clipEnd);
    if (first >= end) continue;

    const int entryFirst = s.left[static_cast<size_t>(first)], entryLast = s.left[static_cast<size_t>(end - 1)] + 1;
    const int t0 = std::max(entryFirst - 1, 0), t1 = std::min(entryLast - 1, texelsWide - 1);
    uint16_t* blended = s.blended.data();
    BlendRows(reinterpret_cast<const uint8_t*>(texels + static_cast<size_t>(y1) * pitch + static_cast<size_t>(t0)),
              reinterpret_cast<const uint8_t*>(texels + static_cast<size_t>(y2) * pitch + static_cast<size_t>(t0)),
              static_cast<size_t>(t1 - t0 + 1) * 4, kWeightOne - below, below, blended + 4 * (t0 + 1));
    if (entryFirst == 0) std::copy_n(blended + 4, 4, blended);
    if (entryLast == texelsWide + 1) std::copy_n(blended + 4 * texelsWide, 4, blended + 4 * (texelsWide + 1));

    uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                static_cast<ptrdiff_t>(shown.top + j) * target.pitchBytes) +
                    shown.left;
    PairUp(blended, entryFirst, entryLast - 1, s.pairs.data());
    BlendAcross(row, first, end, s.left.data(), s.weights.data(), s.pairs.data());
  }
}

}  // namespace platform::soft
