#pragma once
// The glyph font: anti-aliased outlines of single characters, the stand-in
// of a GDI font asked for grey-level glyph bitmaps. FreeType renders, and
// fontconfig finds the face: the named face when installed, otherwise any
// face with Japanese coverage. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One rendered character, laid out as GDI's glyph metrics lay it out.
struct GlyphBitmap {
  int cellIncX = 0;   // advance to the next character's cell, pixels
  int originX = 0;    // box left edge relative to the cell's left edge
  int originY = 0;    // box top edge above the baseline
  int boxWidth = 0;   // black box, pixels; 0 for an empty glyph (a space)
  int boxHeight = 0;
  std::vector<uint8_t> coverage;  // boxWidth x boxHeight bytes, rows back to back, 0 (none) to 64 (full)
};

class GlyphFont {
public:
  ~GlyphFont();
  GlyphFont(const GlyphFont&) = delete;
  GlyphFont& operator=(const GlyphFont&) = delete;

  // Opens `cp932Face` or, when it is not installed, a Japanese face. `cellHeight`
  // is a GDI height: the full cell (ascent + descent), in pixels. Null when no
  // face with Japanese coverage can be opened.
  static std::unique_ptr<GlyphFont> Create(std::string_view cp932Face, int cellHeight);
  // The face the story text is drawn with ("HG創英ﾌﾟﾚｾﾞﾝｽEB", else a Japanese face).
  static std::unique_ptr<GlyphFont> CreateStoryFont(int cellHeight);

  int Height() const { return height_; }  // the cell height (tmHeight)
  int Ascent() const { return ascent_; }  // baseline below the cell top (tmAscent)
  // The family that was opened (UTF-8), for the log.
  const std::string& FamilyName() const;

  // Renders one character given by its code page 932 code (lead byte x 256 +
  // trail byte for a double-byte character, else the byte). False when the
  // code does not decode or the face cannot render it.
  bool Render(uint32_t cp932Code, GlyphBitmap& out);

private:
  struct Impl;
  explicit GlyphFont(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  int height_ = 0;
  int ascent_ = 0;
};

}  // namespace platform
