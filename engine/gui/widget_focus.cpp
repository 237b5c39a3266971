/*
 * Module-wide mouse focus state behind plain getters and setters, plus a dispatcher that restarts
 * a widget's look by casting it according to its kind.
 */
#include "engine/gui/widget_focus.h"

#include "engine/gui/button.h"

namespace gui {
namespace {

struct Focus {
  Widget* hovered = nullptr;
  Widget* previous = nullptr;
  Widget* captured = nullptr;
};

// One instance shared by every caller; ResetWidgetFocus replaces all three pointers with null at
// once.
Focus g_focus;

}  // namespace

Widget* GetHoveredWidget() { return g_focus.hovered; }
Widget* GetPreviousHoveredWidget() { return g_focus.previous; }
Widget* GetCapturedWidget() { return g_focus.captured; }
void SetHoveredWidget(Widget* widget) { g_focus.hovered = widget; }
void SetPreviousHoveredWidget(Widget* widget) { g_focus.previous = widget; }
void SetCapturedWidget(Widget* widget) { g_focus.captured = widget; }
void ResetWidgetFocus() { g_focus = Focus{}; }

void RefreshWidgetLook(Widget* widget) {
  if (widget == nullptr) return;
  switch (widget->GetKind()) {
    case WidgetKind::kButton:
      // The cast depends on every widget of kind kButton being a CButton, and likewise for the
      // other kinds below.
      static_cast<CButton*>(widget)->RefreshLook();
      break;
    case WidgetKind::kCheckBox:
      static_cast<CCheckBox*>(widget)->RefreshLook();
      break;
    case WidgetKind::kSprite:
    case WidgetKind::kSlider:
    case WidgetKind::kKind4:
    case WidgetKind::kKind5:
      // Every widget of these kinds is a sprite.
      static_cast<Sprite*>(widget)->RefreshLook();
      break;
    // Reached only for values outside the named kinds.
    default:
      break;
  }
}

}  // namespace gui
