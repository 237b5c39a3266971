#pragma once
// The message window: the story's three lines of text on the sprite
// "m_SpriteMessage", the timing of the character-by-character reveal and of
// the automatic page turn, and the backlog. Times are seconds on the clock
// service unless a name says milliseconds.
#include <vector>

#include "engine/gui/sprite.h"
#include "engine/util/stopwatch.h"
#include "game/story/story_host.h"
#include "game/story/text_line.h"

namespace story {

class MessageWindow : public gui::Sprite {
public:
  static constexpr int kLines = TextPage::kLines;
  static constexpr int kOriginX = 22;     // text origin right of the sprite's position
  static constexpr int kOriginY = 8;      // and below it
  static constexpr int kLineSpacing = 25;
  static constexpr uint32_t kBacklogColour = 0xFF965A19u;

  MessageWindow();

  // Skip mode and the game state come from `host` (borrowed; null: neither).
  void SetHost(StoryHost* host) { host_ = host; }

  // Seconds on the text stopwatch.
  double GetElapsed() const { return textStopwatch_.GetElapsedSeconds(); }
  // Starts the text stopwatch if it has never run.
  void ResumeTimer() { textStopwatch_.Start(); }
  // The next character is due three delays from now.
  void StartWait();
  // The next character is due `extra` seconds plus three delays after the last one.
  void AddWait(double extra);
  void SetAutoMode(bool on);

  TextLine& GetLine(int i) { return lines_[static_cast<size_t>(i)]; }
  std::vector<TextLine>& GetPendingLines() { return pending_; }
  int GetCurrentLine() const { return currentLine_; }
  void SetCurrentLine(int line) { currentLine_ = line; }
  void AddCurrentLine(int count) { currentLine_ += count; }
  double GetWaitTime() const { return waitTime_; }
  void SetWaitTime(double seconds) { waitTime_ = seconds; }
  double GetCharacterDelay() const { return characterDelay_; }
  void SetCharacterDelay(double seconds) { characterDelay_ = seconds; }
  double GetAutoDelay() const { return autoDelay_; }
  void SetAutoDelay(double seconds) { autoDelay_ = seconds; }
  bool GetAutoMode() const { return autoMode_; }
  utility::Stopwatch& GetAutoStopwatch() { return autoStopwatch_; }
  Backlog& GetBacklog() { return backlog_; }

  // Draws the text over the window: the revealed glyphs fading in over
  // their 500 ms, or the backlog page while the backlog is shown. Nothing
  // while the sprite is hidden. `frameMs`: this frame's length.
  void Draw(int frameMs);

private:
  double DelayInForce() const { return autoMode_ ? autoDelay_ : characterDelay_; }
  bool SkipMode() const { return host_ != nullptr && host_->GetSkipMode(); }

  Backlog backlog_;
  std::vector<TextLine> pending_;
  TextLine lines_[kLines];
  int currentLine_ = 0;
  utility::Stopwatch textStopwatch_;
  double waitTime_ = 0;
  double characterDelay_ = 0.01;
  double autoDelay_ = 0.05;
  bool autoMode_ = false;
  utility::Stopwatch autoStopwatch_;
  StoryHost* host_ = nullptr;
};

}  // namespace story
