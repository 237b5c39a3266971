#pragma once
// The story scene. Stand-in until it is built: the operations the
// application and the story state handler call, counting their calls.
#include "engine/gui/scene.h"

namespace game {

class AdvScene : public gui::Scene {
public:
  AdvScene();
  ~AdvScene() override;
  void SetupSprites() {}
  // One frame of the story scene's own work, then its drawing.
  void Update(int frameMs);
  void Draw(int frameMs);
  // Asks for the entry transition when the next scenario starts.
  void SetEntryTransition(bool on) { entryTransition_ = on; }
  bool GetEntryTransition() const { return entryTransition_; }
  int StandInUpdates() const { return updates_; }

private:
  bool entryTransition_ = false;
  int updates_ = 0;
};

}  // namespace game
