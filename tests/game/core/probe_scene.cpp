/*
 * Runs one frame through the global game context alone: reads frame time, moves to camp, rebuilds
 * camp, frees the map.
 */
#include "tests/game/core/probe_scene.h"

#include "game/core/game_context.h"

namespace coreprobe {

void ProbeScene::Run() {
  core::GameContext& context = core::GetContext();
  seenFrameTime_ = context.GetFrameTime();
  context.SetGameState(core::GameState::kCamp);
  context.RecreateCampScene();
  context.FreeMapScene();
}

}  // namespace coreprobe
