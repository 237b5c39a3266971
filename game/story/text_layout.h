#pragma once
// Laying a scenario line's message text out into the message window: the
// ruby markup "｜base《ruby》…｜" is removed and measured into spans, the
// text is cut into display lines (at "\n", or after 50 bytes, 51 when an
// "@" follows, never inside a double-byte character), the first three lines
// are shown and their page goes to the backlog.
#include <deque>
#include <vector>

#include "game/story/message_window.h"
#include "game/story/text_line.h"

namespace story {

// The text without its ruby markup and the complete ruby groups found in it.
struct RubyText {
  utility::String shown;
  std::deque<RubySpan> spans;  // in text order; offsets into `shown`
  bool ok = true;              // false: a group was left open or unbalanced
};
RubyText ParseRuby(const utility::String& text);

// Makes one display line of `text` (bytes [lineStart, lineEnd) of the shown
// text), moves the spans that belong to it from the front of `spans` onto it
// (a span that crosses lineEnd is split between its pairs) and appends it to
// `pending`.
void BuildTextLines(const utility::String& text, std::deque<RubySpan>& spans, std::vector<TextLine>& pending,
                    int lineStart, int lineEnd);

// Cuts the shown text into display lines; empty lines make none.
std::vector<TextLine> SplitTextLines(const utility::String& shown, std::deque<RubySpan> spans);

// Lays `text` out into `window`: its pending lines become every display line
// of the text, the first three are shown (laid out, not yet revealed) and
// pushed to the backlog as one page; the reveal starts again at line 0. Bad ruby markup shows the box
// "<sheet> <n>行目 ルビ設定が不正" (n = lineIndex + 1) and asks the window to
// close; the text is still shown with the complete groups. False when there
// is no text to show.
bool ShowText(MessageWindow& window, const utility::String& text, const utility::String& sheetName, int lineIndex);

// Clears the display lines and shows the first three pending lines on them,
// laid out, with their spans; `page` gets their texts. False when there was
// no pending line.
bool ShowPendingLines(MessageWindow& window, TextPage& page);

}  // namespace story
