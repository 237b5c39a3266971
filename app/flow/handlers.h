#pragma once
// The game-state handlers: each runs the scene of its state for one frame
// and, when the scene reports a result, carries the flow to the next scene.
// A handler does nothing when its scene slot is empty. The argument is the
// frame time in milliseconds.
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

}  // namespace app
