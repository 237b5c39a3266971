#pragma once
// The exit-confirmation dialog shown over the game when the player presses
// Escape: the window picture "終了確認.png" with a Yes and a No choice. The
// frame loop resets it, activates it into the overlay table, runs it every
// frame after the game state has drawn, and reads the choice once made.
// Exactly one of the two boxes is checked at any time: the current choice.
// Its sub-state is the decided flag (0 choosing, 1 decided).
#include "engine/graphics/tiled_texture.h"
#include "engine/gui/button.h"
#include "engine/gui/scene.h"

namespace gui {

class ExitConfirmDialog : public Scene {
public:
  ExitConfirmDialog();
  // Loads the picture and lays out the dialog; called once after creation.
  void Init();
  // Undecided, Yes checked, No not checked.
  void Reset();
  // Draws the dialog's widgets; 1 once a choice has been made, else 0. `frameMs` is unused.
  int Run(int frameMs);
  bool IsYesSelected() const { return yes_.IsChecked(); }

  // Slot 10: keyboard Y / N decide, Enter decides the current choice, the
  // arrow keys swap it; pad events and other keys do nothing.
  void OnButton(const platform::ButtonEvent& event);
  // Slot 11: does nothing.
  static void OnIgnoredEvent(Scene& scene, const platform::ButtonEvent& event);
  // Click callbacks of the two boxes.
  void OnYesClicked(const platform::Point& point);
  void OnNoClicked(const platform::Point& point);

  CCheckBox& GetYesBox() { return yes_; }
  CCheckBox& GetNoBox() { return no_; }
  graphics::TiledTexture& GetPicture() { return picture_; }

private:
  void Choose(bool yes, bool decide);

  graphics::TiledTexture picture_;
  CCheckBox no_;
  CCheckBox yes_;
  Sprite window_;
};

// The picture the dialog shows, and its layout (exit_confirm_dialog_layout.cpp).
const utility::String& ExitDialogPictureName();
CheckBoxLayout ExitDialogNoLayout(graphics::TiledTexture* picture);
CheckBoxLayout ExitDialogYesLayout(graphics::TiledTexture* picture);
SpriteLayout ExitDialogWindowLayout(graphics::TiledTexture* picture);

}  // namespace gui
