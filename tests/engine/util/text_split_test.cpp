#include "engine/util/text_split.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/util/sjis.h"
#include "tests/support/test_support.h"

using utility::String;

namespace {

std::string Render(const std::vector<String>& pieces) {
  std::string out = "[";
  for (size_t i = 0; i < pieces.size(); ++i) out += (i ? "|" : "") + pieces[i].Bytes();
  return out + "]";
}

enum class Kind { Csv, KeyValue, Tokens };

// Every splitter's result as "[a|b][c]": CSV rows, [key|value], or the token pieces.
std::string Split(Kind kind, const std::string& text, const std::string& delimiters) {
  const String s = String::FromBytes(text);
  switch (kind) {
    case Kind::Csv: {
      utility::CsvRows rows;
      utility::SplitCsvText(s, rows);
      std::string out;
      for (const auto& row : rows) out += Render(row);
      return out;
    }
    case Kind::KeyValue: {
      String key = "stale", value = "stale";
      utility::SplitKeyValue(s, key, value);
      return Render({key, value});
    }
    case Kind::Tokens: {
      std::vector<String> pieces;
      utility::StringTokens(s, String::FromBytes(delimiters)).CopyTo(pieces);
      return Render(pieces);
    }
  }
  return {};
}

}  // namespace

TEST(TextSplitTest, SplittersKeepTheDataFilesQuirks) {
  const std::string hyo = testsupport::Sjis("表");  // 95 5C: the trail byte is '\'
  struct Case {
    Kind kind;
    std::string text;
    std::string delimiters;
    std::string expected;
  } cases[] = {
      // CSV texts as LoadCsvText hands them over (the file's last byte already dropped).
      {Kind::Csv, "a, b,c\r\nd,e\r", "", "[a|b|c\r][d|e]"},
      {Kind::Csv, "a,", "", "[a]"},
      {Kind::Csv, "a,b", "", "[a|]"},  // the last byte is never a field byte
      {Kind::Csv, "", "", "[]"},
      {Kind::Csv, "x", "", "[]"},
      {Kind::Csv, "a,,b \t,\t c\r\nz", "", "[a||b \t|c\r][]"},
      {Kind::Csv, "a\nb,c\r\n,\r\n", "", "[a\nb|c\r][|\r]"},  // bare LF ends no row; a trailing ',' leaves CR
      {Kind::Csv, hyo + ",x\r\ny", "", "[" + hyo + "|x\r][]"},
      // Key and value lines (text mode: CR LF already LF).
      {Kind::KeyValue, "x=1=2\n", "", "[x|1=2]"},
      {Kind::KeyValue, "abc\n", "", "[abc|]"},
      {Kind::KeyValue, "movie=movie.dat", "", "[movie|]"},  // no line feed: the pending value is lost
      {Kind::KeyValue, "abc", "", "[|]"},
      {Kind::KeyValue, "img=\n", "", "[img|]"},
      {Kind::KeyValue, "=v\n", "", "[|v]"},
      {Kind::KeyValue, "k=v\r\n", "", "[k|v\r]"},
      {Kind::KeyValue, "", "", "[|]"},
      // Pieces cut at delimiter bytes.
      {Kind::Tokens, "1,,2", ",", "[1||2]"},
      {Kind::Tokens, "abc", ",", "[abc]"},
      {Kind::Tokens, "", ",", "[]"},
      {Kind::Tokens, ",", ",", "[|]"},
      {Kind::Tokens, "a b\tc", " \t", "[a|b|c]"},
      {Kind::Tokens, hyo + "\\x", "\\", "[" + hyo + "|x]"},  // a trail byte is not a delimiter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Split(c.kind, c.text, c.delimiters), c.expected)
        << "kind " << static_cast<int>(c.kind) << ", text \"" << c.text << '"';
  }
}

TEST(TextSplitTest, StringTokensAccess) {
  utility::StringTokens tokens("a,b", ",");
  tokens.Add("c");
  ASSERT_EQ(tokens.GetCount(), 3);
  EXPECT_EQ(tokens.GetAt(2), String("c"));
  EXPECT_THROW(tokens.GetAt(3), std::out_of_range);
  EXPECT_THROW(tokens.GetAt(-1), std::out_of_range);
  std::vector<String> out{"keep"};
  tokens.CopyTo(out);
  EXPECT_EQ(Render(out), "[keep|a|b|c]");
}

TEST(TextSplitTest, TextReadsStopAtLineFeedBufferOrEnd) {
  struct Case {
    std::string text;
    size_t maxChars;
    std::vector<std::pair<std::string, bool>> reads;
  } cases[] = {
      {"", 255, {}},
      {"1.00\n", 255, {{"1.00\n", false}}},
      {"1.00", 255, {{"1.00", true}}},
      {"ab\ncd", 255, {{"ab\n", false}, {"cd", true}}},
      {"abcde\n", 3, {{"abc", false}, {"de\n", false}}},
      {"abc", 3, {{"abc", false}}},  // a full buffer stops before the reader sees the end
  };
  for (const auto& c : cases) {
    auto reads = utility::SplitTextReads(c.text, c.maxChars);
    ASSERT_EQ(reads.size(), c.reads.size()) << c.text;
    for (size_t i = 0; i < reads.size(); ++i) {
      EXPECT_EQ(reads[i].text.Bytes(), c.reads[i].first) << c.text;
      EXPECT_EQ(reads[i].reachedEnd, c.reads[i].second) << c.text;
    }
  }
}
