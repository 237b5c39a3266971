#pragma once
// The between-story scenes borrow the camp's pictures (and the shop and the
// encyclopedia the party scene's), so they are built and freed together: the
// lenders first, the borrowers after them, and the other way round when freed.
#include <optional>

#include "game/camp/camp_state.h"
#include "game/core/game_context.h"

namespace app {

// Frees the between-story scenes, borrowers first: the in-game title screens,
// map, encyclopedia, shop, equipment, party formation, then the camp.
void FreeCampScenes(core::GameContext& context);
// Frees them, then re-creates and sets up the camp, which becomes the active
// scene (in `campState` when given, else in its fresh sub-state) without a
// first run; then party formation, equipment, shop, encyclopedia, map and
// the in-game title screens (mode 1), in that order.
void RebuildCampScenes(core::GameContext& context, std::optional<camp::CampState> campState = std::nullopt);

}  // namespace app
