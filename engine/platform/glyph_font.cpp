/*
 * Loads a scalable face that can show Japanese and renders CP932 characters from it as grey
 * coverage bitmaps. FindFace asks fontconfig for a best match biased towards Japanese and accepts
 * it only when the face really holds a Japanese probe character. Create tries the named face, then
 * any Japanese face, opens it with FreeType, and sizes it so that the face's Windows ascent plus
 * descent equals the requested cell height. Impl owns the FreeType library and face and frees the
 * face before the library. Render decodes one CP932 code to one character, rasterises it, and
 * rescales coverage to levels 0 to 64.
 */
#include "engine/platform/glyph_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <string>

#include "engine/platform/codepage.h"
#include "engine/util/sjis.h"

namespace platform {
namespace {

constexpr FcChar32 kJapaneseProbe = 0x3042;  // HIRAGANA LETTER A

struct FontFile {
  std::string path;
  int index = 0;
  std::string family;
};

// fontconfig's best match for the family, ranked towards Japanese faces;
// accepted only when it covers Japanese text.
bool FindFace(const std::string& utf8Family, FontFile& found) {
  // A fresh configuration is loaded and destroyed on every call.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return false;
  FcPattern* pattern = FcPatternCreate();
  // With an empty family, only the language and scalability requests steer the match.
  if (!utf8Family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Family.c_str()));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // fontconfig returns its closest face even when nothing fits, so the coverage test below is what
  // rejects a non-Japanese result.
  FcPattern* match = FcFontMatch(config, pattern, &result);
  bool ok = false;
  if (match != nullptr) {
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, kJapaneseProbe)) {
      // If the face has no index entry, the index stays 0.
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      found.path = reinterpret_cast<const char*>(file);
      found.index = index;
      if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
        found.family = reinterpret_cast<const char*>(family);
      }
      ok = true;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return ok;
}

}  // namespace

struct GlyphFont::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string family;
  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

GlyphFont::GlyphFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlyphFont::~GlyphFont() = default;

const std::string& GlyphFont::FamilyName() const { return impl_->family; }

std::unique_ptr<GlyphFont> GlyphFont::Create(std::string_view cp932Face, int cellHeight) {
  if (cellHeight < 1) return nullptr;
  FontFile file;
  // Falls back to any Japanese face when the named one is missing or cannot show Japanese.
  if (!FindFace(Cp932ToUtf8(cp932Face), file) && !FindFace("", file)) return nullptr;
  auto impl = std::make_unique<Impl>();
  // On each early return below, impl's destructor frees whatever was already made.
  if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
  if (FT_New_Face(impl->library, file.path.c_str(), file.index, &impl->face) != 0) return nullptr;
  impl->family = file.family;
  FT_Face face = impl->face;
  // Only outline faces can be sized to an arbitrary pixel height this way.
  if (!FT_IS_SCALABLE(face)) return nullptr;

  // A GDI height is the cell: the Windows ascent and descent together. Scale
  // the em so that they add up to the height asked for.
  double ascentUnits = face->ascender;
  double descentUnits = -face->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    ascentUnits = os2->usWinAscent;
    descentUnits = os2->usWinDescent;
  }
  double cellUnits = ascentUnits + descentUnits;
  if (cellUnits <= 0) return nullptr;
  // Example: 1000 units per em, win ascent 880 and descent 220, height 23: em = 23 * 1000 / 1100 ≈
  // 20.91 px, set as lround(1338.2) = 1338 in 26.6 fixed point.
  double emPixels = cellHeight * face->units_per_EM / cellUnits;
  // At 72 dpi one point is one pixel, so the size is in pixels.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64)), 72, 72) != 0) return nullptr;

  std::unique_ptr<GlyphFont> font(new GlyphFont(std::move(impl)));
  font->height_ = cellHeight;
  // Same example: 880 * 23 / 1100 = 18.4, rounded to 18.
  font->ascent_ = static_cast<int>(std::lround(ascentUnits * cellHeight / cellUnits));
  return font;
}

std::unique_ptr<GlyphFont> GlyphFont::CreateStoryFont(int cellHeight) {
  if (auto font = Create(SJ("HG創英ﾌﾟﾚｾﾞﾝｽEB").View(), cellHeight)) return font;
  return Create("", cellHeight);
}

bool GlyphFont::Render(uint32_t cp932Code, GlyphBitmap& out) {
  std::string bytes;
  // Codes above 0xFF are double-byte, with the lead byte in the high byte.
  if (cp932Code > 0xFF) bytes.push_back(static_cast<char>(cp932Code >> 8));
  bytes.push_back(static_cast<char>(cp932Code & 0xFF));
  std::wstring wide = Cp932ToWide(bytes);
  // The bytes must decode to exactly one character; U+FFFD means they did not decode.
  if (wide.size() != 1 || wide[0] == 0xFFFD) return false;

  FT_Face face = impl_->face;
  // Embedded bitmaps are skipped so that the outline is rendered at the scaled size.
  if (FT_Load_Char(face, static_cast<FT_ULong>(wide[0]), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // A glyph with no rows, such as a space, passes whatever its pixel mode.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) return false;

  GlyphBitmap glyph;
  // The advance is in 26.6 units; adding 32 rounds to the nearest pixel, so 864 (13.5 px) gives
  // 14.
  glyph.cellIncX = static_cast<int>((slot->advance.x + 32) >> 6);
  glyph.originX = slot->bitmap_left;
  glyph.originY = slot->bitmap_top;
  glyph.boxWidth = static_cast<int>(bitmap.width);
  glyph.boxHeight = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(size_t(glyph.boxWidth) * glyph.boxHeight);
  // With 256 grey levels, levels is 255: 255 maps to 64 and 128 maps to (8192 + 127) / 255 = 32.
  int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
  for (int y = 0; y < glyph.boxHeight; ++y) {
    // Rows are stepped by pitch, which may be wider than the bitmap's width.
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.boxWidth; ++x) {
      // GDI's grey bitmaps have 65 levels.
      glyph.coverage[size_t(y) * glyph.boxWidth + x] = static_cast<uint8_t>((row[x] * 64 + levels / 2) / levels);
    }
  }
  // `out` is written only on success; each failure above leaves it untouched.
  out = std::move(glyph);
  return true;
}

}  // namespace platform
