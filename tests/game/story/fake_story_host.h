#pragma once
// The application as the story sees it, set by hand.
#include <array>
#include <cstddef>

#include "game/story/story_host.h"

namespace story::testing {

struct FakeStoryHost : StoryHost {
  bool skipMode = false;
  bool skipUnread = false;
  int gameState = 3;
  std::array<bool, 4> playing{};
  std::array<int, 4> closed{};
  int transitionState = 0;

  bool GetSkipMode() const override { return skipMode; }
  void SetSkipMode(bool on) override { skipMode = on; }
  bool GetSkipUnread() const override { return skipUnread; }
  int GetGameState() const override { return gameState; }
  bool IsStreamPlaying(int channel) const override { return playing.at(static_cast<std::size_t>(channel)); }
  void CloseStream(int channel) override {
    playing.at(static_cast<std::size_t>(channel)) = false;
    ++closed.at(static_cast<std::size_t>(channel));
  }
  int GetTransitionState() const override { return transitionState; }
};

}  // namespace story::testing
