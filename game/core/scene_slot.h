#pragma once
// The twelve scene slots the application owns. Each slot owns at most one
// scene object; which class it holds only the application knows.
#include <cstddef>

namespace core {

// X(Name, slot) for every slot: the name of its Recreate/Free operations and
// its SceneSlot.
#define CORE_SCENE_SLOTS(X)             \
  X(ExitConfirmDialog, kExitConfirmDialog) \
  X(BookScene, kBook)                   \
  X(ShopScene, kShop)                   \
  X(BattleScene, kBattle)               \
  X(EquipScene, kEquip)                 \
  X(PartyScene, kParty)                 \
  X(MapScene, kMap)                     \
  X(CampScene, kCamp)                   \
  X(RouteScene, kRoute)                 \
  X(TitleScene, kTitle)                 \
  X(ConfigScene, kConfig)               \
  X(AdvScene, kAdv)

enum class SceneSlot : size_t {
#define CORE_SLOT_ENUM(Name, slot) slot,
  CORE_SCENE_SLOTS(CORE_SLOT_ENUM)
#undef CORE_SLOT_ENUM
};

inline constexpr size_t kSceneSlotCount = 12;

}  // namespace core
