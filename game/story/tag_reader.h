#pragma once
// The reader of a scenario line's tag column: one XML-like tag such as
// <wait time="500"/>. TagReader cuts the text into tokens; ScriptParser builds
// tag scopes from them, one step at a time. Works on CP932 bytes: none of the
// delimiters occurs as a trail byte. Every syntax error is thrown as a
// ScriptError with its message; nothing is read past the text.
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "game/story/script_object.h"

namespace story {

enum class TagToken : int {
  Declaration = 0,  // <?name a="v"?>
  StartTag = 1,     // <name a="v"> or <name a="v"/>
  EndTag = 2,       // </name>, or the end that an empty-element tag implies
  Text = 3,         // bytes outside tags; attribute "text"
  EndOfText = 5,
};

using TagAttributes = std::map<std::string, std::string>;

class TagReader {
public:
  // Copies the text (up to its first zero byte) and starts at its beginning.
  void SetText(std::string_view text);

  bool AtEnd() const { return position_ >= text_.size() || text_[position_] == '\0'; }
  // Skips space, LF, CR and tab; returns the byte now under the position, or 1 at the end.
  int SkipBlanks();
  // An ASCII letter or '_' and then letters, digits and '_', after blanks; false (nothing consumed) otherwise.
  bool ReadIdentifier(std::string& name);
  // A value in single or double quotes, after blanks.
  void ReadValue(std::string& value);
  // The next token; `name` and `attributes` as the kind says (EndOfText leaves them).
  TagToken ReadTag(std::string& name, TagAttributes& attributes);

private:
  bool LooksAt(std::string_view what) const;
  char Current() const { return AtEnd() ? '\0' : text_[position_]; }

  std::string text_;
  size_t position_ = 0;
  std::string pendingEndTag_;
};

}  // namespace story

namespace tesk {

class ScriptParser : public story::TagReader {
public:
  using ScopePtr = boost::shared_ptr<STagScope>;

  // One tree-building step below `parent` (empty: at the top). True as soon
  // as a start tag or text was placed under the parent (at the top: the
  // first start tag), or when the parent's end tag was read; false at the
  // end of the text or when the parent is already closed.
  bool BuildTagTree(const ScopePtr& parent);

  // Innermost first.
  const std::deque<ScopePtr>& OpenScopes() const { return open_; }
  const std::deque<ScopePtr>& CompletedScopes() const { return completed_; }

private:
  boost::optional<bool> Step(const ScopePtr& parent, story::TagToken kind, std::string& name,
                             story::TagAttributes& attributes);

  std::deque<ScopePtr> open_;
  std::deque<ScopePtr> completed_;
};

}  // namespace tesk
