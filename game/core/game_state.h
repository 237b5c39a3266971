#pragma once
// The game-state numbers: the application runs one handler per frame,
// chosen by the state. Values are the numbers stored and compared across the
// game; states without a handler do nothing.
#include <cstddef>

namespace core {

enum class GameState : int {
  kNone = 0,  // before the run has set a state
  kStory = 3,
  kStoryBacklog = 4,
  kStory5 = 5,  // routed to the story handler; nothing sets it
  kSaveMenu = 6,
  kTitle7 = 7,  // routed to the title handler; nothing sets it
  kStory8 = 8,  // routed to the story handler; nothing sets it
  kTitle = 9,
  kStory11 = 11,  // routed to the story handler; nothing sets it
  kConfig = 12,
  kRoute = 13,
  kCamp = 14,
  kParty = 15,
  kEquip = 16,
  kMap = 17,
  kBattle = 18,
  kShop = 19,
  kBook = 20,
};

// One past the highest state number (the size of the handler table).
inline constexpr size_t kGameStateCount = 21;
// A state's number as an index of that table.
constexpr size_t StateIndex(GameState state) { return static_cast<size_t>(state); }

}  // namespace core
