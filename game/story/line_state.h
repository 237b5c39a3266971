#pragma once
// The playback state of the scenario player: what the story waits for
// between lines. The numbers are stored and stepped in order by the player
// (stepping walks from the current state up to GoOn), so they stay fixed.

namespace story {

enum class LineState : int {
  TimedWait = 1,        // a wait tag's time runs down
  AnimationWait = 2,    // the blocking animation plays
  OneFrameStop = 3,     // stepped on by the story handler next frame
  CaptureWait = 4,      // a transition captures the screen
  TransitionWait = 5,   // a transition runs to its end
  PassedThrough6 = 6,   // stepped over
  Sound = 7,            // the line's sound effect
  RevealText = 8,       // the message text appears character by character
  PassedThrough9 = 9,   // stepped over
  PageComplete = 10,    // a full page waits for the player
  AtPause = 11,         // the reveal stopped at an "@"
  GoOn = 12,            // the next line runs
  Idle = 13,            // no sheet is playing
};

inline constexpr int ToInt(LineState state) { return static_cast<int>(state); }

}  // namespace story
