/*
 * Cuts a tag column's CP932 text into tokens and builds tag scopes from them. TagReader keeps the
 * text, a byte position and one pending end-tag name. ReadTag skips blanks and comments, then
 * returns a declaration, start tag, end tag, text run or end of text. An empty-element tag leaves
 * its name pending, so the next call returns the implied end tag. ScriptParser passes each token
 * to Step, which keeps open scopes innermost first in open_ and moves each outermost scope to
 * completed_ when its end tag arrives.
 */
#include "game/story/tag_reader.h"

#include "engine/util/sjis.h"

namespace story {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
// ASCII only: CP932 lead and trail bytes are never letters here.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Fail(const utility::String& message) { throw ScriptError(message.Bytes()); }

}  // namespace

void TagReader::SetText(std::string_view text) {
  // Everything from the first zero byte on is dropped. With no zero byte, find returns npos and
  // the whole text is kept.
  const size_t zero = text.find('\0');
  text_.assign(text.substr(0, zero));
  position_ = 0;
  // A pending end tag left from an earlier text must not show up in the new one.
  pendingEndTag_.clear();
}

bool TagReader::LooksAt(std::string_view what) const {
  return std::string_view(text_).substr(position_).starts_with(what);
}

int TagReader::SkipBlanks() {
  while (!AtEnd() && IsBlank(text_[position_])) ++position_;
  // The end reads as 1; otherwise the byte is returned unsigned, in the range 0 to 255.
  return AtEnd() ? 1 : static_cast<unsigned char>(text_[position_]);
}

bool TagReader::ReadIdentifier(std::string& name) {
  SkipBlanks();
  if (AtEnd() || !IsLetter(Current())) return false;
  const size_t start = position_++;
  while (!AtEnd() && (IsLetter(Current()) || IsDigit(Current()))) ++position_;
  name.assign(text_, start, position_ - start);
  return true;
}

void TagReader::ReadValue(std::string& value) {
  SkipBlanks();
  const char quote = Current();
  if (quote != '\'' && quote != '"') Fail(SJ("値がありません"));
  ++position_;
  // There are no escapes: the value ends at the next byte equal to the opening quote, so 'say
  // "hi"' reads as say "hi".
  const size_t close = text_.find(quote, position_);
  if (close == std::string::npos) Fail(SJ("[']に対応する[']がありません"));
  value.assign(text_, position_, close - position_);
  position_ = close + 1;
}

TagToken TagReader::ReadTag(std::string& name, TagAttributes& attributes) {
  for (;;) {
    if (!pendingEndTag_.empty()) {
      // The implied end tag of an empty-element tag is returned before anything else is read. The
      // clear follows the move because a moved-from string's contents are unspecified.
      name = std::move(pendingEndTag_);
      pendingEndTag_.clear();
      return TagToken::EndTag;
    }
    SkipBlanks();
    if (AtEnd()) return TagToken::EndOfText;

    if (LooksAt("<!--")) {
      // The search for "-->" starts after "<!--", so the opening dashes never count as the close.
      // For example, "<!---->" closes at its last three bytes and the position moves to 7.
      const size_t close = text_.find("-->", position_ + 4);
      if (close == std::string::npos) Fail(SJ("コメントの閉じタグが見つかりません"));
      position_ = close + 3;
      continue;  // comments are invisible to the tree builder
    }

    if (LooksAt("<?")) {
      position_ += 2;
      if (!ReadIdentifier(name)) Fail(SJ("XMLタグにキーワードがありません"));
      SkipBlanks();
      attributes.clear();
      // Running out of text before "?>" fails. A repeated key keeps its first value, because
      // emplace does not overwrite.
      while (!LooksAt("?>")) {
        if (AtEnd()) Fail(SJ("XMLタグに閉じタグが見つかりません"));
        std::string key;
        std::string value;
        if (!ReadIdentifier(key)) Fail(SJ("XMLタグの書式が正しくありません"));
        SkipBlanks();
        if (Current() != '=') Fail(SJ("XMLタグの書式が正しくありません"));
        ++position_;
        ReadValue(value);
        attributes.emplace(std::move(key), std::move(value));
        SkipBlanks();
      }
      position_ += 2;
      return TagToken::Declaration;
    }

    if (LooksAt("</")) {
      position_ += 2;
      attributes.clear();
      if (!ReadIdentifier(name)) Fail(SJ("閉じタグにキーワードがありません"));
      SkipBlanks();
      if (Current() != '>') Fail(SJ("閉じタグの書式が不正です"));
      ++position_;
      return TagToken::EndTag;
    }

    if (Current() == '<') {
      ++position_;
      if (!ReadIdentifier(name)) Fail(SJ("タグ名がありません"));
      SkipBlanks();
      attributes.clear();
      for (;;) {
        // "/>" is tested before ">" so an empty-element tag is recognised. Its name is stored so
        // that the next ReadTag returns the matching EndTag.
        if (LooksAt("/>")) {
          position_ += 2;
          pendingEndTag_ = name;
          break;
        }
        if (Current() == '>') {
          ++position_;
          break;
        }
        if (AtEnd()) Fail(SJ("閉じタグが見つかりません"));
        std::string key;
        std::string value;
        if (!ReadIdentifier(key)) Fail(SJ("タグの書式が正しくありません"));
        SkipBlanks();
        if (Current() != '=') Fail(SJ("属性名の後に'='がありません"));
        ++position_;
        ReadValue(value);
        attributes.emplace(std::move(key), std::move(value));
        SkipBlanks();
      }
      return TagToken::StartTag;
    }

    // A text run: blanks inside it are dropped.
    name.clear();
    attributes.clear();
    std::string run;
    while (!AtEnd() && Current() != '<') {
      if (!IsBlank(Current())) run += Current();
      ++position_;
    }
    if (run.empty()) return TagToken::EndOfText;
    attributes.emplace("text", std::move(run));
    return TagToken::Text;
  }
}

}  // namespace story

