/*
 * Tests the ruby markup parser, the splitting of shown text into lines of at most 50 bytes, and
 * ShowText, which fills the message window and pushes a backlog page. Test text is written in
 * UTF-8 and passed through S, so the code receives Shift JIS. Expected offsets and lengths
 * therefore count Shift JIS bytes: two for each double-byte character, one for "@" or "a". Results
 * are turned back into UTF-8 with Utf8 for comparison. ShowText runs under HeadlessTest, where
 * message boxes are captured by testsupport and the close request can be taken and checked.
 */
#include "game/story/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/close_request.h"
#include "tests/support/test_support.h"

namespace story {
namespace {

using testsupport::Sjis;

std::string Utf8(const utility::String& s) { return platform::Cp932ToUtf8(s.View()); }
utility::String S(const std::string& utf8) { return utility::String::FromBytes(Sjis(utf8)); }

std::string Repeat(const std::string& utf8, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += utf8;
  return out;
}

// start and end are byte offsets of the base text in the shown text. rubyLengths holds the byte
// length of each pair's reading, and basePositions holds the start of each pair's base.
struct SpanCase {
  int start, end;
  std::string ruby;
  std::vector<int> rubyLengths, basePositions;
};

void ExpectSpan(const RubySpan& got, const SpanCase& want) {
  EXPECT_EQ(got.start, want.start);
  EXPECT_EQ(got.end, want.end);
  EXPECT_EQ(Utf8(got.rubyText), want.ruby);
  EXPECT_EQ(got.rubyLengths, want.rubyLengths);
  EXPECT_EQ(got.basePositions, want.basePositions);
}

struct RubyCase {
  std::string text, shown;
  bool ok;
  std::vector<SpanCase> spans;
};

TEST(RubyMarkup, RemovesMarkupAndMeasuresGroups) {
  const RubyCase cases[] = {
      {"｜漢字《かんじ》｜です", "漢字です", true, {{0, 4, "かんじ", {6}, {0}}}},
      // A group closed by the last character of the text is complete.
      {"です｜漢字《かんじ》｜", "です漢字", true, {{4, 8, "かんじ", {6}, {4}}}},
      {"｜漢《かん》字《じ》｜と｜海《うみ》｜", "漢字と海", true,
       {{0, 4, "かんじ", {4, 2}, {0, 2}}, {6, 8, "うみ", {4}, {6}}}},
      {"あ@｜漢《かん》｜", "あ@漢", true, {{3, 5, "かん", {4}, {3}}}},
      // "ａ" is 82 81: with the next byte it looks like "｜" (81 62) or "《" (81 73).
      {"ａbｃ", "ａbｃ", true, {}},
      {"｜ａs《る》｜", "ａs", true, {{0, 3, "る", {2}, {0}}}},
      {"", "", true, {}},
      // Open groups: the box, and what was not yet placed stays plain text.
      {"｜漢字《かんじ》です", "漢字です", false, {}},
      {"あ｜漢《かん", "あ漢", false, {}},
      {"｜漢《かん》｜い｜う", "漢いう", false, {{0, 2, "かん", {4}, {0}}}},
  };
  for (const RubyCase& c : cases) {
    SCOPED_TRACE(c.text);
    const RubyText got = ParseRuby(S(c.text));
    EXPECT_EQ(Utf8(got.shown), c.shown);
    EXPECT_EQ(got.ok, c.ok);
    ASSERT_EQ(got.spans.size(), c.spans.size());
    for (size_t i = 0; i < c.spans.size(); ++i) ExpectSpan(got.spans[i], c.spans[i]);
  }
}

struct SplitCase {
  std::string name, shown;
  std::vector<int> lengths;
};

TEST(TextLines, CutAtBreaksAndFiftyBytes) {
  const SplitCase cases[] = {
      {"120 double-byte bytes", Repeat("あ", 60), {50, 50, 20}},
      {"@ right after byte 50 stays", Repeat("あ", 25) + "@" + Repeat("い", 35), {51, 50, 20}},
      {"@ later goes on", Repeat("あ", 25) + "い@", {50, 3}},
      {"a double-byte character is never split", Repeat("a", 49) + "ああ", {51, 2}},
      {"breaks, and no empty line", "あいう\n\nえお\n", {6, 4}},
      {"a break right after a full line", Repeat("a", 50) + "\nb", {50, 1}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const utility::String shown = S(c.shown);
    // No spans are passed. The lines come back pending, with no glyphs laid out.
    const std::vector<TextLine> lines = SplitTextLines(shown, {});
    std::vector<int> lengths;
    std::string joined;
    for (const TextLine& line : lines) {
      lengths.push_back(line.GetText().GetLength());
      joined += line.GetText().Bytes();
      EXPECT_TRUE(line.GetGlyphs().empty()) << "pending lines are not laid out";
    }
    EXPECT_EQ(lengths, c.lengths);
    // Joining the lines must give the input minus its '\n' bytes, so splitting removes only the
    // breaks.
    std::string withoutBreaks = shown.Bytes();
    std::erase(withoutBreaks, '\n');
    EXPECT_EQ(joined, withoutBreaks);
  }
}

TEST(TextLines, SpansBecomeRelativeToTheirLine) {
  // After an "@" the offsets still point at the base text within its line.
  RubyText parsed = ParseRuby(S("あ@\n｜漢《かん》｜"));
  std::vector<TextLine> lines = SplitTextLines(parsed.shown, parsed.spans);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[1].GetRubySpans().size(), 1u);
  const RubySpan& span = lines[1].GetRubySpans()[0];
  ExpectSpan(span, {0, 2, "かん", {4}, {0}});
  EXPECT_EQ(span.layoutX, RubySpan::kUnplaced);
  EXPECT_EQ(span.layoutY, RubySpan::kUnplaced);
  EXPECT_EQ(Utf8(lines[1].GetText().Substr(span.start, span.end)), "漢");

  // A group that crosses the 50-byte cut is split between its pairs.
  parsed = ParseRuby(S(Repeat("あ", 24) + "｜漢《かん》字《じ》｜"));
  lines = SplitTextLines(parsed.shown, parsed.spans);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].GetRubySpans().size(), 1u);
  ExpectSpan(lines[0].GetRubySpans()[0], {48, 50, "かん", {4}, {48}});
  ASSERT_EQ(lines[1].GetRubySpans().size(), 1u);
  ExpectSpan(lines[1].GetRubySpans()[0], {0, 2, "じ", {2}, {0}});

