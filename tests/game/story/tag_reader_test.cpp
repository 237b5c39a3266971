// The tag reader and the tree builder: tokens, attributes, comments, the
// first-tag-only rule and every syntax error with an input that raises it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/tag_reader.h"
#include "tests/support/test_support.h"

namespace story {
namespace {

using testsupport::Sjis;

// The message of the error that `steps` top-level tree steps over `text` raise; "" when none.
std::string ErrorOf(const std::string& text, int steps = 1) {
  // Each step calls BuildTagTree with a null parent, so every step reads at the top level. The
  // first ScriptError ends the loop, so the steps after it never run, and its what() text is
  // returned.
  tesk::ScriptParser parser;
  parser.SetText(text);
  try {
    // Some errors appear only on a later step. For "<a></b>", step 1 opens a and step 2 reads
    // </b>, which raises the end-tag error.
    for (int i = 0; i < steps; ++i) parser.BuildTagTree(nullptr);
  } catch (const ScriptError& error) {
    return error.what();
  }
  return "";
}

// Messages are written here in UTF-8 and converted with Sjis before comparing, because the
// parser's messages are Shift JIS bytes.
TEST(TagReader, EverySyntaxErrorHasItsMessage) {
  struct Case {
    const char* text;
    const char* error;  // UTF-8
    int steps;
  };
  // Text outside any tag is reported with its blanks removed, so "wait for me" gives "waitforme".
  // With "<a> " the second step finds only a blank and the end of text while a is still open.
  const Case cases[] = {
      {"<wait time=500/>", "値がありません", 1},
      {"<wait time=", "値がありません", 1},
      {"<wait time=\"500/>", "[']に対応する[']がありません", 1},
      {"<wait time='500\"/>", "[']に対応する[']がありません", 1},
      {"<!-- no end <wait/>", "コメントの閉じタグが見つかりません", 1},
      {"<? ?>", "XMLタグにキーワードがありません", 1},
      {"<?xml version=\"1.0\"", "XMLタグに閉じタグが見つかりません", 1},
      {"<?xml 1=\"a\"?>", "XMLタグの書式が正しくありません", 1},
      {"<?xml version \"1.0\"?>", "XMLタグの書式が正しくありません", 1},
      {"</ >", "閉じタグにキーワードがありません", 1},
      {"</wait x>", "閉じタグの書式が不正です", 1},
      {"<1wait>", "タグ名がありません", 1},
      {"<", "タグ名がありません", 1},
      {"<wait time=\"1\"", "閉じタグが見つかりません", 1},
      {"<wait time=\"1\" 2=\"3\">", "タグの書式が正しくありません", 1},
      {"<wait time \"500\"/>", "属性名の後に'='がありません", 1},
      {"</wait>", "終了タグが不正です：wait", 1},
      {"<a></b>", "終了タグが不正です：b", 2},
      {"wait for me", "タグに含まれない文字列：waitforme", 1},
      {"<a> ", "終了タグがありません：", 2},
  };
  // Streaming the input text onto each expectation names the failing case in the output.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text, c.steps), Sjis(c.error)) << c.text;
}

TEST(TagReader, OneStepReadsOnlyTheFirstStartTag) {
  struct Case {
    const char* text;
    const char* name;
    std::vector<std::pair<std::string, std::string>> attributes;
  };
  // A comment, an XML declaration and leading blanks are skipped. With a repeated attribute, the
  // first value is kept. Newlines may sit around the name, the '=' and the value. Anything after
  // the first start tag is never read, so an unclosed comment there raises nothing.
  const Case cases[] = {
      {"<wait time=\"500\"/><bgm volume='x'/>", "wait", {{"time", "500"}}},
      {"<!-- fade in --><bgm volume='-600'>", "bgm", {{"volume", "-600"}}},  // no end tag needed
      {" \r\n\t<?xml version=\"1.0\"?><trans time='1' mask=\"m\"/>", "trans", {{"mask", "m"}, {"time", "1"}}},
      {"<wait time=\"1\" time=\"2\"/>", "wait", {{"time", "1"}}},  // the first value wins
      {"<  wait\ntime\n=\n'7'>", "wait", {{"time", "7"}}},
      {"<wait text='a\r\nb'/> <!-- unclosed comment after the tag is never read", "wait", {{"text", "a\r\nb"}}},
  };
  for (const Case& c : cases) {
    tesk::ScriptParser parser;
    parser.SetText(c.text);
    EXPECT_TRUE(parser.BuildTagTree(nullptr)) << c.text;
    // One step gives exactly one open scope, even for "<wait .../>".
    ASSERT_EQ(parser.OpenScopes().size(), 1u) << c.text;
    const tesk::STagScope& scope = *parser.OpenScopes().front();
    EXPECT_EQ(scope.name, c.name) << c.text;
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Attributes are compared as ordered pairs. The third case expects mask before time although
    // time is written first, so the attributes iterate in key order.
    EXPECT_EQ(Pairs(scope.attributes.begin(), scope.attributes.end()), c.attributes) << c.text;
    // closed stays false even for an empty element, because its end token only comes on a later
    // read (see the token test below).
    EXPECT_FALSE(scope.closed);
  }
}

TEST(TagReader, ShiftJisValuesPassUnchanged) {
  // "表" ends in 0x5C and "ソ" in 0x5C as well; neither is an escape here.
  const std::string value = Sjis("表ソ「台詞」");
  tesk::ScriptParser parser;
  parser.SetText("<say who=\"" + value + "\"/>");
  ASSERT_TRUE(parser.BuildTagTree(nullptr));
  // at("who") must return the exact Shift JIS bytes, with no byte treated as an escape.
  EXPECT_EQ(parser.OpenScopes().front()->attributes.at("who"), value);
}

TEST(TagReader, TextWithoutTagsAndCommentsAloneGiveNoScope) {
  // Each input holds no start tag: it is empty, only blanks, only a comment, or only an XML
  // declaration.
  for (const char* text : {"", "  \r\n", "<!-- only a comment -->", "<?xml version='1'?>"}) {
    tesk::ScriptParser parser;
    parser.SetText(text);
    EXPECT_FALSE(parser.BuildTagTree(nullptr)) << text;
    EXPECT_TRUE(parser.OpenScopes().empty()) << text;
  }
}

TEST(TagReader, StepsBelowAParentBuildTheTree) {
  tesk::ScriptParser parser;
  // Step 1 opens a at the top level. Each later step with a as parent reads one more item: <b/>
  // becomes a closed child, the text becomes a child carrying a "text" attribute, and </a> closes
  // a. A fifth step returns false because a is closed.
  parser.SetText("<a x='1'><b/> some text </a>");
  ASSERT_TRUE(parser.BuildTagTree(nullptr));
  const auto a = parser.OpenScopes().front();
  EXPECT_TRUE(parser.BuildTagTree(a));  // <b/> placed under a
  EXPECT_TRUE(parser.BuildTagTree(a));  // the text, blanks dropped
  EXPECT_TRUE(parser.BuildTagTree(a));  // </a>
  EXPECT_TRUE(a->closed);
  EXPECT_FALSE(parser.BuildTagTree(a));  // closed parent
  ASSERT_EQ(a->children.size(), 2u);
  EXPECT_EQ(a->children[0]->name, "b");
  EXPECT_TRUE(a->children[0]->closed);
  // " some text " loses every blank and becomes "sometext".
  EXPECT_EQ(a->children[1]->attributes.at("text"), "sometext");
  // Closing a moves it from OpenScopes to CompletedScopes.
  ASSERT_EQ(parser.CompletedScopes().size(), 1u);
  EXPECT_EQ(parser.CompletedScopes().front(), a);
  EXPECT_TRUE(parser.OpenScopes().empty());
}

TEST(TagReader, TokensOfAnEmptyElementAreAStartAndAnEndTag) {
  TagReader reader;
  // The 23 bytes are 16 for the wait tag, 1 zero byte and 6 for "<bgm/>". Reading stops at the
  // zero byte, so <bgm/> is never reached.
  reader.SetText(std::string("<wait time='1'/>\0<bgm/>", 23));  // the text ends at its zero byte
  std::string name;
  TagAttributes attributes;
  EXPECT_EQ(reader.ReadTag(name, attributes), TagToken::StartTag);
  // The "/>" of an empty element is a separate EndTag token, and it carries the element's name.
  EXPECT_EQ(reader.ReadTag(name, attributes), TagToken::EndTag);
  EXPECT_EQ(name, "wait");
  EXPECT_EQ(reader.ReadTag(name, attributes), TagToken::EndOfText);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.SkipBlanks(), 1);
}

}  // namespace
}  // namespace story
