/*
 * Builds the glyphs for one line of message text and keeps the backlog of message pages. SetText
 * clears a line before storing new text, so the reveal count and the spans reset each time.
 * Backlog::ShowPage lays a stored page out onto its own three lines through SetText.
 */
#include "game/story/text_line.h"

#include "engine/platform/dx_graphics.h"

namespace story {

platform::GlyphFont* MessageGlyphFont() { return platform::GetDXGraphics().GetGlyphFont(); }

void TextLine::Clear() {
  text_ = utility::String();
  revealed_ = 0;
  spans_.clear();
  glyphs_.clear();
}

void TextLine::SetText(const utility::String& text, bool layout, platform::GlyphFont* font) {
  Clear();
  text_ = text;
  if (!layout) return;
  for (int i = 0; i < text_.GetLength();) {
    const int bytes = CharBytes(text_, i);
    const utility::String character = text_.Substr(i, i + bytes);
    graphics::GlyphTexture glyph;
    glyph.colour = {0, 0, 0, 0};
    glyph.flag = true;  // fading in
    glyph.fadeDuration = kFadeMs;
    glyph.fadeElapsed = 0;
    // When there is no font or glyph creation fails, the character is kept as the glyph's text.
    if (font == nullptr || !glyph.Create(character.GetText(), *font)) glyph.text = character;
    glyphs_.push_back(std::move(glyph));
    i += bytes;
  }
}

void Backlog::Push(const TextPage& page) {
  pages_.insert(pages_.begin(), page);
  // The newest pages are at the front, so the page dropped past the limit is the oldest.
  if (pages_.size() > kMaxPages) pages_.pop_back();
}

void Backlog::ShowPage(int index, platform::GlyphFont* font) {
  // shown_ is set even for an index that has no page.
  shown_ = index;
  const bool exists = index >= 0 && index < GetPageCount();
  for (int i = 0; i < TextPage::kLines; ++i) {
    lines_[i].SetText(exists ? pages_[static_cast<size_t>(index)].GetLine(i) : utility::String(), true, font);
  }
}

void Backlog::Clear() {
  pages_.clear();
  shown_ = 0;
}

}  // namespace story
