#pragma once
// The route select that follows a new game on the title screen: a row of
// route entries (open, locked or finished), the selected entry's name plate,
// portrait and comment, a start confirmation, and a fade to black that hands
// over to the story with the chosen route as the chapter. Which routes are
// open is fixed here. Main thread only.
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/label_sprite.h"
#include "engine/gui/scene.h"
#include "engine/platform/buttons.h"
#include "game/map/route_layout.h"

namespace map {

enum class RouteResult : int { kStay, kChosen };

class RouteScene : public gui::Scene {
public:
  enum class Phase : int {
    kOpening = 0,   // the black cover fades away
    kChoosing = 1,
    kConfirm = 3,   // start plate shown
    kFinished = 4,  // a finished route's plate shown
    kFading = 5,    // fading to black
    kBlack = 6,     // black hold; then the result
  };

  RouteScene();
  ~RouteScene() override;

  // Loads the pictures, builds the sprites, fills the entries, selects the first open one and starts the fade in.
  void SetupSprites();
  // One frame: kChosen once the new game is to start, the route stored as the
  // game data's chapter (then nothing is drawn).
  RouteResult Run(int frameMs);
  void OnButton(const platform::ButtonEvent& event);
  // Moves the cursor to entry `index` (0-6) and shows or hides its info.
  void SelectRoute(int index);
  // "IN" shows the name plate, portrait and comment; anything else hides them.
  void SetInfoLabel(const utility::String& label);

  int GetRouteCursor() const { return cursor_; }
  const utility::String& GetInfoLabel() const { return infoLabel_; }
  gui::LabelSprite& GetEntry(int index) { return *entries_.at(static_cast<size_t>(index)); }
  gui::Sprite& GetBlack() { return black_; }
  gui::Sprite& GetCursorSprite() { return cursorSprite_; }
  gui::Sprite& GetStartPlate() { return start_; }
  gui::Sprite& GetClearPlate() { return clear_; }
  gui::Sprite& GetNamePlate() { return name_; }
  gui::Sprite& GetPortrait() { return char_; }
  gui::Sprite& GetOperation() { return operation_; }

private:
  void Step(int delta);
  void ShowPlate(gui::Sprite& plate, Phase next);
  void HidePlate(gui::Sprite& plate);

  int cursor_ = 0;
  utility::String infoLabel_;
  std::array<gui::LabelSprite*, kRouteCount> entries_{};
  std::array<graphics::TiledTexture, 6> images_;
  gui::Sprite black_;
  gui::Sprite cursorSprite_;
  std::array<gui::LabelSprite, kRouteCount> faces_;  // by route
  gui::Sprite name_;
  gui::Sprite clear_;
  gui::Sprite comment_;
  gui::Sprite start_;
  gui::Sprite operation_;
  gui::Sprite char_;
  gui::Sprite backGround_;
};

}  // namespace map
