#pragma once
// The registry of tag commands: tag name -> factory, the queue of parsed tag
// columns, and the run of the next command. The story has one registry,
// ScriptCommands; a scenario line parses its tag column once and runs the
// command on the same call, so at most one parser waits at a time.
#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>
#include <deque>
#include <map>
#include <string>

#include "engine/util/string.h"
#include "game/story/script_object.h"
#include "game/story/tag_reader.h"

namespace story {

class CommandRegistry {
public:
  CommandRegistry() = default;

  // Adds (or replaces) the factory of a tag name; names compare byte by byte, case-sensitively.
  void Register(const std::string& tagName, boost::intrusive_ptr<tesk::SComFactory> factory);
  bool IsRegistered(const std::string& tagName) const { return factories_.count(tagName) != 0; }

  // Queues a parser for the column and reads the first tag of the oldest
  // queued parser. A syntax error shows "スクリプトの解析で例外が発生しました。"
  // and leaves that parser without a tag, so the next ExecuteNext drops it.
  void Parse(const utility::String& column);
  // Runs the command of the oldest queued parser and returns its result
  // (true: the command blocks its line). False when nothing is queued or the
  // parser found no tag. A tag without a registered command, or a command
  // that fails, shows the parse-error box and gives false. The parser leaves
  // the queue in every case, so each command runs once.
  bool ExecuteNext();

  size_t QueuedParsers() const { return parsers_.size(); }

private:
  std::deque<boost::shared_ptr<tesk::ScriptParser>> parsers_;
  std::map<std::string, boost::intrusive_ptr<tesk::SComFactory>> factories_;
};

// The story's registry of tag commands.
extern CommandRegistry ScriptCommands;

// The box every script error ends in.
void ShowScriptErrorBox();

}  // namespace story