  // A group whose first base starts on the next line waits for it whole.
  std::deque<RubySpan> spans{RubySpan{0, 0, 4, 8, S("かんじ"), {6}, {4}}};
  std::vector<TextLine> pending;
  BuildTextLines(S("ああ"), spans, pending, 0, 4);
  EXPECT_TRUE(pending[0].GetRubySpans().empty());
  EXPECT_EQ(spans.size(), 1u);
}

class ShowTextTest : public testsupport::HeadlessTest {};

TEST_F(ShowTextTest, ShowsThreeLinesAndPushesTheirPage) {
  MessageWindow window;
  window.GetLine(2).SetText(S("前"), false);
  ASSERT_TRUE(ShowText(window, S("一\n二\n三\n四\n五"), S("01_00.csv"), 4));
  EXPECT_EQ(window.GetPendingLines().size(), 5u);
  const char* expected[] = {"一", "二", "三"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Utf8(window.GetLine(i).GetText()), expected[i]);
    EXPECT_EQ(window.GetLine(i).GetGlyphs().size(), 1u);
    EXPECT_EQ(window.GetLine(i).GetRevealed(), 0);
  }
  ASSERT_EQ(window.GetBacklog().GetPageCount(), 1);
  EXPECT_EQ(Utf8(window.GetBacklog().GetPage(0).GetLine(2)), "三");

  // A short text leaves the other lines empty; no text shows nothing and pushes nothing.
  ASSERT_TRUE(ShowText(window, S("｜漢《かん》｜"), S("01_00.csv"), 5));
  EXPECT_EQ(window.GetLine(0).GetRubySpans().size(), 1u);
  EXPECT_TRUE(window.GetLine(1).GetText().IsEmpty());
  // An empty text returns false and clears the shown and pending lines. The two pages come from
  // the two earlier calls.
  EXPECT_FALSE(ShowText(window, S(""), S("01_00.csv"), 6));
  EXPECT_TRUE(window.GetLine(0).GetText().IsEmpty());
  EXPECT_TRUE(window.GetPendingLines().empty());
  EXPECT_EQ(window.GetBacklog().GetPageCount(), 2);
  EXPECT_FALSE(platform::HasCloseRequest());
}

TEST_F(ShowTextTest, BadRubyShowsTheBoxAndStillShowsTheText) {
  MessageWindow window;
  // Taking the request first clears any left from earlier, so the later check sees only this
  // call's request.
  platform::TakeCloseRequest();
  ASSERT_TRUE(ShowText(window, S("｜漢字《かんじ》です"), S("02_03.csv"), 2));
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  // The box names the file and the line: 2 is shown as "3行目".
  EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].text), "02_03.csv 3行目 ルビ設定が不正");
  EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].title), "エラーでございます");
  EXPECT_TRUE(platform::TakeCloseRequest());
  EXPECT_EQ(Utf8(window.GetLine(0).GetText()), "漢字です");
}

}  // namespace
}  // namespace story
