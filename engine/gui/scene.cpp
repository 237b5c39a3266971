/*
 * Implements the scene base: builders that fill controls from layouts and register them, and
 * default handlers that route draws, updates and mouse events to the widget list. The handlers
 * share three focus pointers (hovered, previously hovered, captured) through widget_focus. A move
 * recomputes the hover unless a widget is captured, a left press captures a hovered slider, and a
 * release clicks the hovered widget and ends the capture. The destructor clears those pointers
 * where they name a listed widget.
 */
#include "engine/gui/scene.h"

#include <algorithm>
#include <cstdint>

#include "engine/gui/button.h"
#include "engine/gui/frame_state.h"
#include "engine/gui/sliderbar.h"
#include "engine/gui/widget_focus.h"
#include "engine/platform/main_window.h"

namespace gui {
namespace {

bool IsLive(const Widget& widget) {
  // Only called for buttons, check boxes and sliders, which are read as sprites.
  const auto& sprite = static_cast<const Sprite&>(widget);
  return sprite.IsVisible() && sprite.IsEnabled();
}

}  // namespace

bool HitRect(const platform::Rect& rect, const platform::Point& point) {
  // Sums are taken in 64 bits so x + width cannot overflow; e.g. x 10, width 20 hits px 10 to 30,
  // 21 columns.
  return point.x >= rect.x && point.y >= rect.y && int64_t{point.x} <= int64_t{rect.x} + rect.width &&
         int64_t{point.y} <= int64_t{rect.y} + rect.height;
}

Scene::Scene() {
  handlers_.draw = DefaultDraw;
  handlers_.update = DefaultUpdate;
  handlers_.mouseDown = DefaultMouseDown;
  handlers_.mouseUp = DefaultMouseUp;
  handlers_.rightDown = DefaultRightDown;
  handlers_.rightUp = DefaultRightUp;
  handlers_.mouseMove = DefaultMouseMove;
  handlers_.wheel = DefaultWheel;
  // Slots 8 to 11 stay empty: an empty slot is skipped, which is their "does nothing".
}

Scene::~Scene() {
  // A null pointer never counts as owned.
  const auto owned = [&](Widget* w) { return w != nullptr && std::find(widgets_.begin(), widgets_.end(), w) != widgets_.end(); };
  if (owned(GetHoveredWidget())) SetHoveredWidget(nullptr);
  if (owned(GetPreviousHoveredWidget())) SetPreviousHoveredWidget(nullptr);
  if (owned(GetCapturedWidget())) SetCapturedWidget(nullptr);
}

void Scene::Activate(Scene** target, SceneHandlerTable* table) {
  *target = this;
  *table = handlers_;
  ResetWidgetFocus();
  if (platform::MainWindow* window = platform::GetMainWindow()) {
    platform::Point cursor = window->CursorPosition();
    // Goes through this scene's own table, and does nothing when its mouse-move slot is empty.
    CallHandler(handlers_, &SceneHandlerTable::mouseMove, this, cursor);
  }
}

void Scene::InsertWidgetAfter(const Widget* anchor, Widget* widget) {
  auto it = std::find(widgets_.begin(), widgets_.end(), anchor);
  widgets_.insert(it == widgets_.end() ? it : it + 1, widget);
}

// ---- Builders

void Scene::SetupSprite(Sprite& sprite, const SpriteLayout& layout) {
  BuildSprite(sprite, layout);
  if (layout.registered) AddWidget(&sprite);
}

void Scene::SetupAnimSprite(AnimSprite& look, const AnimSpriteLayout& layout) { BuildLook(look, layout); }

void Scene::SetupButton(CButton& button, const ButtonLayout& layout) {
  SetupAnimSprite(button.GetHighlightLook(), layout.highlight);
  SetupSprite(button, layout.sprite);
}

void Scene::SetupSliderbar(Sliderbar& slider, const SliderLayout& layout) {
  SetupAnimSprite(slider.GetFillLook(), layout.fill);
  SetupSprite(slider, layout.sprite);
}

void Scene::SetupCheckBox(CCheckBox& box, const CheckBoxLayout& layout) {
  // The flag is set before the sprite is built, so BuildSprite's RefreshLook already sees it.
  box.SetChecked(layout.checked);
  SetupAnimSprite(box.GetCheckLook(), layout.check);
  SetupAnimSprite(box.GetHighlightLook(), layout.highlight);
  SetupSprite(box, layout.sprite);
}

// ---- Drawing

void Scene::DrawWidgets() {
  if (suspended_) return;
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) (*it)->FireDraw();
}

