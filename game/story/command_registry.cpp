/*
 * Holds the story's single registry, filled with the tag commands when ScriptCommands is
 * initialised, and runs parsed tag columns. Parse queues a parser and reads its tag tree.
 * ExecuteNext takes the oldest parser, creates the command registered under its first open scope's
 * name and invokes it. Every failure, whether in parsing, lookup or the command itself, ends in
 * the same message box.
 */
#include "game/story/command_registry.h"

#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"
#include "game/story/tag_commands.h"

namespace story {

// Filled during static initialisation, so the commands exist before any scenario line is parsed.
CommandRegistry ScriptCommands = [] {
  CommandRegistry registry;
  RegisterTagCommands(registry);
  return registry;
}();

void ShowScriptErrorBox() {
  platform::ShowMessageBox(SJ("スクリプトの解析で例外が発生しました。").View(), SJ("エラーでございます").View(),
                           platform::MessageBoxButtons::Ok);
}

void CommandRegistry::Register(const std::string& tagName, boost::intrusive_ptr<tesk::SComFactory> factory) {
  factories_[tagName] = std::move(factory);
}

void CommandRegistry::Parse(const utility::String& column) {
  auto parser = boost::shared_ptr<tesk::ScriptParser>(new tesk::ScriptParser);
  parser->SetText(column.View());
  parsers_.push_back(parser);
  try {
    // The tree is built for the oldest queued parser; with one parser waiting at a time, that is
    // the parser just added.
    parsers_.front()->BuildTagTree(nullptr);
  } catch (...) {
    ShowScriptErrorBox();
  }
}

bool CommandRegistry::ExecuteNext() {
  if (parsers_.empty()) return false;
  const boost::shared_ptr<tesk::ScriptParser> parser = parsers_.front();
  // Dropped before anything can fail, so a bad tag is never met again.
  parsers_.pop_front();
  if (parser->OpenScopes().empty()) return false;
  try {
    const boost::shared_ptr<tesk::STagScope> scope = parser->OpenScopes().front();
    const auto factory = factories_.find(scope->name);
    // An unknown tag is thrown so that it takes the same error path as a failing command.
    if (factory == factories_.end()) throw ScriptError(scope->name);
    boost::intrusive_ptr<tesk::SCommandBs> command = factory->second->Create();
    command->SetTag(scope);
    return command->Invoke();
  } catch (...) {
    ShowScriptErrorBox();
    return false;
  }
}

}  // namespace story
