/*
 * Renders one Shift-JIS character into a texture. Create clears the previous glyph and renders the
 * character with the font. It then fills the cell with white pixels whose alpha is the glyph
 * coverage, and only after that stores the texture and its metrics.
 */
#include "engine/graphics/glyph_texture.h"

#include "engine/graphics/tile_grid.h"

namespace graphics {
namespace {

// These are the lead bytes of a two-byte character; 0x82 followed by 0xA0 becomes the code 0x82A0.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

void GlyphTexture::Release() {
  texture.reset();
  advance = 0;
  lineHeight = 0;
}

bool GlyphTexture::Create(const char* characters, platform::GlyphFont& font) {
  Release();
  text = characters != nullptr ? characters : "";
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.GetText());
  if (bytes[0] == 0) return false;
  uint32_t code = bytes[0];
  if (IsLeadByte(bytes[0]) && bytes[1] != 0) code = uint32_t{bytes[0]} << 8 | bytes[1];

  platform::GlyphBitmap glyph;
  if (!font.Render(code, glyph)) return false;
  platform::RenderDevice* device = platform::GetRenderDevice();
  if (device == nullptr || glyph.cellIncX < 1 || font.Height() < 1) return false;
  int textureWidth = 0, textureHeight = 0;
  RoundTextureSize(static_cast<unsigned>(glyph.cellIncX), static_cast<unsigned>(font.Height()), textureWidth,
                   textureHeight);
  std::shared_ptr<platform::Texture> made = device->CreateTexture(textureWidth, textureHeight);
  if (!made) return false;

  int pitch = 0;
  uint32_t* pixels = made->Lock(pitch);
  if (pixels == nullptr) return false;
  // Places the glyph's box in the cell: with ascent 14 and originY 10, its top row lands at y = 4.
  const int boxTop = font.Ascent() - glyph.originY;
  const int boxLeft = glyph.originX;
  for (int y = 0; y < font.Height(); ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + size_t(y) * pitch);
    for (int x = 0; x < glyph.cellIncX; ++x) {
      int gx = x - boxLeft;
      int gy = y - boxTop;
      uint32_t pixel = 0;
      if (gx >= 0 && gy >= 0 && gx < glyph.boxWidth && gy < glyph.boxHeight) {
        uint32_t g = glyph.coverage[size_t(gy) * glyph.boxWidth + gx];
        // Coverage scales to alpha by 255/64: 64 gives 255, 32 gives 127.
        pixel = (g * 255 / 64) << 24 | 0x00FFFFFFu;
      }
      row[x] = pixel;
    }
  }
  // The texture and metrics are set only here, so any earlier failure leaves the glyph empty.
  made->Unlock();
  texture = std::move(made);
  advance = glyph.cellIncX;
  lineHeight = font.Height();
  return true;
}

}  // namespace graphics
