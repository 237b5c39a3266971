#pragma once
// The party formation. Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/scene.h"

namespace party {

class PartyScene : public gui::Scene {
public:
  PartyScene();
  ~PartyScene() override;
  // Loads picture 1, "data020.png", which the shop and the encyclopedia borrow.
  void SetupSprites();
  void Init() {}
  void Release() {}
  void SelectMember(int partySlot) { cursor_[0] = partySlot; }
  // 0 stay; 1 back to the camp; 2 equipment for the member at the cursor.
  int Run(int frameMs, bool firstRun);

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }
  // The party scene's picture i (1 "data020.png"); null outside 0-5.
  graphics::TiledTexture* GetImage(int i);

private:
  int result_ = 0;
  int runs_ = 0;
  std::array<graphics::TiledTexture, 6> images_;
};

}  // namespace party
