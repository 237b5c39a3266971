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
#include <type_traits>
#include <vector>

#include "engine/gui/layout_kit.h"
#include "engine/platform/buttons.h"
#include "engine/platform/geometry.h"

namespace gui {

class Scene;
class CButton;
class CCheckBox;
class Sliderbar;

// The twelve handler slots, each typed by its event: draw, update and the two
// reserved slots get the scene only (nobody passes them anything); the mouse
// slots a point in client coordinates of the 640 x 480 picture; the wheel slot
// the delta (120 per notch away from the user); the button slots the input
// module's event. A handler stored in a slot of another event does not compile.
using PlainHandler = void (*)(Scene& scene);
using PointHandler = void (*)(Scene& scene, const platform::Point& point);
using WheelHandler = void (*)(Scene& scene, int delta);
using ButtonHandler = void (*)(Scene& scene, const platform::ButtonEvent& event);

struct SceneHandlerTable {
  PlainHandler draw = nullptr;        // 0
  PlainHandler update = nullptr;      // 1
  PointHandler mouseDown = nullptr;   // 2
  PointHandler mouseUp = nullptr;     // 3
  PointHandler rightDown = nullptr;   // 4
  PointHandler rightUp = nullptr;     // 5
  PointHandler mouseMove = nullptr;   // 6
  WheelHandler wheel = nullptr;       // 7
  PlainHandler reserved8 = nullptr;   // 8
  PlainHandler reserved9 = nullptr;   // 9
  ButtonHandler buttonDown = nullptr; // 10
  ButtonHandler buttonUp = nullptr;   // 11
};

// A slot of the table, named by its member: &SceneHandlerTable::mouseDown.
template <class Handler>
using HandlerSlot = Handler SceneHandlerTable::*;

// A handler that calls a member function of the scene's own class:
// OwnHandler<&CampScene::OnButtonDown> fits the slot of that function's event.
template <auto Method>
struct OwnHandlerThunk;
template <class Owner, class... Args, void (Owner::*Method)(Args...)>
struct OwnHandlerThunk<Method> {
  static void Call(Scene& scene, Args... args) { (static_cast<Owner&>(scene).*Method)(args...); }
};
template <auto Method>
inline constexpr auto OwnHandler = &OwnHandlerThunk<Method>::Call;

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
  template <class Handler>
  Scene& SetHandler(HandlerSlot<Handler> slot, std::type_identity_t<Handler> handler) {
    handlers_.*slot = handler;
    return *this;
  }
  Scene& SetButtonDownHandler(ButtonHandler handler) { return SetHandler(&SceneHandlerTable::buttonDown, handler); }
  Scene& SetButtonUpHandler(ButtonHandler handler) { return SetHandler(&SceneHandlerTable::buttonUp, handler); }
  Scene& SetRightUpHandler(PointHandler handler) { return SetHandler(&SceneHandlerTable::rightUp, handler); }

  // The sub-state and the three selectors (each scene gives them its own meaning).
  void SetState(int state) { state_ = state; }
  // A scene's named sub-states (an enum class of its own).
  template <class State>
    requires std::is_enum_v<State>
  void SetState(State state) { state_ = static_cast<int>(state); }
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
  static void DefaultDraw(Scene& scene);
  static void DefaultUpdate(Scene& scene);
  static void DefaultMouseDown(Scene& scene, const platform::Point& point);
  static void DefaultMouseUp(Scene& scene, const platform::Point& point);
  static void DefaultRightDown(Scene& scene, const platform::Point& point);
  static void DefaultRightUp(Scene& scene, const platform::Point& point);
  static void DefaultMouseMove(Scene& scene, const platform::Point& point);
  static void DefaultWheel(Scene& scene, int delta);

protected:
  bool suspended_ = false;
  std::vector<Widget*> widgets_;
  SceneHandlerTable handlers_{};
  int state_ = 0;
  int cursor_[3] = {0, 0, 0};
};

// Calls slot `slot` of `table` with `scene` and the event when there is a
// scene and the slot holds a handler.
template <class Handler, class... Args>
void CallHandler(const SceneHandlerTable& table, HandlerSlot<Handler> slot, Scene* scene, const Args&... args) {
  if (Handler handler = table.*slot; handler && scene) handler(*scene, args...);
}

// The hit test of the default mouse-move handler: whether `point` lies in a
// rectangle, edges included (x <= px <= x + width, y <= py <= y + height).
bool HitRect(const platform::Rect& rect, const platform::Point& point);

}  // namespace gui
