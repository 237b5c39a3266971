/*
 * Pins down utility::String behaviour: which bytes Trim removes, Find and Substr bounds, number
 * parsing, the FormatString size cap, and converting Shift-JIS text to wide and UTF-8.
 */
#include "engine/util/string.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <stdexcept>

#include "engine/util/sjis.h"

using utility::String;

TEST(StringTest, TrimRemovesOnlySpaceBytes) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"  abc  ", "abc"}, {"   ", "   "}, {"", ""}, {"\tabc ", "\tabc"}, {"a b", "a b"},
  };
  for (const auto& c : cases) {
    String s(c.in);
    s.Trim();
    EXPECT_EQ(s, String(c.out)) << '"' << c.in << '"';
  }
  // The full-width space (81 40) is not a space byte.
  String wide = SJ("　あ　");
  String before = wide;
  wide.Trim();
  EXPECT_EQ(wide, before);
}

TEST(StringTest, FindAndSubstr) {
  EXPECT_EQ(String().Find(String()), -1);
  // An empty needle matches at the start position.
  EXPECT_EQ(String("abc").Find(String(""), 1), 1);
  EXPECT_EQ(String("abc").Find(String("c"), 3), -1);
  EXPECT_EQ(String("abcabc").Find(String("bc"), 2), 4);
  EXPECT_EQ(String("abc").Substr(1, 1), String());
  EXPECT_EQ(String("abc").Substr(0, 3), String("abc"));
  EXPECT_EQ(String("abc").Substr(0), String("abc"));
  // The second argument is an end index, not a length, so 2 to 4 gives "cd". An end not after the
  // start gives the empty string.
  EXPECT_EQ(String("abcdef").Substr(2, 4), String("cd"));
  // Bounds outside the text are clamped instead of reading past it.
  EXPECT_EQ(String("abc").Substr(-5, 99), String("abc"));
  EXPECT_EQ(String("abc").Substr(2, 1), String());
}

TEST(StringTest, ConstructionAndAccess) {
  EXPECT_TRUE(String('\0').IsEmpty());
  EXPECT_EQ(String('x'), String("x"));
  String s("ab");
  EXPECT_EQ(s.At(1), 'b');
  EXPECT_THROW(s.At(2), std::out_of_range);
  EXPECT_THROW(s.At(-1), std::out_of_range);
  // operator[] at the length yields the terminating zero, unlike At, which throws.
  EXPECT_EQ(s[2], '\0');
  const char withZero[] = {'a', '\0', 'b'};
  // FromBytes stops at the first zero byte.
  EXPECT_EQ(String::FromBytes(std::string_view(withZero, 3)), String("a"));
  EXPECT_EQ("./text/" + String("a.csv"), String("./text/a.csv"));
  EXPECT_EQ(String("a") + "b" + String("c"), String("abc"));
  String copy = s;
  copy[0] = 'z';
  EXPECT_EQ(s, String("ab"));
}

TEST(StringTest, NumberReading) {
  struct Case {
    const char* text;
    bool isInt;
    int toInt;
    bool isDouble;
    double toDouble;
  } cases[] = {
      {"12", true, 12, true, 12},
      {" 12", true, 12, true, 12},
      {"+7", true, 7, true, 7},
      {"12 ", false, 12, false, 12},
      {"1.5", false, 1, true, 1.5},
      {"1e3", false, 1, true, 1000},
      {"", false, 0, false, 0},
      {" ", false, 0, false, 0},
      {"abc", false, 0, false, 0},
      {"12abc", false, 12, false, 12},
      {"0x10", false, 0, false, 0},
      {"-2147483648", true, INT_MIN, true, -2147483648.0},
      {"2147483648", false, 0, true, 2147483648.0},
      {"99999999999999999999", false, 0, true, 1e20},
  };
  // ToInt reads the leading digits even where IsInt rejects the text, as with "12 " and "1.5".
  // Out-of-range values give 0. IsLong and ToLong match the int results, so long holds the same
  // range here.
  for (const auto& c : cases) {
    String s(c.text);
    EXPECT_EQ(s.IsInt(), c.isInt) << '"' << c.text << '"';
    EXPECT_EQ(s.ToInt(), c.toInt) << '"' << c.text << '"';
    EXPECT_EQ(s.IsLong(), c.isInt) << '"' << c.text << '"';
    EXPECT_EQ(s.ToLong(), c.toInt) << '"' << c.text << '"';
    EXPECT_EQ(s.IsDouble(), c.isDouble) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(s.ToDouble(), c.toDouble) << '"' << c.text << '"';
  }
}

TEST(StringTest, FormatStringStaysInItsBuffer) {
  EXPECT_EQ(utility::FormatString("%s=%d", "keyA", 3), String("keyA=3"));
  EXPECT_EQ(utility::FormatString("%f", 0.01), String("0.010000"));
  std::string big(5000, 'x');
  String s = utility::FormatString("%s", big.c_str());
  // Output is capped at 1023 characters however long the argument is.
  EXPECT_EQ(s.GetLength(), 1023);
}

TEST(StringTest, WideAndUtf8Conversions) {
  EXPECT_STREQ(String().ToWide(), L"");
  String hyou = SJ("表示");
  ASSERT_EQ(hyou.GetLength(), 4);
  // The second byte equals '\\', yet ToWide still reads the pair as one character.
  EXPECT_EQ(static_cast<unsigned char>(hyou[1]), 0x5C);  // a trail byte that looks like '\'
  EXPECT_STREQ(hyou.ToWide(), L"表示");
  const wchar_t* first = String("ab").ToWide();
  String("cd").ToWide();
  // Copy the result before calling ToWide again.
  EXPECT_STREQ(first, L"cd");  // the buffer is shared between calls
  EXPECT_EQ(utility::ToUtf8(SJ("翠嶺奇譚　～宵霞夢譚～")), "翠嶺奇譚　～宵霞夢譚～");
  // Bytes that do not decode are replaced, never a crash.
  EXPECT_EQ(utility::ToUtf8(String("\x81")), "\xEF\xBF\xBD");
}
