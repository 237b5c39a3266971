#pragma once
// The camp menu. Stand-in until the scene is built: its operations do nothing and
// its run reports the result set with SetStandInResult (by default: nothing decided).
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/scene.h"

namespace camp {

class CampScene : public gui::Scene {
public:
  CampScene();
  ~CampScene() override;
  // Loads the camp's pictures (the save and load screens draw from them).
  void SetupSprites();
  void Init() {}
  void Release() {}
  void UpdateRecordPanel() {}
  // The camp's picture i (0 "cg101.png", 1 "black.png", 2 "data900.png",
  // 3 "data010.png", 4 "data030.png", 5 "data930.png"); null outside 0-5.
  graphics::TiledTexture* GetImage(int i);
  // 0 stay; 1 party formation; 2 shop; 3 encyclopedia.
  int Run(int frameMs, bool firstRun);

  void SetStandInResult(int result) { result_ = result; }
  int StandInRuns() const { return runs_; }

private:
  int result_ = 0;
  int runs_ = 0;
  std::array<graphics::TiledTexture, 6> images_;
};

}  // namespace camp
