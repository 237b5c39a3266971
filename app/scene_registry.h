#pragma once
// The one place that knows which class each scene slot holds: a new scene
// registers here and nowhere else in app/.
#include <memory>

#include "engine/gui/scene.h"
#include "game/core/scene_slot.h"

namespace app {

// A new, not yet set up scene of the slot's class (null for an unknown slot).
std::unique_ptr<gui::Scene> MakeScene(core::SceneSlot slot);

}  // namespace app
