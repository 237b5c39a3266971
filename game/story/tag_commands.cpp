/*
 * Five tag commands that a scenario line's tag column runs, and the global pointer that tells them
 * which scenario player to act on. ScopedTagCommandTarget sets that pointer for its lifetime and
 * then restores the previous one. Player() and Host() resolve it to the running line's player and
 * that player's story host, and throw ScriptError when either is missing. Each Execute walks its
 * tag's attributes, reports unknown names and bad values in a message box, and moves on to the
 * next attribute. Every path that returns true first moves the line index back by one through
 * RepeatLine; every other path returns false.
 */
#include "game/story/tag_commands.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"
#include "game/story/scenario_player.h"

namespace story {
namespace {

// The player the commands act on. Only ScopedTagCommandTarget writes it, saving and restoring the
// earlier value so that nested scopes unwind in order.
ScenarioPlayer* target = nullptr;

constexpr int kMusicChannel = 0;
// The step that fade_out uses when its value is not a whole number.
constexpr int kDefaultFadeOutStep = -600;
// The floor for the music volume. Twice this value is also the largest drop that a single volume
// attribute can apply.
constexpr long kSilence = -9600;

// A box whose text is the tag name, a fixed text and a name or value, run together.
void ShowTagBox(const std::string& tag, const utility::String& message, const std::string& detail) {
  const std::string text = tag + std::string(message.View()) + detail;
  platform::ShowMessageBox(text, SJ("エラーでございます").View(), platform::MessageBoxButtons::Ok);
}

void ShowUnknownAttribute(const std::string& tag, const std::string& attribute) {
  ShowTagBox(tag, SJ("タグ 不明な要素 "), attribute);
}

// A whole number of the sheet as an int; values beyond the int range stop at its ends.
int Saturated(long value) {
  // Clamps while still in long and only then narrows, so where long is 64-bit a value of
  // 3000000000 becomes 2147483647 instead of wrapping.
  return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

utility::String Text(const std::string& value) { return utility::String::FromBytes(value); }

// The player and host a command acts on; a missing one is a script error.
ScenarioPlayer& Player() {
  // Any command run outside a ScopedTagCommandTarget ends here with a ScriptError.
  if (target == nullptr) throw ScriptError("no scenario player");
  return *target;
}
StoryHost& Host() {
  StoryHost* host = Player().GetStoryHost();
  if (host == nullptr) throw ScriptError("no story host");
  return *host;
}

// Puts the line index back so the line runs again (past its tag) when playback resumes.
void RepeatLine(ScenarioPlayer& player) { player.SetLineIndex(player.GetLineIndex() - 1); }

}  // namespace

ScenarioPlayer* TagCommandTarget() { return target; }

// Saves the current target before replacing it, and the destructor puts it back, so the pointer
// only refers to this player inside the scope.
ScopedTagCommandTarget::ScopedTagCommandTarget(ScenarioPlayer& player) : previous_(target) { target = &player; }
ScopedTagCommandTarget::~ScopedTagCommandTarget() { target = previous_; }

void RegisterTagCommands(CommandRegistry& registry) {
  registry.Register("wait", new tesk::SComFactoryT<tesk::SCWait>);
  registry.Register("bgm", new tesk::SComFactoryT<tesk::SCBgm>);
  registry.Register("trans", new tesk::SComFactoryT<tesk::SCTrans>);
  registry.Register("playmode", new tesk::SComFactoryT<tesk::SCPlayMode>);
  registry.Register("battle", new tesk::SComFactoryT<tesk::TovaSCBattle>);
}

}  // namespace story

namespace tesk {

using story::Host;
using story::Player;

bool SCWait::Execute() {
  story::ScenarioPlayer& player = Player();
  const std::string& tag = GetTag()->name;
  bool waits = false;
  // Both attributes set the same TimedWait state, so either one alone is enough to block the line.
  for (const auto& [name, value] : GetTag()->attributes) {
    if (name == "time") {
      player.SetLineState(story::LineState::TimedWait);
      // In skip mode the wait time is stored as 0, whatever the attribute says.
      player.SetWaitTime(Host().GetSkipMode() ? 0 : story::Text(value).ToInt());
      waits = true;
    } else if (name == "anim") {
      player.SetLineState(story::LineState::TimedWait);
      player.SetWaitForAnimations(true);
      waits = true;
    } else {
      story::ShowUnknownAttribute(tag, name);
    }
  }
  // A wait with nothing to wait for would leave the line paused with no state to resume it.
  if (!waits) return false;
  story::RepeatLine(player);
  return true;
}

bool SCTrans::Execute() {
  story::ScenarioPlayer& player = Player();
  story::StoryHost& host = Host();
  const std::string& tag = GetTag()->name;
  for (const auto& [name, value] : GetTag()->attributes) {
    const utility::String text = story::Text(value);
    // The mask is loaded as given. Tone and time are checked first, and a bad value leaves the
    // host's previous setting in place.
    if (name == "rule") {
      host.LoadTransitionMask(text);
    } else if (name == "tone") {
      if (text.IsFloat()) {
        host.SetTransitionSoftness(text.ToFloat());
      } else {
        story::ShowTagBox(tag, SJ("タグ toneの指定が不正です。"), value);
      }
    } else if (name == "time") {
      if (text.IsInt()) {
        host.SetTransitionDefaultDuration(text.ToInt());
      } else {
        story::ShowTagBox(tag, SJ("タグ timeの指定が不正です。"), value);
      }
    } else {
      story::ShowUnknownAttribute(tag, name);
    }
  }
  // Runs even when the tag has no attributes: the line is always put back and set to CaptureWait
  // before the capture is requested.
  story::RepeatLine(player);
  player.SetLineState(story::LineState::CaptureWait);
  host.RequestTransitionCapture();
  return true;
}

bool SCPlayMode::Execute() {
  story::ScenarioPlayer& player = Player();
  story::StoryHost& host = Host();
  const std::string& tag = GetTag()->name;
  for (const auto& [name, value] : GetTag()->attributes) {
    // Each attribute is applied on its own, so a rejected one does not undo the ones before it.
    // Only the exact lower-case "true" or "false" is accepted.
    if (name != "auto" && name != "skip" && name != "animwait") {
      story::ShowUnknownAttribute(tag, name);
      continue;
    }
    if (value != "true" && value != "false") {
      story::ShowTagBox(tag, SJ("タグ playmodeの指定が不正です。"), value);
      continue;
    }
    const bool on = value == "true";
    if (name == "auto") {
      // With no message window the auto setting is dropped, and no box is shown.
      if (story::MessageWindow* window = player.GetMessageWindow()) window->SetAutoMode(on);
    } else if (name == "skip") {
      host.SetSkipMode(on);
    } else {
      player.SetAnimWait(on);
    }
  }
  // Returns false: the settings take effect without the line being put back.
  return false;
}

bool SCBgm::Execute() {
  story::StoryHost& host = Host();
  const std::string& tag = GetTag()->name;
  constexpr int channel = story::kMusicChannel;
  for (const auto& [name, value] : GetTag()->attributes) {
    const utility::String text = story::Text(value);
    if (name == "start_time") {
      // A value that does not parse as a number is ignored here without a box, unlike an unknown
      // attribute name.
      if (text.IsDouble()) host.SetStreamStartTime(channel, text.ToDouble());
    } else if (name == "begin") {
      if (text.IsDouble()) host.SetStreamLoopStart(channel, text.ToDouble());
    } else if (name == "end") {
      if (text.IsDouble()) host.SetStreamLoopEnd(channel, text.ToDouble());
    } else if (name == "fade_in") {
      if (text.IsLong()) host.SetStreamFadeInStep(channel, story::Saturated(text.ToLong()));
    } else if (name == "fade_out") {
      // fade_out always starts a fade. A non-numeric value falls back to kDefaultFadeOutStep, and
      // a numeric one is saturated to int.
      host.FadeOutStream(channel, text.IsLong() ? story::Saturated(text.ToLong()) : story::kDefaultFadeOutStep);
    } else if (name == "volume") {
      if (!text.IsLong()) continue;
      // Only lowers the music, never below silence.
      const long stored = host.GetStreamVolume(channel);
      // The change is clamped to [2 * kSilence, 0], added to the stored volume, and then floored
      // at kSilence. With stored -1000: value -500 gives -1500; value 300 leaves -1000; value
      // -30000 gives the floor, -9600.
      const long change = std::clamp(text.ToLong(), 2 * story::kSilence, 0L);
      const int volume = static_cast<int>(std::max(stored + change, story::kSilence));
      // While the channel is fading out, the new value is set as the play volume; otherwise it is
      // set as the current volume.
      if (host.IsStreamFadingOut(channel)) {
        host.SetStreamPlayVolume(channel, volume);
      } else {
        host.SetStreamCurrentVolume(channel, volume);
      }
    } else {
      story::ShowUnknownAttribute(tag, name);
    }
  }
  return false;
}

bool TovaSCBattle::Execute() {
  story::ScenarioPlayer& player = Player();
  story::StoryHost& host = Host();
  // A debug start skips battles entirely, before any attribute is read.
  if (host.IsDebugStart()) return false;
  const std::string& tag = GetTag()->name;
  for (const auto& [name, value] : GetTag()->attributes) {
    if (name == "id") {
      const data::BattleStart start = host.StartLocationBattle(story::Text(value));
      // A started battle puts the line back and returns at once, so any later attributes are not
      // read.
      if (start == data::BattleStart::kStarted) {
        story::RepeatLine(player);
        return true;
      }
      // With no battle scene to fight in the line goes on without a battle.
      if (start == data::BattleStart::kNoBattleScene) return false;
      // Any other result reports the battle settings as broken and goes on to the next attribute.
      platform::ShowMessageBox(SJ("戦闘設定が異常です。").View(), SJ("エラーでございます").View(),
                               platform::MessageBoxButtons::Ok);
    } else {
      story::ShowUnknownAttribute(tag, name);
    }
  }
  return false;
}

}  // namespace tesk
