#pragma once
// The spell-card equipment. Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include "engine/gui/scene.h"

namespace party {

class EquipScene : public gui::Scene {
public:
  EquipScene();
  ~EquipScene() override;
  void SetupSprites() {}
  void Init() {}
  void Release() {}
  void SelectMember(int partySlot) { memberSlot_ = partySlot; }
  void SelectSlot(int selector, bool flag) { (void)flag; cursor_[1] = selector; }
  int GetMemberSlot() const { return memberSlot_; }
  // 0 stay, 1 leave.
  int Run(int frameMs, bool firstRun);

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }

private:
  int result_ = 0;
  int runs_ = 0;
  int memberSlot_ = 0;
};

}  // namespace party
