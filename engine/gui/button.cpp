/*
 * Implements the hover highlight of CButton and the check look of CCheckBox on top of Sprite, and
 * both RefreshLook and Draw choose their look through the same predicate. CCheckBox falls back to
 * CButton and CButton falls back to Sprite, so the check look outranks the highlight and both
 * outrank the plain sprite rule.
 */
#include "engine/gui/button.h"

#include "engine/gui/sprite_render.h"
#include "engine/gui/widget_focus.h"
#include "engine/platform/dx_graphics.h"

namespace gui {

// ---- CButton

CButton::CButton() {
  SetKind(WidgetKind::kButton);
  SetTypeName("CButton");
  highlightLook_.GetPlayer().SetOwner(this);
  SetDrawCallback<&CButton::Draw>(this);
}

bool CButton::ShowsHighlight() const {
  // A look with no tracks never counts, so an empty highlight look leaves the plain sprite rule in
  // force even while hovered.
  return IsEnabled() && GetHoveredWidget() == this && !highlightLook_.GetTracks().empty();
}

bool CButton::RefreshLook() {
  if (!IsVisible()) return false;
  if (!ShowsHighlight()) return Sprite::RefreshLook();
  highlightLook_.Start(0, nullptr);
  return true;
}

void CButton::Draw() {
  if (GetTexture() == nullptr || !IsVisible()) return;
  if (ShowsHighlight()) {
    RenderSprite(GetTexture(), *this, highlightLook_, platform::GetFrameTime());
  } else {
    Sprite::Draw();
  }
}

// ---- CCheckBox

CCheckBox::CCheckBox() {
  SetKind(WidgetKind::kCheckBox);
  SetTypeName("CCheckBox");
  checkLook_.GetPlayer().SetOwner(this);
  SetDrawCallback<&CCheckBox::Draw>(this);
}

bool CCheckBox::ShowsCheck() const { return IsEnabled() && checked_ && !checkLook_.GetTracks().empty(); }

void CCheckBox::SetChecked(bool checked) {
  // Only a real change restarts the shown look; setting the same value again leaves a running
  // animation undisturbed.
  if (checked_ == checked) return;
  checked_ = checked;
  RefreshLook();
}

bool CCheckBox::RefreshLook() {
  if (!IsVisible()) return false;
  if (!ShowsCheck()) return CButton::RefreshLook();
  checkLook_.Start(0, nullptr);
  return true;
}

void CCheckBox::Draw() {
  if (GetTexture() == nullptr || !IsVisible()) return;
  if (ShowsCheck()) {
    RenderSprite(GetTexture(), *this, checkLook_, platform::GetFrameTime());
  } else {
    CButton::Draw();
  }
}

}  // namespace gui
