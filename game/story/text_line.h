#pragma once
// One line of message text (CP932) laid out as one glyph texture per
// character, the ruby groups over it, and the three-line page kept by the
// backlog. Lines are copied by value; copied glyphs share their textures.
#include <array>
#include <vector>

#include "engine/platform/geometry.h"
#include "engine/graphics/glyph_texture.h"
#include "engine/platform/glyph_font.h"
#include "engine/util/string.h"

namespace story {

// One ruby group of a message text. While the text is parsed, offsets count
// bytes of the shown text (markup removed); once the span belongs to a
// display line they are relative to that line's first byte.
struct RubySpan {
  static constexpr int kUnplaced = -10000;
  int layoutX = 0;  // the window's placement of the ruby; kUnplaced until placed
  int layoutY = 0;
  int start = 0;                    // first base text
  int end = 0;                      // just past the last base text
  utility::String rubyText;         // the ruby of every pair, joined
  std::vector<int> rubyLengths;     // bytes of each pair's ruby
  std::vector<int> basePositions;   // offset of each pair's base text
};

// True for the first byte of a CP932 double-byte character.
inline bool IsLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Bytes of the character at `i` of `text`: 2 for a lead byte with a trail
// byte after it, 1 otherwise (a lead byte at the end stands alone).
inline int CharBytes(const utility::String& text, int i) {
  return IsLeadByte(text[i]) && i + 1 < text.GetLength() ? 2 : 1;
}

// True when the bytes at `i` of `text` are those of `character`.
inline bool IsCharAt(const utility::String& text, int i, const utility::String& character) {
  if (i < 0 || i > text.GetLength()) return false;
  return text.View().substr(static_cast<size_t>(i), character.Bytes().size()) == character.View();
}

// The font message glyphs are made with: the graphics singleton's.
platform::GlyphFont* MessageGlyphFont();

class TextLine {
public:
  static constexpr int kFadeMs = 500;

  // Empties the text, the glyphs and the spans; nothing is revealed.
  void Clear();
  // Clears the line and stores `text`. With `layout`, also makes one glyph
  // per character ('@' included), transparent black, fading in over 500 ms.
  // A character the font cannot render keeps an empty glyph, so glyphs and
  // characters stay paired. Without a font every glyph is empty.
  void SetText(const utility::String& text, bool layout, platform::GlyphFont* font = MessageGlyphFont());

  const utility::String& GetText() const { return text_; }
  int GetTextLength() const { return text_.GetLength(); }
  // Bytes of the text shown so far.
  int GetRevealed() const { return revealed_; }
  void SetRevealed(int count) { revealed_ = count; }
  void AddRevealed(int count) { revealed_ += count; }
  void RevealAll() { revealed_ = text_.GetLength(); }
  std::vector<graphics::GlyphTexture>& GetGlyphs() { return glyphs_; }
  const std::vector<graphics::GlyphTexture>& GetGlyphs() const { return glyphs_; }
  std::vector<RubySpan>& GetRubySpans() { return spans_; }
  const std::vector<RubySpan>& GetRubySpans() const { return spans_; }
  platform::Point GetPosition() const { return position_; }

private:
  utility::String text_;
  int revealed_ = 0;
  platform::Point position_;  // kept at (0, 0): the window places its lines
  std::vector<graphics::GlyphTexture> glyphs_;
  std::vector<RubySpan> spans_;
};

// The three lines of one message page.
class TextPage {
public:
  static constexpr int kLines = 3;
  // Line 0..2; another index throws std::out_of_range.
  const utility::String& GetLine(int i) const { return lines_.at(static_cast<size_t>(i)); }
  void SetLine(int i, const utility::String& text) { lines_.at(static_cast<size_t>(i)) = text; }
  void CopyLines(const TextPage& other) { lines_ = other.lines_; }

private:
  std::array<utility::String, kLines> lines_;
};

// The last 50 message pages, newest first, and the page on show.
class Backlog {
public:
  static constexpr int kMaxPages = 50;

  // Inserts a copy at the front; the oldest page falls off past 50.
  void Push(const TextPage& page);
  // Shows page `index` (0 the newest) on the three display lines, laid out.
  // An index with no page shows three empty lines.
  void ShowPage(int index, platform::GlyphFont* font = MessageGlyphFont());
  void Clear();

  int GetShownPage() const { return shown_; }
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  const TextPage& GetPage(int index) const { return pages_[static_cast<size_t>(index)]; }
  TextLine& GetLine(int i) { return lines_[static_cast<size_t>(i)]; }
  const TextLine& GetLine(int i) const { return lines_[static_cast<size_t>(i)]; }

private:
  int shown_ = 0;
  std::vector<TextPage> pages_;
  TextLine lines_[TextPage::kLines];
};

}  // namespace story
