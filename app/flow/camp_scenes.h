#pragma once
// The between-story scenes are built and freed together: the camp and party
// formation load the shared pictures the others draw from, so they are set up
// first; freeing them all releases the shared pictures too.
#include <optional>

#include "game/camp/camp_state.h"
#include "game/core/game_context.h"

namespace app {

// Frees the between-story scenes (the in-game title screens, map,
// encyclopedia, shop, equipment, party formation, the camp), then the shared pictures.
void FreeCampScenes(core::GameContext& context);
// Frees them, then re-creates and sets up the camp, which becomes the active
// scene (in `campState` when given, else in its fresh sub-state) without a
// first run; then party formation, equipment, shop, encyclopedia, map and
// the in-game title screens (mode 1), in that order.
void RebuildCampScenes(core::GameContext& context, std::optional<camp::CampState> campState = std::nullopt);

}  // namespace app
