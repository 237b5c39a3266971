#pragma once
// The story's five tag commands and their registration. A command acts on
// the scenario player that runs the line (TagCommandTarget) and, through its
// host, on the application. Unknown attributes and bad values show a box and
// the next attribute is visited; a command never throws.
#include "game/story/command_registry.h"
#include "game/story/script_object.h"

namespace story {

class ScenarioPlayer;

// Adds "wait", "bgm", "trans", "playmode" and "battle" to `registry`.
void RegisterTagCommands(CommandRegistry& registry);

// The player whose line runs the command (borrowed while the line runs its
// tag column; null otherwise). A command without a player fails as a script error.
ScenarioPlayer* TagCommandTarget();
class ScopedTagCommandTarget {
public:
  explicit ScopedTagCommandTarget(ScenarioPlayer& player);
  ~ScopedTagCommandTarget();
  ScopedTagCommandTarget(const ScopedTagCommandTarget&) = delete;
  ScopedTagCommandTarget& operator=(const ScopedTagCommandTarget&) = delete;

private:
  ScenarioPlayer* previous_;
};

}  // namespace story

namespace tesk {

// "wait": time (ms) and anim (also until the animation list is empty). It
// blocks its line; without either attribute the line goes on at once.
class SCWait : public SCommand {
protected:
  bool Execute() override;
};

// "trans": rule (mask), tone (softness), time (default duration); asks for a
// screen capture and blocks its line until it is taken.
class SCTrans : public SCommand {
protected:
  bool Execute() override;
};

// "playmode": auto, skip and animwait, each "true" or "false".
class SCPlayMode : public SCommand {
protected:
  bool Execute() override;
};

// "bgm": start_time, begin, end, fade_in, fade_out and volume of music channel 0.
class SCBgm : public SCommand {
protected:
  bool Execute() override;
};

// "battle": id, a location number; blocks its line when the battle starts.
class TovaSCBattle : public SCommand {
protected:
  bool Execute() override;
};

}  // namespace tesk
