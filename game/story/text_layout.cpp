/*
 * Turns a message text into display lines for the message window. ParseRuby strips the ruby markup
 * and records each complete group as a span with byte offsets into the shown text. SplitTextLines
 * cuts that text into lines, and BuildTextLines hands each line the spans that fall within it,
 * splitting any span that crosses a line end. ShowText runs these steps in order and stores the
 * lines as the window's pending lines. It then fills the display lines through ShowPendingLines
 * and pushes the resulting page onto the backlog.
 */
#include "game/story/text_layout.h"

#include <algorithm>

#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace story {
namespace {

// The number of bytes after which a display line is cut.
constexpr int kLineBytes = 50;

// The next "｜" at or after `from`, stepping over whole characters; -1 when none.
int FindBar(const utility::String& text, int from) {
  // Steps over whole characters, so the bar is matched only at a character boundary.
  for (int i = from; i < text.GetLength(); i += CharBytes(text, i)) {
    if (IsCharAt(text, i, SJ("｜"))) return i;
  }
  return -1;
}

void MakeRelative(RubySpan& span, int lineStart) {
  // Placement is reset because the offsets now count from the line's first byte. For example,
  // start 52 on a line that begins at 50 becomes 2.
  span.layoutX = span.layoutY = RubySpan::kUnplaced;
  span.start -= lineStart;
  span.end -= lineStart;
  for (int& position : span.basePositions) position -= lineStart;
}

}  // namespace

RubyText ParseRuby(const utility::String& text) {
  RubyText out;
  const int length = text.GetLength();
  int copied = 0;  // text before this is in the shown text or consumed as markup
  // For "｜漢《かん》字《じ》｜です" the loop finds one group. The shown text becomes "漢字です", and the span gets
  // start 0, end 4, basePositions [0, 2], rubyText "かんじ" and rubyLengths [4, 2]; copied then moves
  // past the closing bar.
  for (int bar = FindBar(text, 0); bar >= 0; bar = FindBar(text, copied)) {
    out.shown += text.Substr(copied, bar);
    RubySpan span;
    span.start = out.shown.GetLength();
    bool inRuby = false, closed = false;
    // Each markup character takes two bytes, so the text after one begins at its position plus 2.
    int segment = bar + 2;
    int i = segment;
    while (i < length && !closed) {
      const int bytes = CharBytes(text, i);
      if (!inRuby && IsCharAt(text, i, SJ("《"))) {
        // The base text is copied into the shown text when its 《 is reached, and its position is
        // recorded first.
        span.basePositions.push_back(out.shown.GetLength());
        out.shown += text.Substr(segment, i);
        inRuby = true;
        segment = i + 2;
      } else if (inRuby && IsCharAt(text, i, SJ("》"))) {
        const utility::String ruby = text.Substr(segment, i);
        span.rubyText += ruby;
        span.rubyLengths.push_back(ruby.GetLength());
        inRuby = false;
        segment = i + 2;
      } else if (!inRuby && IsCharAt(text, i, SJ("｜"))) {
        // A bar seen outside ruby closes the group, and end is set to how far the shown text has
        // reached.
        span.end = out.shown.GetLength();
        closed = true;
      }
      i += bytes;
    }
    if (!closed || span.basePositions.size() != span.rubyLengths.size()) {
      // An open group: what it had not yet placed stays as plain text.
      out.ok = false;
      // Inside an open ruby, nothing after the 《 is kept. Otherwise the rest of the text from the
      // last segment is added as it stands and parsing stops, so any later groups stay as markup
      // text.
      if (!inRuby) out.shown += text.Substr(segment);
      return out;
    }
    out.spans.push_back(std::move(span));
    copied = i;
  }
  out.shown += text.Substr(copied);
  return out;
}

