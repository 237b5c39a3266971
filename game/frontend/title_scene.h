#pragma once
// The title menu (mode 0) and the in-game save/load menu (mode 1). Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include "engine/gui/scene.h"

namespace frontend {

class TitleScene : public gui::Scene {
public:
  TitleScene();
  ~TitleScene() override;
  void SetupSprites(int mode) { mode_ = mode; }
  int GetMode() const { return mode_; }
  // 0 nothing decided; 1 new game (route select prepared); 2 saved game loaded.
  int Run(int frameMs, bool firstRun);

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }

private:
  int result_ = 0;
  int runs_ = 0;
  int mode_ = 0;
};

}  // namespace frontend
