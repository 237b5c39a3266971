// The expression interpreter: values, precedence and wrapping, the assigned
// name, every error text with its line, and hostile texts.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "game/story/expression.h"
#include "game/story/scenario_line.h"
#include "tests/support/test_support.h"

namespace story {
namespace {

using testsupport::Sjis;

// The variables expressions read: count 4, x 5, frac -2.7, huge 1e300.
const ScriptVariable* Lookup(const utility::String& name) {
  static const std::map<std::string, ScriptVariable> variables = {
      {"count", {"count", 4}}, {"x", {"x", 5}}, {"frac", {"frac", -2.7}}, {"huge", {"huge", 1e300}}};
  const auto found = variables.find(name.Bytes());
  return found == variables.end() ? nullptr : &found->second;
}

struct Case {
  std::string text;             // UTF-8
  int value;                    // the result, or the line of the error
  std::string name;             // the assigned name
  const char* error = nullptr;  // the error's message (UTF-8); nullptr: the run succeeds
};

void Check(const Case& c) {
  const InterpreterResult result = RunInterpreter(Sjis(c.text), Lookup);
  if (!c.error) {
    EXPECT_TRUE(result.ok) << c.text << ": " << platform::Cp932ToUtf8(result.ErrorText().Bytes());
    EXPECT_EQ(result.value, c.value) << c.text;
    EXPECT_EQ(LastAssignedName.Bytes(), c.name) << c.text;
  } else {
    EXPECT_FALSE(result.ok) << c.text;
    EXPECT_EQ(result.error.Bytes(), Sjis(c.error)) << c.text;
    EXPECT_EQ(result.line, static_cast<unsigned>(c.value)) << c.text;
  }
}

TEST(Expression, ValuesAndAssignedNames) {
  const Case cases[] = {
      {"count = count + 1", 5, "count"},
      {"a = 1  b = 2", 2, "b"},
      {"x = 7 / 2", 3, "x"},
      {"x = 0 - 7 / 2", -3, "x"},
      {"x = (0 - 7) % 3", -1, "x"},  // the remainder takes the left operand's sign
      {"x = 2 + 3 * 4", 14, "x"},
      {"x = (2 + 3) * 4", 20, "x"},
      {"x = 10 - 2 - 3", 5, "x"},
      {"x = 1 + 2 = 3", 1, "x"},  // comparisons bind looser than sums
      {"x = 1 OR 0 AND 0", 0, "x"},  // AND and OR share one level, left to right
      {"x = 1 = 1 AND 2 = 3", 0, "x"},
      {"x = NOT 0", 1, "x"},
      {"x = NOT 1 = 1", 0, "x"},
      {"flag = 3 = 3", 1, "flag"},
      {"flag = 3 == 3", 1, "flag"},
      {"flag = 3 <> 4", 1, "flag"},
      {"flag = 2 >= 3", 0, "flag"},
      {"flag = 2 <= 2", 1, "flag"},
      {"flag = 2 < 3", 1, "flag"},
      {"flag = 2 > 3", 0, "flag"},
      {"flag = 0 AND 1", 0, "flag"},
      {"flag = 2 OR 0", 1, "flag"},
      {"x = frac", -2, "x"},  // variables are cut toward zero
      {"x = huge", INT_MAX, "x"},
      {"x = 2147483647 + 1", INT_MIN, "x"},  // 32-bit arithmetic wraps
      {"x = 2147483648", INT_MIN, "x"},
      {"x = 65536 * 65536", 0, "x"},
      {"x = (0 - 2147483647 - 1) / (0 - 1)", INT_MIN, "x"},
      {"x = (0 - 2147483647 - 1) % (0 - 1)", 0, "x"},
      {"x = 3 * ! + 2", 2, "x"},  // a stray symbol reads as 0
      {"x = 表", 0, "x"},         // so does a double-byte character
      {"IF x > 3 THEN", 1, ""},   // IF leaves no name behind
      {"IF x > 9 THEN y = 1", 0, ""},
      {"IF 1 THEN \"a\\\"b\" \"表\"", 1, ""},  // escapes and trail bytes stay inside strings
      {"IF 1 THEN " + std::string(1, '"') + std::string(256, 's') + "\"", 1, ""},
      {"x = 1 # note", 1, "x"},
      {"# one\n# two\nx = 2", 2, "x"},
      {"# only a comment", 0, ""},
      {"", 0, ""},
      {"if = 1", 1, "if"},  // keywords are upper case only
      {std::string(32, 'v') + " = 1", 1, std::string(32, 'v')},
      {std::string("x = 1\0y = ", 10), 1, "x"},  // the text ends at its zero byte
  };
  for (const Case& c : cases) Check(c);
}

TEST(Expression, EveryErrorWithItsLine) {
  const Case cases[] = {
      {"x = 7 % 0", 1, "", "0で除算（%）することはできません"},
      {"x = 7 / 0", 1, "", "0で除算（/）することはできません"},
      {"x = 1 OR 1 / 0", 1, "", "0で除算（/）することはできません"},  // both sides are read
      {"x = 0 AND y", 1, "", "変数管理が不正です"},
      {"x = -1", 1, "", "命令コード：12 の命令を解釈できません"},
      {"THEN", 1, "", "命令コード：3 の命令を解釈できません"},
      {"\"text\"", 1, "", "命令コード：14 の命令を解釈できません"},
      {"x = 1 )", 1, "", "命令コード：15 の命令を解釈できません"},
      {"IF 1", 1, "", "IFに対するTHENがありません"},
      {"x =", 1, "", "予期しない終了がみつかりました"},
      {"x", 1, "", "予期しない終了がみつかりました"},
      {"x = 1 <", 1, "", "予期しない終了をみつかりました"},
      {"x + 1", 1, "", "代入文が正しくありません"},
      {"x = 1 <- 2", 1, "", "'<'のあとに'>'もしくは'='以外の特殊文字があります"},
      {"x = 1 =< 2", 1, "", "'='のあとに'='以外の特殊文字があります"},
      {"x = 1 >> 2", 1, "", "'>'のあとに'='以外の特殊文字があります"},
      {"x = THEN", 1, "", "syntaxエラー"},
      {"x = \"s\"", 1, "", "syntaxエラー"},
      {"x = " + std::string(100000, '('), 1, "", "syntaxエラー"},  // nesting is bounded
      {std::string(33, 'v') + " = 1", 1, "", "識別子の最大の長さ 32 を越えました"},
      {"IF 1 THEN \"" + std::string(257, 's') + "\"", 1, "", "MAX_STRING_NENを越えました"},
      {"IF 1 THEN \"abc", 1, "", "文字列がダブルクォーテーションで囲まれていません"},
      {"IF 1 THEN \"abc\\", 1, "", "文字列がダブルクォーテーションで囲まれていません"},
      {"a = 1\nb = 2 / 0", 2, "", "0で除算（/）することはできません"},
      {"a = 1\n\nb = \"x", 3, "", "文字列がダブルクォーテーションで囲まれていません"},  // found before a = 1 runs
  };
  for (const Case& c : cases) Check(c);
  EXPECT_EQ(RunInterpreter("a = 1\nb = 2 / 0", Lookup).ErrorText().Bytes(),
            "line 2: " + Sjis("0で除算（/）することはできません"));
}

TEST(Expression, EachRunStartsWithoutAnAssignedName) {
  ExprEvaluator assignment("count = 9", Lookup);
  EXPECT_EQ(assignment.GetName(), "count");
  EXPECT_EQ(assignment.GetValue(), 9.0);
  ExprEvaluator condition("IF 1 THEN", Lookup);
  EXPECT_EQ(condition.GetName(), "");
  EXPECT_EQ(condition.GetValue(), 1.0);
  ExprEvaluator failed("count = 1 / 0", Lookup);
  EXPECT_FALSE(failed.GetResult().ok);
  EXPECT_EQ(failed.GetName(), "");
}

TEST(Expression, NameTreeOperations) {
  EXPECT_EQ(MakeAddValLabelTree("r00t", 0, 16), 0);
  EXPECT_EQ(MakeAddValLabelTree("m", 3, 18), 3);
  EXPECT_EQ(MakeAddValLabelTree("a", 1, 18), 1);
  EXPECT_EQ(MakeAddValLabelTree("z", 2, 18), 2);
  EXPECT_EQ(MakeAddValLabelTree("m", 7, 18), 7);
  EXPECT_EQ(MakeAddValLabelTree("m", -1, 17), 7);
  EXPECT_EQ(MakeAddValLabelTree("a", -1, 17), 1);
  EXPECT_EQ(MakeAddValLabelTree("r00t", -1, 17), 0);
  EXPECT_EQ(MakeAddValLabelTree("absent", -1, 17), -1);
  EXPECT_EQ(MakeAddValLabelTree("m", 0, 20), 1);
  EXPECT_EQ(MakeAddValLabelTree("", 0, 19), 0);
  EXPECT_EQ(MakeAddValLabelTree("m", -1, 17), -1);  // freed
}

}  // namespace
}  // namespace story
