/*
 * Evaluates the scenario expression language: assignments "name = expression" and "IF condition
 * THEN". A run first scans the whole text once to catch lexical errors. It then rewinds and
 * executes statements with a recursive-descent parser: OR and AND, then NOT, relations, sums,
 * products and factors. Next reads one token and PutBack undoes it. Assignments go into a
 * file-global name tree that each run creates at its start and frees at its end; the last assigned
 * name stays in LastAssignedName for ExprEvaluator. Errors are thrown as Failure and become an
 * InterpreterResult carrying a 1-based line number.
 */
#include "game/story/expression.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/saturate.h"
#include "engine/util/sjis.h"
#include "game/story/scenario_line.h"

namespace story {

// Cleared at the start of each run; it stays empty when the run assigns nothing.
utility::String LastAssignedName;

namespace {

// Token kinds; the numbers show in the "cannot interpret" error.
enum class Token : int {
  // Print (0) is also the kind that ClearToken leaves behind.
  Print = 0,  // the statement codes 0, 1, 5, 6, 7 have no spelling in the language
  Input = 1,
  If = 2,
  Then = 3,
  Label = 5,
  Goto = 6,
  End = 7,
  And = 8,
  Or = 9,
  Not = 10,
  EndOfText = 11,
  Number = 12,
  Identifier = 13,
  String = 14,
  Symbol = 15,
};

constexpr size_t kMaxIdentifier = 32;
constexpr size_t kMaxString = 256;
// Parentheses nest this deep at most, so a hostile text cannot exhaust the stack.
constexpr int kMaxNesting = 256;

// Space, plus the controls from tab to carriage return (tab, newline, vertical tab, form feed,
// carriage return).
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Shift_JIS lead-byte ranges; the next byte belongs to the same character.
bool IsLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Wrapping 32-bit arithmetic, as the game's int arithmetic did.
int Wrap(uint32_t v) { return static_cast<int>(v); }
// Unsigned arithmetic makes overflow wrap instead of being undefined: Add(INT_MAX, 1) gives
// INT_MIN.
int Add(int a, int b) { return Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int Sub(int a, int b) { return Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int Mul(int a, int b) { return Wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
// INT_MIN / -1 overflows in int, so -1 negates through the wrapping Sub: Div(INT_MIN, -1) is
// INT_MIN. Anything % -1 is 0, which also avoids the same overflow.
int Div(int a, int b) { return (b == -1) ? Sub(0, a) : a / b; }
int Mod(int a, int b) { return (b == -1) ? 0 : a % b; }

// Thrown inside a run; RunInterpreter turns it into the result.
struct Failure {
  utility::String message;
};

// The name tree: a plain binary search tree ordered by byte comparison of
// the names. Walks are iterative, so a long text of distinct names cannot
// exhaust the stack.
struct NameNode {
  std::string name;
  int value = 0;
  std::unique_ptr<NameNode> left;
  std::unique_ptr<NameNode> right;
};

// Lives across runs; only MakeAddValLabelTree touches it.
std::unique_ptr<NameNode> nameTree;

// Each popped node's children are moved out before the node dies at the end of its iteration, so
// destruction never recurses.
void FreeTree(std::unique_ptr<NameNode> root) {
  std::vector<std::unique_ptr<NameNode>> pending;
  if (root) pending.push_back(std::move(root));
  while (!pending.empty()) {
    std::unique_ptr<NameNode> node = std::move(pending.back());
    pending.pop_back();
    if (node->left) pending.push_back(std::move(node->left));
    if (node->right) pending.push_back(std::move(node->right));
  }
}

class Interpreter {
public:
  // The text stops at its first NUL, and At returns '\0' past the end, so '\0' marks the end
  // everywhere.
  Interpreter(std::string_view text, const VariableLookup& lookup)
      : text_(text.substr(0, text.find('\0'))), lookup_(lookup) {}

  InterpreterResult Run();

private:
  char At(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  void Next();
  // Only one token can be undone, since the next Next overwrites mark_; kind_ and payload_ keep
  // the old token until then.
  void PutBack() { position_ = mark_; }
  void ClearToken() {
    kind_ = Token::Print;
    payload_.clear();
    number_ = 0;
  }
  void Store(char c);
  bool IsSymbol(char c) const { return kind_ == Token::Symbol && payload_.size() == 1 && payload_[0] == c; }
  [[noreturn]] void Fail(const utility::String& message) { throw Failure{message}; }

  void Statements();
  int OrLevel();
  int NotLevel();
  int Relation();
  int Sum();
  int Product();
  int Factor();

  std::string_view text_;
  const VariableLookup& lookup_;
  size_t position_ = 0;
  size_t mark_ = 0;
  Token kind_ = Token::Print;
  std::string payload_;  // identifier, string or symbol bytes
  int number_ = 0;
  int nesting_ = 0;
  // The value of the last assignment, or the IF result; 0 when neither ran.
  int result_ = 0;
};

void Interpreter::Store(char c) {
  if (payload_.size() >= kMaxString) Fail(SJ("MAX_STRING_NENを越えました"));
  payload_ += c;
}

void Interpreter::Next() {
  // Once the end is reached, Next returns it forever without moving, even after a PutBack.
  if (kind_ == Token::EndOfText) return;
  mark_ = position_;
  payload_.clear();
  number_ = 0;
  // Skips whitespace and '#' comments up to the end of the line, as many times as they alternate.
  for (;;) {
    while (IsSpace(At(position_))) ++position_;
    if (At(position_) != '#') break;
    while (At(position_) != '\n' && At(position_) != '\0') ++position_;
  }
  const char c = At(position_);
  if (IsLetter(c)) {
    while (IsLetter(At(position_)) || IsDigit(At(position_))) {
      if (payload_.size() >= kMaxIdentifier) {
        Fail(utility::FormatString(SJ("識別子の最大の長さ %d を越えました").GetText(), static_cast<int>(kMaxIdentifier)));
      }
      payload_ += At(position_++);
    }
    static const struct {
      const char* word;
      Token kind;
    } kKeywords[] = {{"IF", Token::If}, {"THEN", Token::Then}, {"AND", Token::And}, {"OR", Token::Or}, {"NOT", Token::Not}};
    // Keywords match uppercase only, so "if" is an ordinary identifier.
    kind_ = Token::Identifier;
    for (const auto& keyword : kKeywords) {
      if (payload_ == keyword.word) kind_ = keyword.kind;
    }
  } else if (IsDigit(c)) {
    uint32_t value = 0;
    while (IsDigit(At(position_))) value = value * 10u + static_cast<uint32_t>(At(position_++) - '0');
    number_ = Wrap(value);
    kind_ = Token::Number;
  } else if (c == '"') {
    ++position_;
    for (;;) {
      char b = At(position_);
      if (b == '\0') Fail(SJ("文字列がダブルクォーテーションで囲まれていません"));
      ++position_;
      if (b == '"') break;
      if (b == '\b' || b == '\t' || b == '\n' || b == '\f' || b == '\r') continue;
      if (b == '\\') {
        const char e = At(position_);
        if (e == '\0') Fail(SJ("文字列がダブルクォーテーションで囲まれていません"));
        ++position_;
        b = e == 'b' ? '\b' : e == 'f' ? '\f' : e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
      } else if (IsLeadByte(b) && At(position_) != '\0') {
        Store(b);  // a trail byte may equal '\\' or '"': it stays with its lead byte
        b = At(position_++);
      }
      Store(b);
    }
    kind_ = Token::String;
  } else if (c == '\0') {
    kind_ = Token::EndOfText;
  } else {
    // Every other character is a one-character symbol; Relation joins two-character operators such
    // as "<=" from two symbols.
    payload_ += At(position_++);
    if (IsLeadByte(c) && At(position_) != '\0') payload_ += At(position_++);  // one symbol per character
    kind_ = Token::Symbol;
  }
}

// AND and OR share one level and apply from left to right, so "1 OR 0 AND 0" is (1 OR 0) AND 0,
// which is 0. Results are always 0 or 1.
int Interpreter::OrLevel() {
  int value = NotLevel();
  for (;;) {
    Next();
    if (kind_ == Token::And) {
      const int right = NotLevel();  // both sides are always read
      value = (value != 0 && right != 0) ? 1 : 0;
    } else if (kind_ == Token::Or) {
      const int right = NotLevel();
      value = (value != 0 || right != 0) ? 1 : 0;
    } else {
      PutBack();
      return value;
    }
  }
}

int Interpreter::NotLevel() {
  Next();
  if (kind_ == Token::EndOfText) Fail(SJ("予期しない終了がみつかりました"));
  // NOT covers a single relation: "NOT a = 1 OR b" negates only "a = 1".
  if (kind_ == Token::Not) return Relation() == 0 ? 1 : 0;
  PutBack();
  return Relation();
}

// Accepts =, ==, <, <=, <>, > and >=; a single '=' is equality, and "<>" means not equal.
int Interpreter::Relation() {
  const int left = Sum();
  Next();
  if (!IsSymbol('=') && !IsSymbol('<') && !IsSymbol('>')) {
    PutBack();
    return left;
  }
  const char first = payload_[0];
  Next();
  if (kind_ == Token::EndOfText) Fail(SJ("予期しない終了をみつかりました"));
  char second = 0;
  if (kind_ == Token::Symbol) {
    // A two-byte symbol becomes '\x01', so it never fits as the second character.
    second = payload_.size() == 1 ? payload_[0] : '\x01';
    const bool fits = (first == '<' && (second == '=' || second == '>')) || (first != '<' && second == '=');
    if (!fits) {
      if (first == '<') Fail(SJ("'<'のあとに'>'もしくは'='以外の特殊文字があります"));
      if (first == '=') Fail(SJ("'='のあとに'='以外の特殊文字があります"));
      Fail(SJ("'>'のあとに'='以外の特殊文字があります"));
    }
  } else {
    // The next token is not a symbol, so the operator is one character and that token starts the
    // right operand.
    PutBack();
  }
  const int right = Sum();
  switch (first) {
    case '<':
      // The comparison's bool becomes 0 or 1.
      return second == '=' ? left <= right : second == '>' ? left != right : left < right;
    case '>':
      return second == '=' ? left >= right : left > right;
    default:
      return left == right;
  }
}

// Left-associative: "10 - 3 - 2" gives 5.
int Interpreter::Sum() {
  int value = Product();
  for (;;) {
    Next();
    if (IsSymbol('+')) {
      value = Add(value, Product());
    } else if (IsSymbol('-')) {
      value = Sub(value, Product());
    } else {
      PutBack();
      return value;
    }
  }
}

// *, / and % share one level from left to right, and division truncates toward zero: "7 / 2 * 2"
// gives 6.
int Interpreter::Product() {
  int value = Factor();
  for (;;) {
    Next();
    if (IsSymbol('*')) {
      value = Mul(value, Factor());
    } else if (IsSymbol('/')) {
      const int right = Factor();
      if (right == 0) Fail(SJ("0で除算（/）することはできません"));
      value = Div(value, right);
    } else if (IsSymbol('%')) {
      const int right = Factor();
      if (right == 0) Fail(SJ("0で除算（%）することはできません"));
      value = Mod(value, right);
    } else {
      PutBack();
      return value;
    }
  }
}

int Interpreter::Factor() {
  Next();
  switch (kind_) {
    case Token::Number:
      return number_;
    case Token::Identifier: {
      // Variables are read through lookup_, not from the name tree; the value is truncated to int.
      const ScriptVariable* variable = lookup_ ? lookup_(utility::String::FromBytes(payload_)) : nullptr;
      if (!variable) Fail(SJ("変数管理が不正です"));
      return platform::TruncateToInt(variable->GetValue());
    }
    case Token::Symbol:
      if (IsSymbol('(')) {
        // Each '(' counts toward the depth limit, and the count drops again after its inner
        // expression.
        if (++nesting_ > kMaxNesting) Fail(SJ("syntaxエラー"));
        const int value = OrLevel();
        --nesting_;
        Next();  // the closing parenthesis, taken unseen
        return value;
      }
      return 0;  // any other symbol reads as 0: there is no unary minus
    default:
      Fail(SJ("syntaxエラー"));
  }
}

// Assignments follow one another until the end of the text; an IF ends the run.
void Interpreter::Statements() {
  for (;;) {
    Next();
    switch (kind_) {
      case Token::EndOfText:
        return;
      case Token::Identifier: {
        const std::string name = payload_;
        Next();
        if (kind_ == Token::EndOfText) Fail(SJ("予期しない終了がみつかりました"));
        if (!IsSymbol('=')) Fail(SJ("代入文が正しくありません"));
        // Each assignment overwrites result_, so the last one gives the run's value.
        result_ = OrLevel();
        LastAssignedName = utility::String::FromBytes(name);
        // Code 18 inserts the name or updates its value.
        MakeAddValLabelTree(LastAssignedName, result_, 18);
        break;
      }
      case Token::If: {
        const int condition = OrLevel();
        do {
          Next();
          if (kind_ == Token::EndOfText) Fail(SJ("IFに対するTHENがありません"));
        } while (kind_ != Token::Then);
        // Any non-zero condition is stored as 1.
        result_ = condition != 0 ? 1 : 0;
        return;  // nothing after THEN is read
      }
      default:
        // The message shows the token kind's number: a number at the start of a statement gives
        // 12.
        Fail(utility::FormatString(SJ("命令コード：%d の命令を解釈できません").GetText(), static_cast<int>(kind_)));
    }
  }
}

InterpreterResult Interpreter::Run() {
  InterpreterResult result;
  LastAssignedName = utility::String();
  try {
    // Code 16 replaces any old tree with a fresh one that holds a single root entry.
    if (MakeAddValLabelTree("r00t", 0, 16) != 0) Fail(SJ("探索木生成エラー"));
    // Lexical errors anywhere in the text stop the run before any statement.
    do {
      Next();
    } while (kind_ != Token::EndOfText);
    // Necessary because Next stays at EndOfText once it has been reached; without it, the second
    // pass would read nothing.
    ClearToken();
    position_ = mark_ = 0;
    Statements();
  } catch (const Failure& failure) {
    result.ok = false;
    result.error = failure.message;
    result.line = 1;
    // Counts the newlines before the point of failure: a failure on the third line gives 3.
    for (size_t i = 0; i < position_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') ++result.line;
    }
  }
  // The tree is freed after every run, whether it succeeded or failed.
  MakeAddValLabelTree("", 0, 19);
  // Even on failure, value is whatever result_ held when the error was thrown.
  result.value = result_;
  return result;
}

}  // namespace

utility::String InterpreterResult::ErrorText() const { return utility::FormatString("line %u: ", line) + error; }

InterpreterResult RunInterpreter(std::string_view text, const VariableLookup& lookup) {
  return Interpreter(text, lookup).Run();
}

// Codes: 16 starts a fresh tree with one entry, 17 looks a name up, 18 inserts or updates, 19
// frees the tree, and any other code returns 1. After (18, "x", 5), (17, "x", 0) gives 5, and (17,
// "y", 7) gives 7 without inserting "y".
int MakeAddValLabelTree(const utility::String& name, int value, int code) {
  switch (code) {
    case 16:
      FreeTree(std::move(nameTree));
      nameTree = std::make_unique<NameNode>(NameNode{name.Bytes(), value, nullptr, nullptr});
      return 0;
    case 17:
    case 18: {
      std::unique_ptr<NameNode>* slot = &nameTree;
      while (*slot) {
        // Names compare byte by byte; slot ends on the null child where a new node belongs.
        const int order = name.Bytes().compare((*slot)->name);
        if (order == 0) {
          if (code == 18) (*slot)->value = value;
          return (*slot)->value;
        }
        slot = order < 0 ? &(*slot)->left : &(*slot)->right;
      }
      if (code == 18) *slot = std::make_unique<NameNode>(NameNode{name.Bytes(), value, nullptr, nullptr});
      return value;
    }
    case 19:
      FreeTree(std::move(nameTree));
      return 0;
    default:
      return 1;
  }
}

ExprEvaluator::ExprEvaluator(std::string_view text, const VariableLookup& lookup)
    : result_(RunInterpreter(text, lookup)) {
  value_ = result_.value;
  // LastAssignedName is copied right away, because the next run clears it.
  name_ = LastAssignedName;
}

}  // namespace story
