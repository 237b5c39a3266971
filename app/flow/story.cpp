// The story: one frame of the scenario player and the story scene, and its
// requests: the backlog, the end of a part and where the game goes after it.
#include "app/flow/camp_scenes.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "game/core/game_context.h"
#include "game/frontend/save_file.h"
#include "game/frontend/title_scene.h"
#include "game/story/adv_scene.h"
#include "game/story/scenario_player.h"

namespace app {

// Each request only changes the game state, frees a scene or rebuilds scenes; kToNextPart does
// what kToCamp does and then writes the autosave from the game data.
void CarryOutStoryRequest(core::GameContext& context, story::StoryRequest request) {
  switch (request) {
    case story::StoryRequest::kShowBacklog:
      context.SetGameState(core::GameState::kStoryBacklog);
      break;
    case story::StoryRequest::kHideBacklog:
      context.SetGameState(core::GameState::kStory);
      break;
    case story::StoryRequest::kEndPart:
      context.FreeBattleScene();
      break;
    case story::StoryRequest::kToCamp:
      context.SetGameState(core::GameState::kCamp);
      RebuildCampScenes(context);  // the camp menu becomes the active scene
      break;
    case story::StoryRequest::kToNextPart:
      context.SetGameState(core::GameState::kCamp);
      RebuildCampScenes(context);
      frontend::WriteSaveFile(context.GetGameData(), frontend::kAutosaveFileName);
      break;
    case story::StoryRequest::kToTitle: {
      context.SetGameState(core::GameState::kTitle);
      context.RecreateTitleScene();
      frontend::TitleScene* title = app::Get<frontend::TitleScene>(context);
      title->SetupSprites(frontend::TitleMode::kTitle);
      gui::MakeActive(*title);
      break;
    }
  }
}

// The player is updated first, so the advance decisions below and the scene's update and draw all
// see this frame's line state.
void UpdateStoryState(int frameMs) {
  core::GameContext* context = core::FindContext();
  story::AdvScene* adv = context ? app::Get<story::AdvScene>(*context) : nullptr;
  if (!adv) return;
  story::ScenarioPlayer& player = context->GetScenarioPlayer();
  player.Update(frameMs);
  switch (player.GetLineState()) {
    case story::LineState::PageComplete:
      // In skip mode a finished page advances only when unread lines may be skipped or this line
      // was read; an unread line switches skip mode off and the page waits for the player.
      if (context->GetSkipMode()) {
        if (context->GetSkipUnread() || player.IsLineRead()) {
          player.Advance();
        } else {
          context->SetSkipMode(false);
        }
      }
      break;
    // A one-frame stop advances in the same frame it is reached, skip mode or not.
    case story::LineState::OneFrameStop:
      player.Advance();
      break;
    case story::LineState::AtPause:
      // A pause is passed only in skip mode; otherwise the player stays at it.
      if (context->GetSkipMode()) player.Advance();
      break;
    default:
      break;
  }
  adv->Update(frameMs);
  adv->Draw(frameMs);
}

}  // namespace app
