#pragma once
// Sub-states of the camp scene that other code enters it with.
namespace camp {

enum class CampState : int {
  kStart = 0,       // a loaded game's first visit
  kAfterSaveOrLoad = 4,  // back from a finished save or load
  kMenu = 5,        // the menu, back from a sub-screen, the map or a failed load
  kAfterShop = 22,  // back from the shop
};

}  // namespace camp
