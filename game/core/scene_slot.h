#pragma once
// The twelve scene slots the application owns, and the scene classes they
// hold. Each slot owns at most one scene object.
#include <cstddef>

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

namespace core {

// X(Name, slot, class) for every slot: the name of its Get/Recreate/Free
// operations, its SceneSlot and the class it holds.
#define CORE_SCENE_SLOTS(X)                                        \
  X(ExitConfirmDialog, kExitConfirmDialog, gui::ExitConfirmDialog) \
  X(BookScene, kBook, camp::BookScene)                             \
  X(ShopScene, kShop, map::ShopScene)                              \
  X(BattleScene, kBattle, battle::BattleScene)                     \
  X(EquipScene, kEquip, party::EquipScene)                         \
  X(PartyScene, kParty, party::PartyScene)                         \
  X(MapScene, kMap, map::MapScene)                                 \
  X(CampScene, kCamp, camp::CampScene)                             \
  X(RouteScene, kRoute, map::RouteScene)                           \
  X(TitleScene, kTitle, frontend::TitleScene)                      \
  X(ConfigScene, kConfig, frontend::ConfigScene)                   \
  X(AdvScene, kAdv, story::AdvScene)

enum class SceneSlot : size_t {
#define CORE_SLOT_ENUM(Name, slot, Type) slot,
  CORE_SCENE_SLOTS(CORE_SLOT_ENUM)
#undef CORE_SLOT_ENUM
};

inline constexpr size_t kSceneSlotCount = 12;

}  // namespace core
