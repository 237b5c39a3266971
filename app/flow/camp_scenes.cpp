/*
 * Frees and rebuilds the between-story scenes as one group through the context's slot calls.
 * Freeing goes from the title screens down to the camp and ends with the shared pictures.
 * Rebuilding starts from that empty state, builds the camp, then builds each remaining scene and
 * sets up its sprites.
 */
#include "app/flow/camp_scenes.h"

#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "game/camp/book_scene.h"
#include "game/camp/camp_scene.h"
#include "game/frontend/title_scene.h"
#include "game/map/map_scene.h"
#include "game/map/shop_scene.h"
#include "game/party/equip_scene.h"
#include "game/party/party_scene.h"

namespace app {

void FreeCampScenes(core::GameContext& context) {
  context.FreeTitleScene();
  context.FreeMapScene();
  context.FreeBookScene();
  context.FreeShopScene();
  context.FreeEquipScene();
  context.FreePartyScene();
  context.FreeCampScene();
  context.GetSharedPictures().Release();
}

void RebuildCampScenes(core::GameContext& context, std::optional<camp::CampState> campState) {
  FreeCampScenes(context);
  context.RecreateCampScene();
  camp::CampScene* camp = app::Get<camp::CampScene>(context);
  // A rest or a sub-screen's changes redraw the map's offers, while there is a map.
  camp->SetMapRefresh([&context] {
    // The map is looked up at each call, so the refresh does nothing while the map slot is empty,
    // as it is until the rebuild below recreates it.
    if (map::MapScene* map = app::Get<map::MapScene>(context)) map->Refresh();
  });
  camp->SetupSprites();
  // Without a state, the camp keeps the one its fresh construction gives it.
  if (campState) camp->SetState(*campState);
  gui::MakeActive(*camp);
  context.RecreatePartyScene();
  app::Get<party::PartyScene>(context)->SetupSprites();
  context.RecreateEquipScene();
  app::Get<party::EquipScene>(context)->SetupSprites();
  context.RecreateShopScene();
  app::Get<map::ShopScene>(context)->SetupSprites();
  context.RecreateBookScene();
  app::Get<camp::BookScene>(context)->SetupSprites();
  context.RecreateMapScene();
  app::Get<map::MapScene>(context)->SetupSprites();
  context.RecreateTitleScene();
  app::Get<frontend::TitleScene>(context)->SetupSprites(frontend::TitleMode::kSave);
}

}  // namespace app
