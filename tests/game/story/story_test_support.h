#pragma once
// Commands for registry tests: each run is counted and reports what the test asked for.
#include <functional>
#include <string>

#include "game/story/script_object.h"

namespace story::storytest {

class RecordingCommand final : public tesk::SCommand {
public:
  // Called with the command's tag on every run of its body; the result is the body's.
  static std::function<bool(const tesk::STagScope&)>& Body() {
    static std::function<bool(const tesk::STagScope&)> body;
    return body;
  }

protected:
  bool Execute() override { return Body() ? Body()(*GetTag()) : false; }
};

inline boost::intrusive_ptr<tesk::SComFactory> RecordingFactory() {
  return boost::intrusive_ptr<tesk::SComFactory>(new tesk::SComFactoryT<RecordingCommand>);
}

}  // namespace story::storytest
