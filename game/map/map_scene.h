#pragma once
// The map on which the player picks what comes next: the main-scenario spot
// and up to four free battles. The cursor glides between the visible spots;
// a decided spot on a complete party is confirmed, the screen fades to black
// and the location and battle mode go to the game data for the story scene.
// Cancel fades the spots out and returns to the camp menu. Every sprite draws
// the camp's shared pictures (core::SharedPictures), which the application
// owns. Main thread only.
#include <array>

#include "engine/gui/scene.h"
#include "engine/platform/buttons.h"
#include "game/map/map_spots.h"

namespace map {

enum class MapResult : int { kStay, kToLocation, kToCamp };

class MapScene : public gui::Scene {
public:
  enum class Phase : int {
    kOpening = 0,
    kFadingIn = 1,
    kChoosing = 2,
    kConfirm = 3,
    kRefused = 4,  // the party is incomplete
    kFadingBlack = 6,
    kBlackHold = 7,
    kLeaving = 8,  // fading out to the camp menu
  };

  MapScene();
  ~MapScene() override;

  // Builds the sprites on the camp's shared pictures, then Refresh. The
  // camp's set-up loads them; the map only reloads the background.
  void SetupSprites();
  // Places the spots for the current chapter, part and hour and reloads the map picture.
  void Refresh();
  // One frame: kToLocation on the frame a spot is taken (stored in the game
  // data as the battle location and mode; nothing is drawn), kToCamp once the
  // way back has faded out.
  MapResult Run(int frameMs);
  void OnButton(const platform::ButtonEvent& event);
  // Selects spot-list entry `index` (0-5) and starts the cursor's glide to it.
  void SetCursor(int index);
  bool IsPartyComplete() const;

  int GetSpotCursor() const { return cursor_; }
  const MapSpot& GetSpot(int index) const { return spots_.at(static_cast<size_t>(index)); }
  gui::Sprite& GetSpotSprite(SpotKind kind);
  gui::Sprite& GetCursorSprite() { return sprCursor_; }
  gui::Sprite& GetComment() { return sprComment_; }
  gui::Sprite& GetBlack() { return sprBlack_; }
  gui::Sprite& GetOperation() { return sprOperation_; }

private:
  void Step(int delta);
  void Glide(int frameMs);
  gui::Sprite& Lead();
  // The lead spot's alpha goes to the other spots and the cursor.
  void ShareLeadAlpha();
  void BackToChoosing();
  void MoveCursorTo(const gui::Sprite& spot);

  int cursor_ = 0;
  std::array<MapSpot, 6> spots_{};
  platform::Point glideFrom_{0, 0};
  platform::Point glideTo_{0, 0};
  double glideTime_ = 0;
  bool gliding_ = false;
  gui::Sprite sprBlack_;
  gui::Sprite sprOperation_;
  gui::Sprite sprComment_;
  gui::Sprite sprCursor_;
  gui::Sprite sprAkariya_;
  gui::Sprite sprLunatic_;
  gui::Sprite sprHard_;
  gui::Sprite sprNormal_;
  gui::Sprite sprEasy_;
  gui::Sprite sprMainScenario_;
  gui::Sprite sprBackGround_;
};

}  // namespace map
