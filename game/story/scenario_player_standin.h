#pragma once
// Stand-in for the scenario player until it is built: it remembers the
// scenario it was asked to start and reports a line state set by hand.
#include "engine/util/string.h"

namespace story {

class ScenarioPlayer {
public:
  // Loads the scenario sheet and starts at its first line.
  void Start(const utility::String& name) { started_ = name; }
  const utility::String& GetStartedScenario() const { return started_; }
  void BindLayerAnimations() {}
  void Update(int frameMs) { (void)frameMs; }
  int GetLineState() const { return lineState_; }
  void SetLineState(int state) { lineState_ = state; }
  void Advance() { ++advances_; }
  bool IsLineRead() const { return false; }
  int StandInAdvances() const { return advances_; }
  // Global script variables: nothing adds one, so the list stays empty.
  bool SetVariable(const utility::String& name, double value) {
    (void)name;
    (void)value;
    return false;
  }

private:
  utility::String started_;
  int lineState_ = 0;
  int advances_ = 0;
};

}  // namespace story
