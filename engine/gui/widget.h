#pragma once
// Widget: the base part of every sprite and control. Eight per-event
// callbacks with their owners (handler slots 0..7), a kind number
// and a type name. Owners are borrowed; a callback fires only when both
// it and its owner are set.
#include <array>
#include <cstddef>

#include "engine/platform/geometry.h"
#include "engine/util/string.h"

namespace gui {

// Kinds 4 and 5 are named by the routing (the wheel goes to them) but no
// widget class has them.
enum class WidgetKind : int {
  kSprite = 0,
  kButton = 1,
  kCheckBox = 2,
  kSlider = 3,
  kKind4 = 4,
  kKind5 = 5,
};

// Binds a member function of a widget's owner as one of its callbacks. The
// owner's class comes from the function, so a callback can only be stored
// with an owner of that class and only in a slot of its own event.
template <auto Method>
struct CallbackThunk;
template <class Owner, class... Args, void (Owner::*Method)(Args...)>
struct CallbackThunk<Method> {
  using OwnerType = Owner;
  static void Call(void* owner, Args... args) { (static_cast<Owner*>(owner)->*Method)(args...); }
};
template <auto Method>
using CallbackOwner = typename CallbackThunk<Method>::OwnerType;

class Widget {
public:
  using DrawCallback = void (*)(void* owner);
  using PointCallback = void (*)(void* owner, const platform::Point& point);
  using WheelCallback = void (*)(void* owner, int delta);

  virtual ~Widget() = default;

  WidgetKind GetKind() const { return kind_; }
  void SetKind(WidgetKind kind) { kind_ = kind; }
  const utility::String& GetTypeName() const { return typeName_; }
  void SetTypeName(const utility::String& name) { typeName_ = name; }

  // SetClickCallback<&Dialog::OnYesClicked>(dialog): the callback and its
  // owner (borrowed). Draw and update take no argument, the pointer events
  // the point, the wheel the delta.
  template <auto Method> void SetDrawCallback(CallbackOwner<Method>* owner) { Store(draw_, Thunk<Method, DrawCallback>(), 0, owner); }
  template <auto Method> void SetUpdateCallback(CallbackOwner<Method>* owner) { Store(update_, Thunk<Method, DrawCallback>(), 1, owner); }
  template <auto Method> void SetMouseDownCallback(CallbackOwner<Method>* owner) { StorePoint<Method>(0, owner); }
  template <auto Method> void SetClickCallback(CallbackOwner<Method>* owner) { StorePoint<Method>(1, owner); }
  template <auto Method> void SetRightDownCallback(CallbackOwner<Method>* owner) { StorePoint<Method>(2, owner); }
  template <auto Method> void SetRightUpCallback(CallbackOwner<Method>* owner) { StorePoint<Method>(3, owner); }
  template <auto Method> void SetMouseMoveCallback(CallbackOwner<Method>* owner) { StorePoint<Method>(4, owner); }
  template <auto Method> void SetWheelCallback(CallbackOwner<Method>* owner) { Store(wheel_, Thunk<Method, WheelCallback>(), 7, owner); }

  void FireDraw() { if (draw_ && context_[0]) draw_(context_[0]); }
  void FireUpdate() { if (update_ && context_[1]) update_(context_[1]); }
  void FireMouseDown(const platform::Point& p) { FirePoint(0, p); }
  void FireClick(const platform::Point& p) { FirePoint(1, p); }
  void FireRightDown(const platform::Point& p) { FirePoint(2, p); }
  void FireRightUp(const platform::Point& p) { FirePoint(3, p); }
  void FireMouseMove(const platform::Point& p) { FirePoint(4, p); }
  void FireWheel(int delta) { if (wheel_ && context_[7]) wheel_(context_[7], delta); }

protected:
  Widget() = default;
  Widget(const Widget&) = default;
  Widget& operator=(const Widget&) = default;

private:
  template <auto Method, class Callback>
  static constexpr Callback Thunk() { return &CallbackThunk<Method>::Call; }
  template <class Callback>
  void Store(Callback& slot, Callback f, size_t context, void* owner) {
    slot = f;
    context_[context] = owner;
  }
  template <auto Method>
  void StorePoint(size_t i, CallbackOwner<Method>* owner) { Store(pointers_[i], Thunk<Method, PointCallback>(), i + 2, owner); }
  void FirePoint(size_t i, const platform::Point& p) {
    if (pointers_[i] && context_[i + 2]) pointers_[i](context_[i + 2], p);
  }

  DrawCallback draw_ = nullptr;
  DrawCallback update_ = nullptr;
  std::array<PointCallback, 5> pointers_{};  // mouse down, click, right down, right up, mouse move
  WheelCallback wheel_ = nullptr;
  std::array<void*, 12> context_{};  // one per handler slot; the last four are never set
  WidgetKind kind_ = WidgetKind::kSprite;
  utility::String typeName_;
};

}  // namespace gui