void BuildTextLines(const utility::String& text, std::deque<RubySpan>& spans, std::vector<TextLine>& pending,
                    int lineStart, int lineEnd) {
  TextLine line;
  line.SetText(text, false);
  while (!spans.empty()) {
    RubySpan& span = spans.front();
    // A span that ends on or before the line end belongs wholly to this line.
    if (span.end <= lineEnd) {
      MakeRelative(span, lineStart);
      line.GetRubySpans().push_back(std::move(span));
      spans.pop_front();
      continue;
    }
    // Spans are kept in text order, so once one starts past the line end, no later span fits on
    // this line.
    if (span.start > lineEnd) break;
    // The span crosses the end of the line: split it between its pairs.
    const size_t pairs = std::min(span.basePositions.size(), span.rubyLengths.size());
    size_t k = 0;
    int rubyBytes = 0;
    while (k < pairs && span.basePositions[k] < lineEnd) rubyBytes += span.rubyLengths[k++];
    // No pair starts on this line, so the whole span waits for the next line.
    if (k == 0) break;
    // Every pair starts on this line, so the span stays whole here even though it ends past the
    // line.
    if (k == pairs) {
      MakeRelative(span, lineStart);
      line.GetRubySpans().push_back(std::move(span));
      spans.pop_front();
      break;
    }
    RubySpan head;
    head.start = span.start;
    head.end = span.basePositions[k];
    head.rubyText = span.rubyText.Substr(0, rubyBytes);
    head.rubyLengths.assign(span.rubyLengths.begin(), span.rubyLengths.begin() + static_cast<long>(k));
    head.basePositions.assign(span.basePositions.begin(), span.basePositions.begin() + static_cast<long>(k));
    MakeRelative(head, lineStart);
    line.GetRubySpans().push_back(std::move(head));
    span.start = span.basePositions[k];
    span.rubyText = span.rubyText.Substr(rubyBytes);
    span.rubyLengths.erase(span.rubyLengths.begin(), span.rubyLengths.begin() + static_cast<long>(k));
    span.basePositions.erase(span.basePositions.begin(), span.basePositions.begin() + static_cast<long>(k));
    break;
  }
  pending.push_back(std::move(line));
}

std::vector<TextLine> SplitTextLines(const utility::String& shown, std::deque<RubySpan> spans) {
  // Offsets count bytes of the shown text, "@" marks included, so that a
  // span's offsets within its line are offsets into the line's own text.
  std::vector<TextLine> lines;
  const int length = shown.GetLength();
  int lineStart = 0;
  int i = 0;
  while (i < length) {
    // The newline belongs to no line, but offsets keep counting it so spans stay aligned with
    // lineStart.
    if (shown[i] == '\n') {
      if (i > lineStart) BuildTextLines(shown.Substr(lineStart, i), spans, lines, lineStart, i);
      lineStart = ++i;
      continue;
    }
    i += CharBytes(shown, i);
    const int bytes = i - lineStart;
    // Cuts once a line reaches 50 bytes. The exception is a line of exactly 50 bytes followed by
    // an '@', which joins it as the 51st byte. For example, 49 bytes followed by a double-byte
    // character make a 51-byte line.
    if (bytes >= kLineBytes && !(bytes == kLineBytes && i < length && shown[i] == '@')) {
      BuildTextLines(shown.Substr(lineStart, i), spans, lines, lineStart, i);
      lineStart = i;
    }
  }
  if (i > lineStart) BuildTextLines(shown.Substr(lineStart, i), spans, lines, lineStart, i);
  return lines;
}

bool ShowPendingLines(MessageWindow& window, TextPage& page) {
  // The page is reset so that any lines left unfilled stay empty.
  page = TextPage();
  bool any = false;
  std::vector<TextLine>& pending = window.GetPendingLines();
  for (int i = 0; i < MessageWindow::kLines; ++i) {
    TextLine& line = window.GetLine(i);
    line.Clear();
    // Display lines beyond the pending ones stay cleared.
    if (static_cast<size_t>(i) >= pending.size()) continue;
    const TextLine& source = pending[static_cast<size_t>(i)];
    line.SetText(source.GetText(), true);
    line.GetRubySpans() = source.GetRubySpans();
    page.SetLine(i, source.GetText());
    any = true;
  }
  return any;
}

bool ShowText(MessageWindow& window, const utility::String& text, const utility::String& sheetName, int lineIndex) {
  window.GetPendingLines().clear();
  for (int i = 0; i < MessageWindow::kLines; ++i) window.GetLine(i).Clear();
  // A text cut off mid-reveal (a new sheet started) must not leave the reveal on a later line.
  window.SetCurrentLine(0);
  RubyText parsed = ParseRuby(text);
  if (!parsed.ok) {
    const utility::String message =
        utility::FormatString(SJ("%s %d行目 ルビ設定が不正").GetText(), sheetName.GetText(), lineIndex + 1);
    platform::ShowFatalError(message.View(), SJ("エラーでございます").View());
  }
  // An empty shown text returns here after the window has already been cleared, which leaves the
  // window blank.
  if (parsed.shown.IsEmpty()) return false;
  window.GetPendingLines() = SplitTextLines(parsed.shown, std::move(parsed.spans));
  TextPage page;
  // A page goes to the backlog only when it has at least one line.
  if (ShowPendingLines(window, page)) window.GetBacklog().Push(page);
  return true;
}

}  // namespace story
