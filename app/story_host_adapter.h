#pragma once
// The application as the story sees it: skip mode, the game state, the
// stream channels and the screen transition.
#include "game/story/story_host.h"

namespace app {

class Application;

class ApplicationStoryHost final : public story::StoryHost {
public:
  explicit ApplicationStoryHost(Application& application) : application_(application) {}
  bool GetSkipMode() const override;
  void SetSkipMode(bool on) override;
  bool GetSkipUnread() const override;
  int GetGameState() const override;
  bool IsStreamPlaying(int channel) const override;
  void CloseStream(int channel) override;
  int GetTransitionState() const override;

private:
  Application& application_;
};

}  // namespace app
