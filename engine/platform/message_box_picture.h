#pragma once
// Draws a laid-out message box into a 640 x 480 ARGB picture with the glyph
// font: the frame under it dimmed, the panel, its title, text and buttons.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform/glyph_font.h"
#include "engine/platform/message_box_layout.h"

namespace platform {

// The glyphs of one box, rendered once each. Main thread only (the font's rule).
class BoxGlyphs {
public:
  explicit BoxGlyphs(GlyphFont& font) : font_(font) {}
  // Null when the font cannot render the character.
  const GlyphBitmap* Get(uint32_t cp932Code);
  int Advance(uint32_t cp932Code);
  int Ascent() const { return font_.Ascent(); }

private:
  GlyphFont& font_;
  std::map<uint32_t, GlyphBitmap> rendered_;
  std::map<uint32_t, bool> failed_;
};

// Scales every pixel's colour to `percent` of its brightness; alpha becomes opaque.
void DimPicture(std::vector<uint32_t>& picture, int percent);

// Draws the box over `picture` (640 x 480 ARGB words, row-major) with the
// button `focus` (an index of layout.buttons, or -1) highlighted.
void DrawMessageBox(std::vector<uint32_t>& picture, const MessageBoxLayout& layout, int focus, BoxGlyphs& glyphs,
                    const MessageBoxLook& look = GetMessageBoxLook());

}  // namespace platform
