// One scenario line, column by column, and the end of the sheet.
#include "game/story/scenario_player.h"

namespace story {

bool ScenarioPlayer::ExecuteLine() {
  ++lineIndex_;
  if (lineIndex_ >= lineCount_ || static_cast<size_t>(lineIndex_) >= ScenarioLines.size()) {
    EndStoryPart();
    return false;
  }
  lineState_ = LineState::GoOn;
  const ScenarioLine& line = ScenarioLines[static_cast<size_t>(lineIndex_)];
  if (RunTagColumn(line.GetTag())) return false;
  if (!line.GetExpression().IsEmpty()) EvaluateAssignment(line.GetExpression());
  if (window_ != nullptr && ShowText(*window_, line)) lineState_ = LineState::RevealText;
  // The animation, picture and sound columns come here.
  if (lineState_ == LineState::GoOn) {
    tagPhase_ = TagPhase::NotParsed;
    return true;
  }
  if (lineState_ == LineState::RevealText) {
    // The first character shows after three character delays.
    window_->StartWait();
    window_->ResumeTimer();
  }
  return false;
}

void ScenarioPlayer::EndStoryPart() {
  if (window_ != nullptr) {
    for (int i = 0; i < MessageWindow::kLines; ++i) window_->GetLine(i).Clear();
  }
  lineState_ = LineState::Idle;
  // What the end of a part does to the game comes here.
}

}  // namespace story
