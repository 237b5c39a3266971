#pragma once
// The game-state handlers: each runs the scene of its state for one frame
// and, when the scene reports a result, carries the flow to the next scene.
// A handler does nothing when its scene slot is empty. The argument is the
// frame time in milliseconds.
#include "engine/util/string.h"
#include "game/core/game_context.h"
#include "game/data/battle_start.h"
#include "game/story/story_host.h"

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

}  // namespace app
