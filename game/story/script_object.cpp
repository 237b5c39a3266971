/*
 * Releases refobject references and runs tag commands once. Invoke calls ExecuteOnce and turns any
 * exceptionex into a ScriptError that names the tag. SCommand::ExecuteOnce calls Execute only the
 * first time.
 */
#include "game/story/script_object.h"

#include <string>

#include "engine/util/sjis.h"

namespace story {

int refobject::Release() {
  // At 0 the object deletes itself, so it must not be used after a return of 0.
  const int left = --references_;
  if (left == 0) delete this;
  return left;
}

}  // namespace story

namespace tesk {

bool SCommandBs::Invoke() {
  try {
    return ExecuteOnce();
  } catch (const story::exceptionex&) {
    // A command with no tag is named "unknow" in the message.
    const std::string name = tag_ ? tag_->name : "unknow";
    throw story::ScriptError(SJ("コマンド <").Bytes() + name + SJ("> の実行中に例外が発生しました").Bytes());
  }
}

bool SCommand::ExecuteOnce() {
  // done_ is set after Execute returns, true or false; if Execute throws, done_ stays false and a
  // later call runs the body again.
  const bool result = done_ ? false : Execute();
  done_ = true;
  return result;
}

}  // namespace tesk
