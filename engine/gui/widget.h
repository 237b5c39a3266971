#pragma once
// Widget: the base part of every sprite and control. Eight per-event
// callbacks with their context pointers (handler slots 0..7), a kind number
// and a type name. Contexts are borrowed; a callback fires only when both
// it and its context are set.
#include <array>

#include "engine/platform/geometry.h"
#include "engine/util/string.h"

namespace gui {

// Kinds 4 and 5 are named by the routing (the wheel goes to them) but no
// widget class has them.
enum WidgetKind : int {
  WIDGET_SPRITE = 0,
  WIDGET_BUTTON = 1,
  WIDGET_CHECKBOX = 2,
  WIDGET_SLIDER = 3,
  WIDGET_KIND4 = 4,
  WIDGET_KIND5 = 5,
};

class Widget {
public:
  using DrawCallback = void (*)(void* context);
  using PointCallback = void (*)(void* context, const platform::Point* point);
  using WheelCallback = void (*)(void* context, int delta);

  virtual ~Widget() = default;

  int GetKind() const { return kind_; }
  void SetKind(int kind) { kind_ = kind; }
  const utility::String& GetTypeName() const { return typeName_; }
  void SetTypeName(const utility::String& name) { typeName_ = name; }

  void SetDrawCallback(void* context, DrawCallback f) { draw_ = f; context_[0] = context; }
  void SetUpdateCallback(void* context, DrawCallback f) { update_ = f; context_[1] = context; }
  void SetMouseDownCallback(void* context, PointCallback f) { pointers_[0] = f; context_[2] = context; }
  void SetClickCallback(void* context, PointCallback f) { pointers_[1] = f; context_[3] = context; }
  void SetRightDownCallback(void* context, PointCallback f) { pointers_[2] = f; context_[4] = context; }
  void SetRightUpCallback(void* context, PointCallback f) { pointers_[3] = f; context_[5] = context; }
  void SetMouseMoveCallback(void* context, PointCallback f) { pointers_[4] = f; context_[6] = context; }
  void SetWheelCallback(void* context, WheelCallback f) { wheel_ = f; context_[7] = context; }

  void FireDraw() { if (draw_ && context_[0]) draw_(context_[0]); }
  void FireUpdate() { if (update_ && context_[1]) update_(context_[1]); }
  void FireMouseDown(const platform::Point* p) { FirePoint(0, p); }
  void FireClick(const platform::Point* p) { FirePoint(1, p); }
  void FireRightDown(const platform::Point* p) { FirePoint(2, p); }
  void FireRightUp(const platform::Point* p) { FirePoint(3, p); }
  void FireMouseMove(const platform::Point* p) { FirePoint(4, p); }
  void FireWheel(int delta) { if (wheel_ && context_[7]) wheel_(context_[7], delta); }

protected:
  Widget() = default;
  Widget(const Widget&) = default;
  Widget& operator=(const Widget&) = default;

private:
  void FirePoint(size_t i, const platform::Point* p) {
    if (pointers_[i] && context_[i + 2]) pointers_[i](context_[i + 2], p);
  }

  DrawCallback draw_ = nullptr;
  DrawCallback update_ = nullptr;
  std::array<PointCallback, 5> pointers_{};  // mouse down, click, right down, right up, mouse move
  WheelCallback wheel_ = nullptr;
  std::array<void*, 12> context_{};  // one per handler slot; the last four are never set
  int kind_ = WIDGET_SPRITE;
  utility::String typeName_;
};

}  // namespace gui
