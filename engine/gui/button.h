#pragma once
// The clickable controls. CButton shows its highlight look while it is the
// hovered widget; CCheckBox adds a check look shown while it is checked.
// Priority of looks (drawing and RefreshLook alike, a look counts only with
// at least one track): enabled and checked -> check look; enabled and
// hovered -> highlight look; enabled, or no disabled look -> normal look;
// else the disabled look. A click does not change a check box by itself:
// the scene's click callback does.
#include "engine/gui/sprite.h"

namespace gui {

class CButton : public Sprite {
public:
  CButton();
  AnimSprite& GetHighlightLook() { return highlightLook_; }
  // Hidden: false. Enabled, hovered and a highlight look: restarts it from
  // frame 0 without callback; otherwise the plain sprite rule.
  bool RefreshLook();
  // The draw callback: needs a picture and visibility.
  void Draw();

protected:
  // True when the highlight look is the one to show (ignoring a check look).
  bool ShowsHighlight() const;

private:
  AnimSprite highlightLook_;
};

class CCheckBox : public CButton {
public:
  CCheckBox();
  AnimSprite& GetCheckLook() { return checkLook_; }
  // Stores the flag; a change restarts the shown look.
  void SetChecked(bool checked);
  bool IsChecked() const { return checked_; }
  bool RefreshLook();
  void Draw();

private:
  bool ShowsCheck() const;

  AnimSprite checkLook_;
  bool checked_ = false;
};

}  // namespace gui
