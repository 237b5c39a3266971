// The scenario player between lines: the line states, their per-frame
// steps, the player's key, and the page turns of the message window.
#include <algorithm>

#include "engine/gui/animation_group.h"
#include "engine/graphics/transition.h"
#include "engine/gui/frame_state.h"
#include "engine/util/sjis.h"
#include "game/story/scenario_player.h"
#include "game/story/text_layout.h"

namespace story {
namespace {

constexpr double kPunctuationPause = 0.75;  // seconds after "。", "・", "？", "♪", "！"
constexpr double kAutoPageSeconds = 1.5;   // plus ten auto delays
// The voice channel holds back automatic page turns; a Sound line waits on channel 2.
constexpr int kVoiceChannel = 1;
constexpr int kSoundChannel = 2;

// The pause after the double-byte character at `i`.
double PauseAfter(const utility::String& text, int i) {
  // Example: "。" at byte i returns 0.75 s, which AddWait adds to the next character's due time.
  for (const utility::String* mark : {&SJ("。"), &SJ("・"), &SJ("？"), &SJ("♪")}) {
    if (IsCharAt(text, i, *mark)) return kPunctuationPause;
  }
  // A "！" followed by "？" pauses only on the "？", so "！？" pauses once.
  if (IsCharAt(text, i, SJ("！")) && !IsCharAt(text, i + 2, SJ("？"))) return kPunctuationPause;
  return 0;
}

}  // namespace

void ScenarioPlayer::Start(const utility::String& name) { Start(name, nullptr); }

void ScenarioPlayer::Start(const utility::String& name, const SheetSource& source) {
  startedScenario_ = name;
  if (!(source ? LoadScript(name, source) : LoadScript(name))) return;
  lineIndex_ = -1;
  tagPhase_ = TagPhase::NotParsed;
  RunUntilBlocked();
}

// Runs lines until one blocks or the sheet ends; Update resumes from the blocking state in later
// frames.
void ScenarioPlayer::RunUntilBlocked() {
  while (ExecuteLine()) {
  }
}

bool ScenarioPlayer::SkipMode() const { return host_ != nullptr && host_->GetSkipMode(); }

const utility::String* ScenarioPlayer::CurrentText() const {
  if (lineIndex_ < 0 || static_cast<size_t>(lineIndex_) >= ScenarioLines.size()) return nullptr;
  return &ScenarioLines[static_cast<size_t>(lineIndex_)].GetText();
}

void ScenarioPlayer::Update(int elapsedMs) {
  switch (lineState_) {
    case LineState::TimedWait: WaitTimer(elapsedMs); break;
    case LineState::AnimationWait: WaitAnimation(); break;
    // Lines resume once the transition has captured the screen.
    case LineState::CaptureWait:
      if (host_ != nullptr && host_->GetTransitionState() == graphics::Transition::State::kCaptured) RunUntilBlocked();
      break;
    case LineState::TransitionWait:
      // Without a host there is no transition to wait for, so the player advances at once.
      if (host_ == nullptr || host_->GetTransitionState() == graphics::Transition::State::kIdle) Advance();
      break;
    case LineState::Sound: WaitSound(); break;
    case LineState::RevealText: UpdateText(); break;
    case LineState::PageComplete:
    case LineState::AtPause: WaitPage(); break;
    case LineState::GoOn: tagPhase_ = TagPhase::NotParsed; break;
    default: break;
  }
}

// Steps through the states after the current one. OneFrameStop always stops, RevealText stops only
// when the line has text, AtPause stops only in skip mode, and reaching GoOn runs the next lines.
// Example: from AnimationWait the loop stops at OneFrameStop.
void ScenarioPlayer::Advance() {
  for (int s = ToInt(lineState_) + 1; s <= ToInt(LineState::GoOn); ++s) {
    lineState_ = static_cast<LineState>(s);
    switch (lineState_) {
      case LineState::OneFrameStop: return;
      case LineState::RevealText: {
        const utility::String* text = CurrentText();
        if (text != nullptr && !text->IsEmpty() && window_ != nullptr) {
          window_->StartWait();
          window_->ResumeTimer();
          return;
        }
        break;
      }
      case LineState::AtPause:
        if (SkipMode()) return;
        break;
      case LineState::GoOn:
        tagPhase_ = TagPhase::NotParsed;
        RunUntilBlocked();
        return;
      default: break;
    }
  }
}

// The player's key. At a full page it waits for a blocking animation, then shows the next pending
// lines or moves on. At a pause it resumes the reveal. During a sound it closes channel 2 and
// moves on. A timed wait is cut only in skip mode.
void ScenarioPlayer::Proceed() {
  switch (lineState_) {
    case LineState::PageComplete:
      if (blockingAnimation_ != nullptr && blockingAnimation_->GetPlayer().IsPlaying()) return;
      // More than three pending lines means the page shown is not the last.
      if (window_ != nullptr && window_->GetPendingLines().size() > MessageWindow::kLines) {
        TurnPage();
      } else {
        Advance();
      }
      gui::TouchActivity();
      break;
    case LineState::AtPause:
      lineState_ = LineState::RevealText;
      if (window_ != nullptr) window_->StartWait();
      break;
    case LineState::Sound:
      if (host_ != nullptr) host_->CloseStream(kSoundChannel);
      lineState_ = LineState::PageComplete;
      Advance();
      gui::TouchActivity();
      break;
    case LineState::TimedWait:
      if (SkipMode()) waitTime_ = 0;
      break;
    default: break;
  }
}

bool ScenarioPlayer::IsLineRead() const { return false; }

// waitTime_ counts down by the frame's milliseconds. With waitForAnimations_ set, the next line
// also waits until animationList_ is empty, and only an empty list clears the flag.
void ScenarioPlayer::WaitTimer(int elapsedMs) {
  bool ready = true;
  if (waitForAnimations_) {
    if (animationList_.empty()) {
      waitForAnimations_ = false;
    } else {
      ready = false;
    }
  }
  waitTime_ -= elapsedMs;
  if (waitTime_ > 0) return;
  waitTime_ = 0;
  if (ready) RunUntilBlocked();
}

void ScenarioPlayer::WaitAnimation() {
  if (blockingAnimation_ != nullptr && blockingAnimation_->GetPlayer().IsPlaying()) return;
  Advance();
}

void ScenarioPlayer::WaitSound() {
  // Skip mode does not wait for the sound.
  if (!SkipMode() && host_ != nullptr && host_->IsStreamPlaying(kSoundChannel)) return;
  lineState_ = LineState::PageComplete;
  Advance();
}

// Reveals all three lines at once and restarts the auto stopwatch so the automatic turn counts
// from the full page; window_ must not be null.
void ScenarioPlayer::CompletePage() {
  for (int i = 0; i < MessageWindow::kLines; ++i) window_->GetLine(i).RevealAll();
  if (window_->GetAutoMode()) window_->GetAutoStopwatch().Restart();
  lineState_ = LineState::PageComplete;
  window_->SetCurrentLine(0);
}

// Reveals characters while their due time is not after the stopwatch, so a long frame catches up
// several. Counts are in bytes, and a lead byte reveals two. Example: wait 0.03 s at 0.065 s
// elapsed reveals one character (wait 0.06), then another, and wait 0.09 ends the loop.
void ScenarioPlayer::UpdateText() {
  if (window_ == nullptr) return;
  MessageWindow& w = *window_;
  if (SkipMode()) {
    if (host_->GetSkipUnread()) {
      CompletePage();
      return;
    }
    // No line is ever recorded as read: skipping stops at the first text.
    host_->SetSkipMode(false);
  }
  // A zero wait time shows the whole page at once.
  if (w.GetWaitTime() == 0) {
    CompletePage();
    return;
  }
  while (w.GetWaitTime() <= w.GetElapsed()) {
    double pause = 0;
    const int current = std::clamp(w.GetCurrentLine(), 0, MessageWindow::kLines - 1);
    TextLine& line = w.GetLine(current);
    const utility::String& text = line.GetText();
    const int next = std::clamp(line.GetRevealed(), 0, line.GetTextLength());
    const char c = text[next];  // the terminating zero past the end
    // The "@" counts as revealed, so resuming continues after it.
    if (c == '@') {
      line.SetRevealed(next + 1);
      lineState_ = LineState::AtPause;
      return;
    }
    line.SetRevealed(next);
    if (IsLeadByte(c)) {
      pause = PauseAfter(text, next);
      line.AddRevealed(1);
    }
    line.AddRevealed(1);
    // Stepping past the end of a line (its terminating zero) costs one step too.
    if (line.GetRevealed() > line.GetTextLength()) {
      line.SetRevealed(line.GetTextLength());
      // The end of the last line completes the page; the end of an earlier line moves the reveal
      // to the next line.
      if (current >= MessageWindow::kLines - 1) {
        if (w.GetAutoMode()) w.GetAutoStopwatch().Restart();
        lineState_ = LineState::PageComplete;
        w.SetCurrentLine(0);
        return;
      }
      w.SetCurrentLine(current + 1);
    }
    w.AddWait(pause);
  }
}

void ScenarioPlayer::WaitPage() {
  if (window_ == nullptr || !window_->GetAutoMode()) return;
  // The turn waits ten auto delays plus 1.5 s after the page completed (2.0 s with the default
  // 0.05 s), and never while a voice plays.
  if (window_->GetAutoStopwatch().GetElapsedSeconds() < 10 * window_->GetAutoDelay() + kAutoPageSeconds) return;
  if (host_ != nullptr && host_->IsStreamPlaying(kVoiceChannel)) return;
  if (lineState_ == LineState::PageComplete) {
    if (window_->GetPendingLines().size() > MessageWindow::kLines) {
      TurnPage();
    } else {
      Advance();
    }
  } else if (lineState_ == LineState::AtPause) {
    lineState_ = LineState::RevealText;
    window_->StartWait();
  }
}

void ScenarioPlayer::TurnPage() {
  // Every page shown goes to the backlog, turned by the key or by auto mode.
  std::vector<TextLine>& pending = window_->GetPendingLines();
  pending.erase(pending.begin(), pending.begin() + std::min<size_t>(MessageWindow::kLines, pending.size()));
  TextPage page;
  if (ShowPendingLines(*window_, page)) window_->GetBacklog().Push(page);
  lineState_ = LineState::RevealText;
  window_->SetCurrentLine(0);
  window_->StartWait();
}

// Passes the sheet file name and line index along with the line's text.
bool ScenarioPlayer::ShowText(MessageWindow& window, const ScenarioLine& line) {
  return story::ShowText(window, line.GetText(), sheetFileName_, lineIndex_);
}

}  // namespace story
