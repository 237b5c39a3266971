#pragma once
// The game-state handlers: each runs the scene of its state for one frame
// and, when the scene reports a result, carries the flow to the next scene.
// A handler does nothing when its scene slot is empty. The argument is the
// frame time in milliseconds.
#include <optional>

#include "app/flow/debug_start.h"
#include "engine/util/string.h"
#include "game/core/game_context.h"
#include "game/data/battle_start.h"
#include "game/story/story_host.h"

namespace battle {
class BattleScene;
}
namespace story {
class AdvScene;
}

namespace app {

void UpdateStoryState(int frameMs);   // 3, 4 (and 5, 8, 11)
void UpdateTitleState(int frameMs);   // 6, 9 (and 7)
void UpdateConfigState(int frameMs);  // 12
void UpdateRouteState(int frameMs);   // 13
void UpdateCampState(int frameMs);    // 14
void UpdatePartyState(int frameMs);   // 15
void UpdateEquipState(int frameMs);   // 16
void UpdateMapState(int frameMs);     // 17
void UpdateBattleState(int frameMs);  // 18
void UpdateShopState(int frameMs);    // 19
void UpdateBookState(int frameMs);    // 20

// The way into the run and out of it.
// The story scene's slot is made first (the settings read at start-up go
// into it) and state 3 set; nothing is set up yet.
void MakeStoryScene(core::GameContext& context);
// Sets the story scene up over the context's scenario player and `host`
// (borrowed, outlives the scene) and makes it the active scene. Needs the scene.
story::AdvScene& OpenStoryScene(core::GameContext& context, story::StoryHost& host);
// The first screen, once the story scene is open and the tables are loaded:
// the settings screen (state 12), made, set up and activated; or, for a
// developer start, the autosave's game at the chapter and part of its
// scenario name, the battle scene ready and the sheet started behind the
// story scene's entry wipe (state 3 stays).
void StartFirstScreen(core::GameContext& context, const std::optional<DeveloperStart>& developerStart);
// At shutdown: frees the game's scenes, the story scene last, and empties the
// active and overlay routing so that nothing reaches a freed scene. (The
// close question's dialog is the application's own.)
void FreeAllScenes(core::GameContext& context);

// The story's hand-overs, asked for through its host.
// Carries out one request of the story (see story::StoryRequest).
void CarryOutStoryRequest(core::GameContext& context, story::StoryRequest request);
// The battle tag: a battle at location "1" … "15" is prepared in the game
// data, entered and counted (kStarted). Without a battle scene the location
// goes back to what it was and nothing else changes (kNoBattleScene); any
// other text changes nothing (kUnknownLocation).
data::BattleStart StartLocationBattle(core::GameContext& context, const utility::String& locationNumber);
// Enters the battle prepared in the game data: game state 18 with skip mode
// off, the battle scene reset for a new battle and made the active scene.
// Without a battle scene nothing changes, the log says why, and it returns false.
bool EnterBattle(core::GameContext& context);
// Makes the battle scene anew and sets it up, ready for a battle line or a
// free battle; it is not made active.
battle::BattleScene& MakeBattleScene(core::GameContext& context);

}  // namespace app
