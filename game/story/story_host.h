#pragma once
// What the story needs of the application: skip mode, what the story's
// screen shows, the sound channels, the screen transition, the battle start,
// the animation table, and its requests to the application's flow. The application (or a test fake)
// implements it; the story only borrows it. Volumes are hundredths of a
// decibel, times of the music in seconds, durations in milliseconds.
#include <cstdint>

#include "engine/graphics/transition.h"
#include "engine/gui/animation_group.h"
#include "engine/util/string.h"
#include "game/data/battle_start.h"

namespace data {
class GameData;
}

namespace story {

// What the story's screen shows: its lines, its backlog, or nothing of its
// own while another screen has the turn.
enum class StoryView : int { kElsewhere, kLines, kBacklog };

// What the story asks of the application's flow.
enum class StoryRequest : int {
  kShowBacklog,  // the backlog opens over the lines
  kHideBacklog,  // back to the lines
  kEndPart,      // the sheet is over: the battle scene goes (before the part's changes)
  kToCamp,       // after a free battle's or the shop spot's story: the camp, nothing saved
  kToNextPart,   // after a story part: the camp of the next part, then the autosave
  kToTitle,      // after the last part: the title screen
};

class StoryHost {
public:
  virtual ~StoryHost() = default;
  virtual bool GetSkipMode() const = 0;
  virtual void SetSkipMode(bool on) = 0;
  // The "unread" option: skip mode goes on past text that was never read.
  virtual bool GetSkipUnread() const = 0;
  // The "effectcut" option: in skip mode animations jump to their end.
  virtual bool GetEffectCut() const = 0;
  // True after a developer start: battle tags start nothing, the end of a sheet changes nothing.
  virtual bool IsDebugStart() const = 0;
  // Whether game button `button` (platform::kButtonA ..) is held this frame.
  virtual bool IsButtonHeld(int button) const = 0;
  // What the story's screen shows now; kElsewhere while another screen has
  // the turn (a battle, the camp).
  virtual StoryView GetStoryView() const = 0;
  // Hands a request to the application's flow, which carries it out at once.
  virtual void Request(StoryRequest request) = 0;

  // Stream channel 0 music, 1 voice, 2 and 3 effects.
  virtual bool IsStreamPlaying(int channel) const = 0;
  virtual bool IsStreamFadingOut(int channel) const = 0;
  virtual void CloseStream(int channel) = 0;
  virtual void LoadStream(int channel, const utility::String& name) = 0;
  virtual void PlayStream(int channel, bool loopAndFadeIn) = 0;
  virtual void FadeOutStream(int channel, int step) = 0;
  // Plays `name` once the channel's fade-out has ended.
  virtual void ChangeStream(int channel, const utility::String& name) = 0;
  virtual int GetStreamVolume(int channel) const = 0;
  // The volume of the next play, and of the playing buffer.
  virtual void SetStreamPlayVolume(int channel, int volume) = 0;
  virtual void SetStreamCurrentVolume(int channel, int volume) = 0;
  // Start position, loop points and fade-in step of the channel's next play.
  virtual void SetStreamStartTime(int channel, double seconds) = 0;
  virtual void SetStreamLoopStart(int channel, double seconds) = 0;
  virtual void SetStreamLoopEnd(int channel, double seconds) = 0;
  virtual void SetStreamFadeInStep(int channel, int step) = 0;
  // Loads the WAV effect into effect slot `slot` and plays it.
  virtual void PlayEffectSound(int slot, const utility::String& name) = 0;

  // The screen transition's state.
  virtual graphics::Transition::State GetTransitionState() const = 0;
  virtual void LoadTransitionMask(const utility::String& name) = 0;
  virtual void SetTransitionSoftness(float softness) = 0;
  virtual void SetTransitionDefaultDuration(int ms) = 0;
  virtual void RequestTransitionCapture() = 0;
  // Fills the start picture (colour and alpha bytes) with `value`.
  virtual void FillTransition(uint8_t value) = 0;
  // A duration of 0 or less takes the default duration.
  virtual void StartTransition(bool randomMask, int durationMs) = 0;

  // The battle tag's start of a battle at a location number (as text):
  // kStarted when the battle has been prepared and entered (the game is in
  // the battle state); otherwise nothing changed.
  virtual data::BattleStart StartLocationBattle(const utility::String& locationNumber) = 0;
  // The animations of the animation file, by name.
  virtual gui::AnimationTable& GetAnimationTable() = 0;
  virtual data::GameData& GetGameData() = 0;
};

}  // namespace story
