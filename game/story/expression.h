#pragma once
// The interpreter of a scenario line's expression column: a small BASIC-like
// language over wrapping 32-bit ints with assignments ("count = count + 1")
// and IF ... THEN. Variables read in an expression are looked up through the
// caller. An error ends the run and comes back with its line number and
// message; nothing is read past the text, which ends at its first zero byte.
#include <functional>
#include <string_view>

#include "engine/util/string.h"

namespace story {

struct ScriptVariable;

// Finds the variable of a name for reading; null when there is none.
using VariableLookup = std::function<const ScriptVariable*(const utility::String& name)>;

// The name of the variable that the latest run assigned; each run starts it empty.
extern utility::String LastAssignedName;

struct InterpreterResult {
  bool ok = true;
  int value = 0;          // the last assignment's value, or an IF's 1 or 0
  unsigned line = 0;      // the error's line: 1 plus the line feeds before the read position
  utility::String error;  // the error's message (CP932)

  // "line %u: " and the message.
  utility::String ErrorText() const;
};

// Runs one text: lexes it whole first, then runs its statements.
InterpreterResult RunInterpreter(std::string_view text, const VariableLookup& lookup);

// The name tree of assigned names (root "r00t"), selected by `code`:
// 16 makes the root with `name` and `value` (0); 17 returns the value of
// `name`, or `value` when absent; 18 sets or inserts `name` and returns
// `value`; 19 frees the tree (0); any other code returns 1.
int MakeAddValLabelTree(const utility::String& name, int value, int code);

// One run whose result goes into the variable it names.
class ExprEvaluator {
public:
  ExprEvaluator(std::string_view text, const VariableLookup& lookup);

  const utility::String& GetName() const { return name_; }
  double GetValue() const { return value_; }
  const InterpreterResult& GetResult() const { return result_; }

private:
  utility::String name_;
  double value_ = 0;
  InterpreterResult result_;
};

}  // namespace story
