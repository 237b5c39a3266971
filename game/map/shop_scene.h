#pragma once
// The shop. Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include "engine/gui/scene.h"

namespace map {

class ShopScene : public gui::Scene {
public:
  ShopScene();
  ~ShopScene() override;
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

}  // namespace map
