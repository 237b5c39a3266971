#pragma once
// The base part of every scene: its table of twelve event handlers and its
// sub-state and selectors. Scenes are not polymorphic; a scene changes its
// behaviour by storing its own functions in the table, and Activate copies
// the table into the global table through which events are delivered.
//
// Minimal for now: widgets and the default widget handlers come with the
// widget kit; until then every slot starts empty (an empty slot is skipped).
#include <array>
#include <cstddef>

#include "engine/platform/geometry.h"

namespace gui {

class Scene;

// One handler: the scene and its argument. Mouse slots get a const
// platform::Point* (picture coordinates), the wheel slot a const int* (the
// delta, 120 per notch away from the user), the button slots the input
// module's button event.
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
  Scene();
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Makes this scene the receiver: *target = this, *table = a copy of this
  // scene's handlers, then this scene's own mouse-move handler gets the
  // current cursor position (so the widget under a still mouse is hovered).
  void Activate(Scene** target, SceneHandlerTable* table);

  const SceneHandlerTable& Handlers() const { return handlers_; }
  Scene& SetHandler(HandlerSlot slot, SceneHandler handler);
  Scene& SetButtonDownHandler(SceneHandler handler) { return SetHandler(kButtonDownSlot, handler); }
  Scene& SetButtonUpHandler(SceneHandler handler) { return SetHandler(kButtonUpSlot, handler); }
  Scene& SetRightUpHandler(SceneHandler handler) { return SetHandler(kRightUpSlot, handler); }

  void SetState(int state) { state_ = state; }
  int GetState() const { return state_; }
  int GetCursor() const { return cursor_[0]; }
  int GetCursor2() const { return cursor_[1]; }
  int GetCursor3() const { return cursor_[2]; }

protected:
  bool suspended_ = false;
  SceneHandlerTable handlers_{};
  int state_ = 0;
  int cursor_[3] = {0, 0, 0};
};

// Calls slot `slot` of `table` with `scene` when the slot holds a handler.
void CallHandler(const SceneHandlerTable& table, HandlerSlot slot, Scene* scene, const void* argument);

}  // namespace gui
