#pragma once
// The encyclopedia. Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include "engine/gui/scene.h"

namespace camp {

class BookScene : public gui::Scene {
public:
  BookScene();
  ~BookScene() override;
  void SetupSprites() {}
  void Init() {}
  void Release() {}
  // 0 stay, 1 leave.
  int Run(int frameMs, bool firstRun);

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }

private:
  int result_ = 0;
  int runs_ = 0;
};

}  // namespace camp
