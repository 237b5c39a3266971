#pragma once
// The exit-confirmation dialog shown over the game when the player presses
// Escape. Stand-in until the dialog's pictures and check boxes are built: it
// keeps the choice (Yes preselected) and whether a choice was made.
#include "engine/gui/scene.h"

namespace gui {

class ExitConfirmDialog : public Scene {
public:
  ExitConfirmDialog() = default;
  // Loads and lays out the dialog; called once after creation.
  void Init() {}
  // Undecided, Yes selected.
  void Reset();
  // Draws the dialog; 1 once a choice has been made, else 0. `frameMs` is unused.
  int Run(int frameMs);
  bool IsYesSelected() const { return yesSelected_; }
  // Makes the choice as the dialog's Yes or No button would.
  void Choose(bool yes);

private:
  bool decided_ = false;
  bool yesSelected_ = true;
};

}  // namespace gui
