#pragma once
// The base part of every scene: its widgets (borrowed pointers to the
// scene's own sprite and control members, in registration order), a table
// of twelve event handlers, and the sub-state and three selector ints that
// the scenes' runs switch on. Scenes are not polymorphic: a scene changes its
// behaviour by storing its own functions in the table, and Activate copies
// the table into the global table through which events are delivered.
//
// The default handlers give widget hover, click, capture and slider drags:
// only visible, enabled buttons, check boxes and sliders are hit; the first
// registered widget wins a hover (a slider yields to any later hit) and is
// drawn last (on top).
#include <array>
#include <cstddef>
#include <vector>

#include "engine/gui/layout_kit.h"
#include "engine/platform/geometry.h"

namespace gui {

class Scene;
class CButton;
class CCheckBox;
class Sliderbar;

// One handler: the scene and its argument. Mouse slots get a const
// platform::Point* (client coordinates of the 640 x 480 picture), the wheel
// slot a const int* (the delta, 120 per notch away from the user), the
// button slots the input module's platform::ButtonEvent*.
using SceneHandler = void (*)(Scene* scene, const void* argument);

enum HandlerSlot : size_t {
  kDrawSlot = 0,
  kUpdateSlot = 1,
  kMouseDownSlot = 2,
  kMouseUpSlot = 3,
  kRightDownSlot = 4,
  kRightUpSlot = 5,
  kMouseMoveSlot = 6,
  kWheelSlot = 7,
  kReserved8Slot = 8,
  kReserved9Slot = 9,
  kButtonDownSlot = 10,
  kButtonUpSlot = 11,
  kHandlerSlotCount = 12,
};

using SceneHandlerTable = std::array<SceneHandler, kHandlerSlotCount>;

class Scene {
public:
  // Not suspended, no widgets, the default handlers; sub-state and selectors 0.
  Scene();
  // Frees the widget list (not the widgets) and lets go of the shared mouse
  // focus where it names one of them, so that nothing reaches a freed widget.
  virtual ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Makes this scene the receiver: *target = this, *table = a copy of this
  // scene's handlers (later changes reach the table at the next activation),
  // clears the widget focus, then this scene's own mouse-move handler gets
  // the current cursor position (so the widget under a still mouse is hovered).
  void Activate(Scene** target, SceneHandlerTable* table);

  const SceneHandlerTable& Handlers() const { return handlers_; }
  Scene& SetHandler(HandlerSlot slot, SceneHandler handler);
  Scene& SetButtonDownHandler(SceneHandler handler) { return SetHandler(kButtonDownSlot, handler); }
  Scene& SetButtonUpHandler(SceneHandler handler) { return SetHandler(kButtonUpSlot, handler); }
  Scene& SetRightUpHandler(SceneHandler handler) { return SetHandler(kRightUpSlot, handler); }

  // The sub-state and the three selectors (each scene gives them its own meaning).
  void SetState(int state) { state_ = state; }
  int GetState() const { return state_; }
  int GetCursor() const { return cursor_[0]; }
  int GetCursor2() const { return cursor_[1]; }
  int GetCursor3() const { return cursor_[2]; }
  void SetCursor(int value) { cursor_[0] = value; }
  void SetCursor2(int value) { cursor_[1] = value; }
  void SetCursor3(int value) { cursor_[2] = value; }

  // Every default handler does nothing while the scene is suspended.
  bool IsSuspended() const { return suspended_; }
  void SetSuspended(bool suspended) { suspended_ = suspended; }

  // The widget list (borrowed). Scene code may search it and insert into it.
  std::vector<Widget*>& GetWidgets() { return widgets_; }
  const std::vector<Widget*>& GetWidgets() const { return widgets_; }
  void AddWidget(Widget* widget) { widgets_.push_back(widget); }
  // Inserts `widget` right behind `anchor` (drawn just below it); at the end when `anchor` is absent.
  void InsertWidgetAfter(const Widget* anchor, Widget* widget);

  // Builders: fill a member from its layout record (see layout_kit.h). A
  // control's extra looks come first, then its sprite; the sprite joins the
  // widget list when its layout says so, shows its look from frame 0 and
  // starts its motion at frame 0.
  void SetupSprite(Sprite& sprite, const SpriteLayout& layout);
  void SetupAnimSprite(AnimSprite& look, const AnimSpriteLayout& layout);
  void SetupButton(CButton& button, const ButtonLayout& layout);
  void SetupSliderbar(Sliderbar& slider, const SliderLayout& layout);
  void SetupCheckBox(CCheckBox& box, const CheckBoxLayout& layout);

  // Draws the widgets from the last registered to the first (the first lies
  // on top); nothing while suspended. Scenes call it at the end of their run.
  void DrawWidgets();
  // Fires the widgets' update callbacks in the same order.
  void UpdateWidgets();

  // The default handlers (slots 0 to 7; 8 to 11 default to nothing).
  static void DefaultDraw(Scene* scene, const void* argument);
  static void DefaultUpdate(Scene* scene, const void* argument);
  static void DefaultMouseDown(Scene* scene, const void* point);
  static void DefaultMouseUp(Scene* scene, const void* point);
  static void DefaultRightDown(Scene* scene, const void* point);
  static void DefaultRightUp(Scene* scene, const void* point);
  static void DefaultMouseMove(Scene* scene, const void* point);
  static void DefaultWheel(Scene* scene, const void* delta);

protected:
  bool suspended_ = false;
  std::vector<Widget*> widgets_;
  SceneHandlerTable handlers_{};
  int state_ = 0;
  int cursor_[3] = {0, 0, 0};
};

// Calls slot `slot` of `table` with `scene` when the slot holds a handler.
void CallHandler(const SceneHandlerTable& table, HandlerSlot slot, Scene* scene, const void* argument);

// The hit test of the default mouse-move handler: whether `point` lies in a
// rectangle, edges included (x <= px <= x + width, y <= py <= y + height).
bool HitRect(const platform::Rect& rect, const platform::Point& point);

}  // namespace gui
