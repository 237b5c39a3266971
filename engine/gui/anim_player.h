#pragma once
// AnimPlayer: the frame clock of an animation. It turns elapsed milliseconds
// into frames (33 ms each), knows the timeline's labels, and obeys the
// segments (stop, jump and play on, jump and stop) when the frame reaches
// them. The owner fills the timeline once, then starts the clock and calls
// Advance once per drawn frame.
#include <vector>

#include "engine/gui/animation_data.h"

namespace gui {

class Sprite;

constexpr int kFrameMs = 33;        // one animation frame
constexpr int kMaxAdvanceMs = 501;  // a frame time this long or longer moves nothing
constexpr int kMaxHops = 100;       // jump bound that keeps a looping timeline from hanging a frame

// Called once when a play comes to rest (pass mode or Stop) with the player's owner.
using AnimEndCallback = void (*)(Sprite* owner);

// Shows "PASSMODEエラー" (bad pass mode in the data) and asks the window to close.
void ReportPassModeError();

class AnimPlayer {
public:
  // (Re)starts from `frame`. True when a segment at frame 0 acted at once
  // (the clock is then set by that segment); false when the clock plays
  // from `frame` or refused to start (no timeline, frame past the end).
  bool Start(int frame, AnimEndCallback callback);
  // Plays from `frame`, replacing any pending callback without calling it.
  // False (and frame -1) when the frame lies past the last frame.
  bool PlayFrom(int frame, AnimEndCallback callback);
  // Jumps to `frame` and holds it; a running play ends and fires its callback.
  bool ShowFrame(int frame);
  // Moves the clock by `ms`; true when the frame was set and tracks must apply it.
  bool Advance(int ms);
  // Ends a running play and calls the end callback (when both it and the owner are set).
  void Stop();
  // Index of the first segment whose frame >= `frame`; -1 when none.
  int FindSegment(int frame) const;
  // The frame at which the current play will come to rest; 0 with an error box when unknown.
  int GetStopFrame() const;
  // Copies the last frame, labels and segments (not the clock state).
  void CopyTimeline(const AnimPlayer& other);
  // The first label of that name; null when the timeline has none.
  const AnimLabel* FindLabel(const utility::String& name) const;

  bool IsPlaying() const { return playing_; }
  void SetPlaying(bool playing) { playing_ = playing; }  // no callback
  int GetCurrentFrame() const { return currentFrame_; }
  int GetCurrentSegment() const { return currentSegment_; }
  int GetRemainder() const { return remainder_; }
  int GetLastFrame() const { return lastFrame_; }
  void SetLastFrame(int frame) { lastFrame_ = frame; }
  void SetRestart(bool restart) { restart_ = restart; }
  bool GetRestart() const { return restart_; }
  Sprite* GetOwner() const { return owner_; }
  void SetOwner(Sprite* owner) { owner_ = owner; }
  AnimEndCallback GetEndCallback() const { return endCallback_; }
  std::vector<AnimLabel>& GetLabels() { return labels_; }
  const std::vector<AnimLabel>& GetLabels() const { return labels_; }
  // Kept sorted by frame with at most one segment per frame by the builders.
  std::vector<AnimSegment>& GetSegments() { return segments_; }
  const std::vector<AnimSegment>& GetSegments() const { return segments_; }

private:
  // A jump target index that is safe to keep: out-of-table values mean "no segment ahead".
  int SegmentOrEnd(int index) const;

  AnimEndCallback endCallback_ = nullptr;
  Sprite* owner_ = nullptr;
  int lastFrame_ = 0;
  bool playing_ = false;
  int currentFrame_ = 0;
  int currentSegment_ = 0;
  int remainder_ = 0;  // milliseconds carried into the next frame, 0..32
  bool restart_ = false;
  std::vector<AnimLabel> labels_;
  std::vector<AnimSegment> segments_;
};

}  // namespace gui
