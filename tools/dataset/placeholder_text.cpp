/*
 * Letters text into ARGB pixel buffers. The UTF-8 text is converted to CP932 and split into one-
 * and two-byte codes; each code's coverage bitmap, from a font cached per cell height, is blended
 * in, and the pen moves by each glyph's advance.
 */
#include "tools/dataset/placeholder_text.h"

#include <map>
#include <memory>
#include <string>

#include "engine/platform/codepage.h"
#include "engine/platform/glyph_font.h"

namespace dataset {
namespace {

platform::GlyphFont* FontOfHeight(int cellHeight) {
  // One font per height lives for the whole run; a null result is cached too, so creation is not
  // retried for that height.
  static std::map<int, std::unique_ptr<platform::GlyphFont>> fonts;
  auto found = fonts.find(cellHeight);
  if (found == fonts.end()) found = fonts.emplace(cellHeight, platform::GlyphFont::Create("", cellHeight)).first;
  return found->second.get();
}

bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Source-over of one colour with coverage 0..64 onto an ARGB pixel.
uint32_t Blend(uint32_t dst, uint32_t colour, int coverage) {
  // Coverage scales the colour's alpha: an opaque colour at coverage 32 gives a = 127, and over an
  // opaque pixel outA = 127 + 255*128/255 = 255.
  const uint32_t a = ((colour >> 24) * static_cast<uint32_t>(coverage)) / 64;
  auto mix = [&](int shift) {
    const uint32_t s = (colour >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    return ((s * a + d * (255 - a)) / 255) << shift;
  };
  const uint32_t da = dst >> 24;
  const uint32_t outA = a + da * (255 - a) / 255;
  return outA << 24 | mix(16) | mix(8) | mix(0);
}

}  // namespace

void DrawPlaceholderText(std::vector<uint32_t>& pixels, int width, int height, int x, int y, std::string_view utf8,
                         uint32_t argb, int cellHeight) {
  platform::GlyphFont* font = FontOfHeight(cellHeight);
  if (!font) return;
  const std::string text = platform::Utf8ToCp932(utf8);
  int penX = x;
  const int baseline = y + font->Ascent();
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t code = static_cast<uint8_t>(text[i]);
    // A lead byte at the very end of the text has no trail byte and is rendered as a one-byte
    // code.
    if (IsLeadByte(static_cast<uint8_t>(code)) && i + 1 < text.size()) {
      code = code << 8 | static_cast<uint8_t>(text[++i]);
    }
    platform::GlyphBitmap glyph;
    // A code the font cannot render is skipped without moving the pen.
    if (!font->Render(code, glyph)) continue;
    for (int gy = 0; gy < glyph.boxHeight; ++gy) {
      const int py = baseline - glyph.originY + gy;
      if (py < 0 || py >= height) continue;
      for (int gx = 0; gx < glyph.boxWidth; ++gx) {
        const int px = penX + glyph.originX + gx;
        const int coverage = glyph.coverage[static_cast<size_t>(gy) * glyph.boxWidth + gx];
        if (px < 0 || px >= width || coverage == 0) continue;
        uint32_t& p = pixels[static_cast<size_t>(py) * width + px];
        p = Blend(p, argb, coverage);
      }
    }
    penX += glyph.cellIncX;
  }
}

}  // namespace dataset
