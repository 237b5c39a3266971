#pragma once
// The class each scene slot holds, and typed access to a slot: app::Get<
// camp::CampScene>(context) returns the camp slot's scene or null. Only the
// application side (and tests) knows the scene classes; game_core names none.
// The caller includes the class's header: the cast happens where it is complete.
#include "game/core/game_context.h"
#include "game/core/scene_slot.h"

namespace gui {
class ExitConfirmDialog;
}
namespace camp {
class BookScene;
class CampScene;
}  // namespace camp
namespace map {
class ShopScene;
class MapScene;
class RouteScene;
}  // namespace map
namespace battle {
class BattleScene;
}
namespace party {
class EquipScene;
class PartyScene;
}  // namespace party
namespace frontend {
class TitleScene;
class ConfigScene;
}  // namespace frontend
namespace story {
class AdvScene;
}

namespace app {

// X(slot, class) for every slot.
#define APP_SCENE_CLASSES(X)                     \
  X(kExitConfirmDialog, gui::ExitConfirmDialog) \
  X(kBook, camp::BookScene)                     \
  X(kShop, map::ShopScene)                      \
  X(kBattle, battle::BattleScene)               \
  X(kEquip, party::EquipScene)                  \
  X(kParty, party::PartyScene)                  \
  X(kMap, map::MapScene)                        \
  X(kCamp, camp::CampScene)                     \
  X(kRoute, map::RouteScene)                    \
  X(kTitle, frontend::TitleScene)               \
  X(kConfig, frontend::ConfigScene)             \
  X(kAdv, story::AdvScene)

// The slot that holds SceneClass.
template <class SceneClass>
struct SlotOf;
#define APP_SLOT_OF(slot, Type)                                \
  template <>                                                  \
  struct SlotOf<Type> {                                        \
    static constexpr core::SceneSlot value = core::SceneSlot::slot; \
  };
APP_SCENE_CLASSES(APP_SLOT_OF)
#undef APP_SLOT_OF

// The scene in SceneClass's slot, or null when the slot is empty.
template <class SceneClass>
SceneClass* Get(core::GameContext& context) {
  return static_cast<SceneClass*>(context.GetScene(SlotOf<SceneClass>::value));
}

}  // namespace app
