#pragma once
// The camp menu. Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include "engine/gui/scene.h"

namespace camp {

class CampScene : public gui::Scene {
public:
  CampScene();
  ~CampScene() override;
  void SetupSprites() {}
  void Init() {}
  void Release() {}
  void UpdateRecordPanel() {}
  // 0 stay; 1 party formation; 2 shop; 3 encyclopedia.
  int Run(int frameMs, bool firstRun);

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }

private:
  int result_ = 0;
  int runs_ = 0;
};

}  // namespace camp
