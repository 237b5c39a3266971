#pragma once
// Sub-states of the camp scene's run; other code enters it with kStart,
// kAfterSaveOrLoad, kMenu or kAfterShop.
namespace camp {

enum class CampState : int {
  kStart = 0,            // a loaded game's first visit: wipe and music at once
  kFresh = 1,            // a new object: black for a while, then as kStart
  kBlackWait = 2,        // waits for the black cover's animation
  kAfterSaveOrLoad = 4,  // back from a finished save or load
  kMenu = 5,             // the menu, back from a sub-screen, the map or a failed load
  kMenuFadeIn = 6,
  kMenuFadingIn = 7,
  kChoosing = 8,
  kRestQuestion = 10,
  kResting = 11,
  kRestEnding = 12,
  kRestRefused = 13,
  kToParty = 15,
  kToMap = 17,
  kToSaveOrLoad = 18,
  kShopCapture = 19,
  kToShop = 20,
  kToBook = 21,
  kAfterShop = 22,  // back from the shop
  kShopWipe = 23,
};

// What Run reports: stay, or the screen the camp has faded out towards.
enum class CampResult : int { kStay, kToParty, kToShop, kToBook, kToMap, kToSave, kToLoad };

}  // namespace camp
