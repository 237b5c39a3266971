#pragma once
// What the story's text and playback need of the application: skip mode,
// the game state, the stream channels and the screen transition. The application (or
// a test fake) implements it; the story only borrows it.
namespace story {

class StoryHost {
public:
  virtual ~StoryHost() = default;
  virtual bool GetSkipMode() const = 0;
  virtual void SetSkipMode(bool on) = 0;
  // The "unread" option: skip mode goes on past text that was never read.
  virtual bool GetSkipUnread() const = 0;
  // The application's game state (4: the story with the backlog shown).
  virtual int GetGameState() const = 0;
  // Stream channel 0 music, 1 voice, 2 and 3 effects.
  virtual bool IsStreamPlaying(int channel) const = 0;
  virtual void CloseStream(int channel) = 0;
  // The screen transition's state (graphics::Transition::State: 0 idle, 2 captured).
  virtual int GetTransitionState() const = 0;
};

// The game state in which the message window shows the backlog.
inline constexpr int kGameStateBacklog = 4;

}  // namespace story
