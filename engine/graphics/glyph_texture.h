#pragma once
// One character of Shift-JIS text as a texture: white pixels whose alpha is
// the glyph's coverage, over a cell of the character's advance by the font's
// line height. The text lines make one per character and draw only these.
#include <memory>

#include "engine/platform/geometry.h"
#include "engine/platform/glyph_font.h"
#include "engine/platform/render_device.h"
#include "engine/util/string.h"

namespace graphics {

struct GlyphTexture {
  std::shared_ptr<platform::Texture> texture;  // null when empty
  utility::String text;                        // the text the glyph was made from (kept, not drawn)
  int advance = 0;                             // cell width, pixels
  int lineHeight = 0;                          // the font's cell height, pixels
  // Used by the text line that owns the glyph.
  float position[3] = {0, 0, 0};
  platform::ArgbColor colour;
  bool flag = false;
  int fadeDuration = 0;  // ms
  int fadeElapsed = 0;   // ms

  // Renders the first character of `text` (CP932) with `font` into a new
  // texture of the current device. False (and the glyph left empty) when the
  // character cannot be rendered or the texture cannot be made.
  bool Create(const char* text, platform::GlyphFont& font);
  void Release();
};

}  // namespace graphics