namespace tesk {

using story::TagToken;

bool ScriptParser::BuildTagTree(const ScopePtr& parent) {
  // Nothing is done once the parent is closed or the text is used up.
  if ((parent && parent->closed) || AtEnd()) return false;
  std::string name;
  story::TagAttributes attributes;
  for (;;) {
    const TagToken kind = ReadTag(name, attributes);
    const boost::optional<bool> result = Step(parent, kind, name, attributes);
    // Tokens that settle no result, such as declarations and tags deeper than the parent, keep the
    // loop reading.
    if (result) return *result;
    if (AtEnd()) return false;
  }
}

boost::optional<bool> ScriptParser::Step(const ScopePtr& parent, TagToken kind, std::string& name,
                                         story::TagAttributes& attributes) {
  boost::optional<bool> result;
  switch (kind) {
    case TagToken::Declaration:
      break;
    case TagToken::StartTag: {
      // A start tag becomes an open scope: first a child of the innermost open scope, if there is
      // one, and then the innermost scope itself.
      auto scope = boost::shared_ptr<STagScope>(new STagScope{name, attributes, false, {}});
      if (!open_.empty()) {
        // The result is true when the tag lands directly under `parent`, or lands at the top level
        // when there is no parent.
        if (open_.front() == parent) result = true;
        open_.front()->children.push_back(scope);
      }
      if (!parent) result = true;
      open_.push_front(scope);
      break;
    }
    case TagToken::EndTag: {
      // An end tag must match the innermost open scope by name, so "<a><b></a>" throws.
      if (open_.empty() || open_.front()->name != name) {
        throw story::ScriptError(SJ("終了タグが不正です：").Bytes() + name);
      }
      ScopePtr scope = open_.front();
      scope->closed = true;
      if (scope == parent) result = true;
      // Closing the last open scope finishes a top-level tree, which then goes to completed_.
      if (open_.size() == 1) {
        completed_.push_back(scope);
        result = true;
      }
      open_.pop_front();
      break;
    }
    case TagToken::Text: {
      const std::string& text = attributes["text"];
      if (open_.empty()) throw story::ScriptError(SJ("タグに含まれない文字列：").Bytes() + text);
      // Text becomes a closed scope with no name, so it never takes children.
      auto scope = boost::shared_ptr<STagScope>(new STagScope{std::string(), {{"text", text}}, true, {}});
      if (!parent || open_.front() == parent) result = true;
      open_.front()->children.push_back(scope);
      break;
    }
    case TagToken::EndOfText:
      // Reaching the end with scopes still open is an error. With none open, Step returns no
      // result and BuildTagTree returns false because the text is at its end.
      if (!open_.empty()) throw story::ScriptError(SJ("終了タグがありません：").Bytes());
      break;
  }
  return result;
}

}  // namespace tesk
