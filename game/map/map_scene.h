#pragma once
// The map. Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include "engine/gui/scene.h"

namespace map {

class MapScene : public gui::Scene {
public:
  MapScene();
  ~MapScene() override;
  void SetupSprites() {}
  // Reloads the shared background for the chapter, part and hour (nothing yet).
  void Refresh() {}
  // -1 while open (also after a cancel); 1 once a choice has been made.
  int Run(int frameMs);

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }

private:
  int result_ = -1;
  int runs_ = 0;
};

}  // namespace map
