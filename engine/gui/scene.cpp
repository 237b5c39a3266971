#include "engine/gui/scene.h"

#include "engine/platform/main_window.h"

namespace gui {

Scene::Scene() = default;

void Scene::Activate(Scene** target, SceneHandlerTable* table) {
  *target = this;
  *table = handlers_;
  // TODO: ResetWidgetFocus once the widget kit exists.
  if (platform::MainWindow* window = platform::GetMainWindow()) {
    platform::Point cursor = window->CursorPosition();
    CallHandler(handlers_, kMouseMoveSlot, this, &cursor);
  }
}

Scene& Scene::SetHandler(HandlerSlot slot, SceneHandler handler) {
  handlers_[slot] = handler;
  return *this;
}

void CallHandler(const SceneHandlerTable& table, HandlerSlot slot, Scene* scene, const void* argument) {
  if (slot < kHandlerSlotCount && table[slot]) table[slot](scene, argument);
}

}  // namespace gui
