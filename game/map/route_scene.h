#pragma once
// The route select. Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include "engine/gui/scene.h"

namespace map {

class RouteScene : public gui::Scene {
public:
  RouteScene();
  ~RouteScene() override;
  void SetupSprites() {}
  // -1 while the choice is open; else the chosen route 0 to 6.
  int Run(int frameMs);

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }

private:
  int result_ = -1;
  int runs_ = 0;
};

}  // namespace map
