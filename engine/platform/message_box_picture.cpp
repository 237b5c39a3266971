/*
 * Paints a message box straight into a CPU picture of kScreenWidth by kScreenHeight ARGB words.
 * FillRect and FillFramed lay down the clipped panel, the title strip and the buttons, and then
 * DrawText blends each glyph's coverage over them. BoxGlyphs caches the glyphs it renders, keyed
 * by code, and also the codes the font refused, so each character is asked of the font at most
 * once across the title, the text and the button labels. DimPicture is separate: it darkens
 * whatever the picture already holds, such as the frame behind the box.
 */
#include "engine/platform/message_box_picture.h"

#include <algorithm>

#include "engine/platform/render_device.h"

namespace platform {
namespace {

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

void FillRect(std::vector<uint32_t>& picture, const Rect& r, uint32_t argb) {
  // Clips the rectangle to the screen; an empty or off-screen rectangle gives left >= right or top
  // >= bottom and draws nothing.
  const int left = std::max(r.x, 0), right = std::min(r.GetRight(), kScreenWidth);
  const int top = std::max(r.y, 0), bottom = std::min(r.GetBottom(), kScreenHeight);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) {
    std::fill(picture.begin() + y * kScreenWidth + left, picture.begin() + y * kScreenWidth + right, argb);
  }
}

// A filled rectangle inside an outline `border` pixels wide.
void FillFramed(std::vector<uint32_t>& picture, const Rect& r, uint32_t fill, uint32_t outline, int border) {
  FillRect(picture, r, outline);
  // The inner fill shrinks by the border on every side: with border 2, a 100 x 30 rectangle keeps
  // a 96 x 26 fill inside a 2-pixel outline.
  FillRect(picture, {r.x + border, r.y + border, r.width - 2 * border, r.height - 2 * border}, fill);
}

// Blends `argb` over one pixel with a glyph coverage of 0 to 64.
void BlendPixel(uint32_t& pixel, uint32_t argb, uint32_t coverage) {
  uint32_t out = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    // Coverage 64 takes the colour whole and coverage 0 keeps the pixel, and the +32 rounds:
    // colour 255 over 0 at coverage 32 gives (8160 + 32) / 64 = 128. The result is always opaque.
    const uint32_t mixed = (Channel(argb, shift) * coverage + Channel(pixel, shift) * (64 - coverage) + 32) / 64;
    out |= mixed << shift;
  }
  pixel = out;
}

void DrawText(std::vector<uint32_t>& picture, const MessageBoxLine& line, uint32_t argb, BoxGlyphs& glyphs) {
  int cellX = line.origin.x;
  const int baseline = line.origin.y + glyphs.Ascent();
  // The pen moves right by each glyph's advance; a code the font cannot render is skipped without
  // moving the pen.
  for (uint32_t code : Cp932Codes(line.text)) {
    const GlyphBitmap* glyph = glyphs.Get(code);
    if (!glyph) continue;
    // Glyph origins are relative to the cell and to the baseline, which sits Ascent below the
    // line's origin. Rows and columns that fall off the screen are clipped one by one.
    const int left = cellX + glyph->originX, top = baseline - glyph->originY;
    for (int y = 0; y < glyph->boxHeight; ++y) {
      const int py = top + y;
      if (py < 0 || py >= kScreenHeight) continue;
      for (int x = 0; x < glyph->boxWidth; ++x) {
        const int px = left + x;
        const uint8_t coverage = glyph->coverage[static_cast<size_t>(y) * glyph->boxWidth + x];
        if (px < 0 || px >= kScreenWidth || coverage == 0) continue;
        BlendPixel(picture[static_cast<size_t>(py) * kScreenWidth + px], argb, coverage);
      }
    }
    cellX += glyph->cellIncX;
  }
}

}  // namespace

const GlyphBitmap* BoxGlyphs::Get(uint32_t cp932Code) {
  if (auto it = rendered_.find(cp932Code); it != rendered_.end()) return &it->second;
  // Failures are remembered as well, so a character the font cannot render is not tried again.
  if (failed_.count(cp932Code)) return nullptr;
  GlyphBitmap glyph;
  if (!font_.Render(cp932Code, glyph)) {
    failed_[cp932Code] = true;
    return nullptr;
  }
  // std::map keeps its nodes in place, so the returned pointer stays valid for as long as this
  // BoxGlyphs lives.
  return &rendered_.emplace(cp932Code, std::move(glyph)).first->second;
}

int BoxGlyphs::Advance(uint32_t cp932Code) {
  const GlyphBitmap* glyph = Get(cp932Code);
  return glyph ? glyph->cellIncX : 0;
}

void DimPicture(std::vector<uint32_t>& picture, int percent) {
  // Percent is clamped to 0..100 and mapped onto 0..256. At 50 the scale is 128, so a channel of
  // 200 becomes 200 * 128 >> 8 = 100; at 100 the channel is left unchanged.
  const auto scale = static_cast<uint32_t>(std::clamp(percent, 0, 100) * 256 / 100);
  for (uint32_t& pixel : picture) {
    uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) out |= ((Channel(pixel, shift) * scale) >> 8) << shift;
    pixel = out;
  }
}

void DrawMessageBox(std::vector<uint32_t>& picture, const MessageBoxLayout& layout, int focus, BoxGlyphs& glyphs,
                    const MessageBoxLook& look) {
  // A picture of any other size is left untouched.
  if (picture.size() != static_cast<size_t>(kScreenWidth) * kScreenHeight) return;
  FillFramed(picture, layout.panel, look.panel, look.panelBorder, look.border);
  const Rect& strip = layout.titleStrip;
  // The title strip keeps the outline on its top and sides but not along its bottom, so it runs
  // straight into the panel body.
  FillRect(picture, {strip.x + look.border, strip.y + look.border, strip.width - 2 * look.border, strip.height - look.border},
           look.titleStrip);
  DrawText(picture, layout.title, look.titleText, glyphs);
  for (const MessageBoxLine& line : layout.lines) DrawText(picture, line, look.text, glyphs);
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    const MessageBoxButton& b = layout.buttons[i];
    const bool focused = static_cast<int>(i) == focus;
    FillFramed(picture, b.rect, focused ? look.buttonFocused : look.button, focused ? look.panelBorder : look.buttonBorder,
               look.border);
    int labelWidth = 0;
    // Labels are centred on their glyph advances: a label 48 wide on an 80-wide button starts 16
    // pixels in. Vertically, the font height stands for the label's height.
    for (uint32_t code : Cp932Codes(b.label)) labelWidth += glyphs.Advance(code);
    const MessageBoxLine label{b.label, {b.rect.x + (b.rect.width - labelWidth) / 2,
                                         b.rect.y + (b.rect.height - look.fontHeight) / 2}};
    DrawText(picture, label, look.buttonText, glyphs);
  }
}

}  // namespace platform
