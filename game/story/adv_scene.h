#pragma once
// The story scene. Stand-in until it is built: the operations the
// application and the story state handler call, counting their calls.
#include <vector>

#include "engine/gui/scene.h"
#include "engine/gui/sprite.h"

namespace story {

class AdvScene : public gui::Scene {
public:
  AdvScene();
  ~AdvScene() override;
  void SetupSprites() {}
  // The layer sprites that the animation file's parents name (none yet).
  std::vector<gui::Sprite*> GetSprites() { return {}; }
  // One frame of the story scene's own work, then its drawing.
  void Update(int frameMs);
  void Draw(int frameMs);
  // Asks for the entry transition when the next scenario starts.
  void SetEntryTransition(bool on) { entryTransition_ = on; }
  bool GetEntryTransition() const { return entryTransition_; }
  int StandInUpdates() const { return updates_; }
  // The window-or-full-screen choice that the settings scene preselects.
  void SetWindowedSetting(bool windowed) { windowedSetting_ = windowed; }
  bool GetWindowedSetting() const { return windowedSetting_; }
  void SetNextConfig(bool on) { nextConfig_ = on; }
  bool GetNextConfig() const { return nextConfig_; }
  // The message window's text delays, in seconds.
  void SetCharacterDelay(double seconds) { characterDelay_ = seconds; }
  double GetCharacterDelay() const { return characterDelay_; }
  void SetAutoDelay(double seconds) { autoDelay_ = seconds; }
  double GetAutoDelay() const { return autoDelay_; }

private:
  bool windowedSetting_ = true;
  bool nextConfig_ = false;
  double characterDelay_ = 0.01;
  double autoDelay_ = 0.05;
  bool entryTransition_ = false;
  int updates_ = 0;
};

}  // namespace story
