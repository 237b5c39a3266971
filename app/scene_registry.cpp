/*
 * Creates a fresh scene object for a slot by expanding the slot-to-class list into switch cases,
 * so the list in scene_slots.h is the only place a pairing is written.
 */
#include "app/scene_registry.h"

#include "app/scene_slots.h"

#include "engine/gui/exit_confirm_dialog.h"
#include "game/battle/battle_scene.h"
#include "game/camp/book_scene.h"
#include "game/camp/camp_scene.h"
#include "game/frontend/config_scene.h"
#include "game/frontend/title_scene.h"
#include "game/map/map_scene.h"
#include "game/map/route_scene.h"
#include "game/map/shop_scene.h"
#include "game/party/equip_scene.h"
#include "game/party/party_scene.h"
#include "game/story/adv_scene.h"

namespace app {

std::unique_ptr<gui::Scene> MakeScene(core::SceneSlot slot) {
  switch (slot) {
#define APP_MAKE_SCENE(slot, Type) \
  case core::SceneSlot::slot:            \
    return std::make_unique<Type>();
    APP_SCENE_CLASSES(APP_MAKE_SCENE)
#undef APP_MAKE_SCENE
  }
  // Reached only for a slot value that has no case in the list.
  return nullptr;
}

}  // namespace app
