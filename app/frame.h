#pragma once
// The frame: pacing, the per-frame work and the game-state dispatch.
#include <array>
#include <cstdint>

#include "game/core/game_state.h"

namespace app {

// A game-state handler; its argument is the frame time in milliseconds.
using StateHandler = void (*)(int frameMs);
// Handlers by game state (core::StateIndex); an empty entry does nothing.
using StateHandlerTable = std::array<StateHandler, core::kGameStateCount>;

// The game's table: 3, 4, 5, 8, 11 story; 6, 7, 9 title; 12 settings;
// 13 route; 14 camp; 15 party; 16 equipment; 17 map; 18 battle; 19 shop;
// 20 encyclopedia; everything else nothing.
const StateHandlerTable& GameStateHandlers();
// Replaces the table DispatchGameState uses (nullptr: the game's table).
void SetStateHandlers(const StateHandlerTable* table);

// The frame callback of the main loop: stores the frame time (elapsed
// seconds x 1000, truncated), runs the frame, then sleeps so that frames
// begin at least 16 ms apart on the clock service.
void HandleFrameRender(double elapsedSeconds);
// One frame: sound, input, clear, the game state's handler, the transition
// and the exit-dialog protocol. An exception ends the frame (the sprite batch
// is closed) and is logged; the next frame runs normally. Returns 0.
int RunFrame(int frameMs);
// Calls the handler of the application's game state.
void DispatchGameState(int frameMs);
// Forgets the previous frame's start (a new run).
void ResetFramePacing();

}  // namespace app
