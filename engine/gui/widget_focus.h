#pragma once
// The mouse focus shared by every scene (the active one and the exit
// dialog's overlay): the widget under the mouse, the one that was under it
// before the last hit test, and the slider that the left button holds.
// Borrowed pointers, null for none. Main thread only.
#include "engine/gui/widget.h"

namespace gui {

Widget* GetHoveredWidget();
Widget* GetPreviousHoveredWidget();
Widget* GetCapturedWidget();
void SetHoveredWidget(Widget* widget);
void SetPreviousHoveredWidget(Widget* widget);
void SetCapturedWidget(Widget* widget);
// No hovered, previous or captured widget.
void ResetWidgetFocus();

// Restarts the look a widget shows by its kind: buttons and check boxes by
// their own rule, every other sprite by the plain sprite rule. Null does nothing.
void RefreshWidgetLook(Widget* widget);

}  // namespace gui
