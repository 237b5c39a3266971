#pragma once
// A scene that reaches the application only through the game context, as
// every game scene does: built into a library that links game_core and the
// GUI and nothing of app/, and run both against the recording context and
// inside the real application.
#include "engine/gui/scene.h"

namespace coreprobe {

class ProbeScene : public gui::Scene {
public:
  // One frame: reads the frame time, moves the game to the camp, makes a
  // fresh camp scene and frees the map scene.
  void Run();
  int SeenFrameTime() const { return seenFrameTime_; }

private:
  int seenFrameTime_ = -1;
};

}  // namespace coreprobe
