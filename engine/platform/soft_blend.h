#pragma once
// Blending premultiplied ARGB words, shared by the software compositor's
// copies, stretches and turned quads (internal to engine/platform).
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::soft {

// (x * y) / 255, rounded.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// Premultiplied `s` over `d`: d * (255 - s.alpha) / 255 + s, two channels at a time.
inline uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t sa = s >> 24;
  if (sa == 255) return s;
  if (sa == 0) return d;
  const uint32_t k = 255 - sa;
  uint32_t rb = (d & 0x00FF00FFu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((d >> 8) & 0x00FF00FFu) * k + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return s + (rb | ag);
}

#if defined(__SSE2__)
// Four premultiplied pixels `s` over `d` at once, as Over does one.
inline __m128i Over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i bias = _mm_set1_epi16(128);
  __m128i alpha = _mm_srli_epi32(s, 24);
  alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));  // each pixel's alpha in both of its 16-bit halves
  auto half = [&](__m128i dHalf, __m128i aHalf) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(dHalf, _mm_sub_epi16(full, aHalf)), bias);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  const __m128i lo = half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(alpha, alpha));
  const __m128i hi = half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(alpha, alpha));
  return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}
#endif

}  // namespace platform::soft
