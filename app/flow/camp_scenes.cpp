#include "app/flow/camp_scenes.h"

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
  camp::CampScene* camp = context.GetCampScene();
  // A rest or a sub-screen's changes redraw the map's offers, while there is a map.
  camp->SetMapRefresh([&context] {
    if (map::MapScene* map = context.GetMapScene()) map->Refresh();
  });
  camp->SetupSprites();
  if (campState) camp->SetState(*campState);
  gui::MakeActive(*camp);
  context.RecreatePartyScene();
  context.GetPartyScene()->SetupSprites();
  context.RecreateEquipScene();
  context.GetEquipScene()->SetupSprites();
  context.RecreateShopScene();
  context.GetShopScene()->SetupSprites();
  context.RecreateBookScene();
  context.GetBookScene()->SetupSprites();
  context.RecreateMapScene();
  context.GetMapScene()->SetupSprites();
  context.RecreateTitleScene();
  context.GetTitleScene()->SetupSprites(frontend::kSaveMode);
}

}  // namespace app
