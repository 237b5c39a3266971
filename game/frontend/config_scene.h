#pragma once
// The start-up settings scene. Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include "engine/gui/scene.h"

namespace frontend {

class ConfigScene : public gui::Scene {
public:
  ConfigScene();
  ~ConfigScene() override;
  void SetupSprites() {}
  // true once the player has confirmed the settings.
  bool Run();

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }

private:
  int result_ = 0;
  int runs_ = 0;
};

}  // namespace frontend