void Scene::UpdateWidgets() {
  if (suspended_) return;
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) (*it)->FireUpdate();
}

void Scene::DefaultDraw(Scene& scene) { scene.DrawWidgets(); }
void Scene::DefaultUpdate(Scene& scene) { scene.UpdateWidgets(); }

// ---- Mouse

void Scene::DefaultMouseMove(Scene& scene, const platform::Point& p) {
  if (scene.suspended_) return;
  if (Widget* captured = GetCapturedWidget()) {
    // The hovered widget stays the captured one while the capture lasts.
    if (captured->GetKind() == WidgetKind::kSlider) static_cast<Sliderbar*>(captured)->DragTo(p);
    captured->FireMouseMove(p);
    return;
  }
  // The old hover is saved and cleared first; if no widget is hit, the hover ends up null.
  SetPreviousHoveredWidget(GetHoveredWidget());
  SetHoveredWidget(nullptr);
  for (Widget* widget : scene.widgets_) {
    const WidgetKind kind = widget->GetKind();
    if (kind == WidgetKind::kButton || kind == WidgetKind::kCheckBox) {
      if (!IsLive(*widget)) continue;
      // A button or check box is hit in its motion track's destination rectangle 0.
      const platform::Rect& rect = static_cast<Sprite*>(widget)->GetMotion().GetAnimation().GetPieceDest(0);
      if (HitRect(rect, p)) {
        SetHoveredWidget(widget);
        // Stopping here makes the first registered hit win, matching the widget drawn on top.
        break;
      }
    } else if (kind == WidgetKind::kSlider) {
      if (!IsLive(*widget)) continue;
      // A hit slider is taken, but a later widget that is hit replaces it.
      if (HitRect(static_cast<Sliderbar*>(widget)->GetBarRect(), p)) SetHoveredWidget(widget);
    }
  }
  Widget* hovered = GetHoveredWidget();
  if (hovered) hovered->FireMouseMove(p);
  if (hovered != GetPreviousHoveredWidget()) {
    RefreshWidgetLook(GetPreviousHoveredWidget());
    RefreshWidgetLook(hovered);
    // Looks are refreshed and activity is touched only when the hover changed, not on every move.
    TouchActivity();
  }
}

void Scene::DefaultMouseDown(Scene& scene, const platform::Point& p) {
  Widget* hovered = GetHoveredWidget();
  if (scene.suspended_ || hovered == nullptr) return;
  if (hovered->GetKind() == WidgetKind::kSlider) {
    SetCapturedWidget(hovered);
    // Pressing on a slider sets its value at once, before the press callback fires.
    static_cast<Sliderbar*>(hovered)->DragTo(p);
  }
  hovered->FireMouseDown(p);
}

void Scene::DefaultMouseUp(Scene& scene, const platform::Point& p) {
  Widget* hovered = GetHoveredWidget();
  // Nothing hovered: a capture stays until the next release over a widget.
  if (scene.suspended_ || hovered == nullptr) return;
  // During a capture the hover stays on the captured slider, so the release clicks it wherever the
  // mouse is.
  hovered->FireClick(p);
  SetCapturedWidget(nullptr);
}

void Scene::DefaultRightDown(Scene& scene, const platform::Point& p) {
  Widget* hovered = GetHoveredWidget();
  if (scene.suspended_ || hovered == nullptr) return;
  hovered->FireRightDown(p);
}

void Scene::DefaultRightUp(Scene& scene, const platform::Point& p) {
  Widget* hovered = GetHoveredWidget();
  if (scene.suspended_ || hovered == nullptr) return;
  hovered->FireRightUp(p);
}

void Scene::DefaultWheel(Scene& scene, int delta) {
  if (scene.suspended_) return;
  for (Widget* widget : scene.widgets_) {
    // The wheel goes to every widget of these two kinds, hovered or not.
    if (widget->GetKind() == WidgetKind::kKind4 || widget->GetKind() == WidgetKind::kKind5) widget->FireWheel(delta);
  }
}

}  // namespace gui
