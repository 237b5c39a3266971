#pragma once
// The sound player's effect slots the scenes play: the system sounds every
// screen shares, and the slot a scene loads its own sound into.
namespace core::scene_kit {

enum class SystemSound : int {
  kLoaded = 0,  // the slot a scene loads its own sound into right before playing it
  kDecide = 2,
  kCancel = 3,
  kCursor = 4,
};

}  // namespace core::scene_kit
