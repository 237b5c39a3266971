// The story: one frame of the scenario player and the story scene. Where the
// story hands over (its battles, the end of a part) is the story host's
// requests, carried out by the application's story host.
#include "app/flow/handlers.h"
#include "game/core/game_context.h"
#include "game/story/adv_scene.h"
#include "game/story/scenario_player.h"

namespace app {

void UpdateStoryState(int frameMs) {
  core::GameContext* context = core::HasContext() ? &core::GetContext() : nullptr;
  story::AdvScene* adv = context ? context->GetAdvScene() : nullptr;
  if (!adv) return;
  story::ScenarioPlayer& player = context->GetScenarioPlayer();
  player.Update(frameMs);
  switch (player.GetLineState()) {
    case story::LineState::PageComplete:
      if (context->GetSkipMode()) {
        if (context->GetSkipUnread() || player.IsLineRead()) {
          player.Advance();
        } else {
          context->SetSkipMode(false);
        }
      }
      break;
    case story::LineState::OneFrameStop:
      player.Advance();
      break;
    case story::LineState::AtPause:
      if (context->GetSkipMode()) player.Advance();
      break;
    default:
      break;
  }
  adv->Update(frameMs);
  adv->Draw(frameMs);
}

}  // namespace app
