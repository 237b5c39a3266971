#pragma once
// The battle scene. Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include "engine/gui/scene.h"

namespace battle {

class BattleScene : public gui::Scene {
public:
  BattleScene();
  ~BattleScene() override;
  void SetupSprites() {}
  void ResetBattle() {}
  // non-zero while the battle goes on, 0 once it is over.
  int Run(int frameMs);

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }

private:
  int result_ = 1;
  int runs_ = 0;
};

}  // namespace battle
