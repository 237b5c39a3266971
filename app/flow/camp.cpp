// The camp and its sub-screens: the camp menu hands over to party formation,
// the shop, the encyclopedia, the map and the in-game save/load screens;
// party formation to the equipment; each sub-screen back to the camp.
#include "app/flow/camp_scenes.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "game/camp/book_scene.h"
#include "game/camp/camp_scene.h"
#include "game/camp/camp_state.h"
#include "game/core/game_context.h"
#include "game/data/game_data.h"
#include "game/frontend/title_scene.h"
#include "game/map/map_scene.h"
#include "game/map/shop_scene.h"
#include "game/party/equip_scene.h"
#include "game/party/party_scene.h"

namespace app {
namespace {

// Back to the camp menu from a sub-screen: initialise, sub-state, activate, first run.
void EnterCamp(core::GameContext& context, camp::CampState subState) {
  context.SetGameState(core::GameState::kCamp);
  camp::CampScene* camp = app::Get<camp::CampScene>(context);
  if (!camp) return;
  camp->Init();
  camp->SetState(subState);
  gui::MakeActive(*camp);
  camp->Run(0, true);
}

// A sub-screen has faded out towards the camp: its pictures go, the reserve
// is tidied, and the camp menu comes back in `subState`.
template <class SubScreen>
void SubScreenToCamp(core::GameContext& context, SubScreen& screen, camp::CampState subState) {
  screen.Release();
  context.GetGameData().TidyReserve();
  EnterCamp(context, subState);
}

// The camp has faded out towards a sub-screen: its pictures the sub-screen does
// not draw go, the reserve is tidied; the sub-screen is initialised, made
// active and run once in the frame it is chosen.
template <class SubScreen>
void CampToSubScreen(core::GameContext& context, camp::CampScene& camp, core::GameState state, SubScreen* screen) {
  camp.Release();
  context.GetGameData().TidyReserve();
  context.SetGameState(state);
  if (!screen) return;
  screen->Init();
  gui::MakeActive(*screen);
  screen->Run(0, true);
}

// The camp has faded out towards the map: the map opens at its start.
void CampToMap(core::GameContext& context) {
  map::MapScene* map = app::Get<map::MapScene>(context);
  if (map) gui::MakeActive(*map);
  context.SetGameState(core::GameState::kMap);
  if (map) map->SetState(0);
}

// The camp has faded out towards saving: the save list opens over the camp's pictures.
void CampToSave(core::GameContext& context) {
  frontend::TitleScene* title = app::Get<frontend::TitleScene>(context);
  if (!title) return;
  gui::MakeActive(*title);
  context.SetGameState(core::GameState::kSaveMenu);
  title->OpenSaveMenu(frontend::TitleMode::kSave);
}

// Towards loading: the load list when a slot can be read, else the menu fades back in.
void CampToLoad(core::GameContext& context, camp::CampScene& camp) {
  frontend::TitleScene* title = app::Get<frontend::TitleScene>(context);
  if (title && title->OpenSaveMenu(frontend::TitleMode::kLoad)) {
    gui::MakeActive(*title);
    context.SetGameState(core::GameState::kTitle);
    return;
  }
  camp.SetState(camp::CampState::kMenu);
}

}  // namespace

void UpdateCampState(int frameMs) {
  core::GameContext* context = core::FindContext();
  camp::CampScene* camp = context ? app::Get<camp::CampScene>(*context) : nullptr;
  if (!camp) return;
  switch (camp->Run(frameMs, false)) {
    case camp::CampResult::kStay:
      return;
    case camp::CampResult::kToMap:
      CampToMap(*context);
      return;
    case camp::CampResult::kToSave:
      CampToSave(*context);
      return;
    case camp::CampResult::kToLoad:
      CampToLoad(*context, *camp);
      return;
    case camp::CampResult::kToParty:
      CampToSubScreen(*context, *camp, core::GameState::kParty, app::Get<party::PartyScene>(*context));
      return;
    case camp::CampResult::kToShop:
      CampToSubScreen(*context, *camp, core::GameState::kShop, app::Get<map::ShopScene>(*context));
      return;
    case camp::CampResult::kToBook:
      CampToSubScreen(*context, *camp, core::GameState::kBook, app::Get<camp::BookScene>(*context));
      return;
  }
}

void UpdatePartyState(int frameMs) {
  core::GameContext* context = core::FindContext();
  party::PartyScene* party = context ? app::Get<party::PartyScene>(*context) : nullptr;
  if (!party) return;
  switch (party->Run(frameMs, false)) {
    case party::PartyResult::kStay:
      return;
    case party::PartyResult::kToCamp:
      SubScreenToCamp(*context, *party, camp::CampState::kMenu);
      return;
    case party::PartyResult::kToEquip: {
      const int slot = party->GetCursor();
      party->Release();
      context->SetGameState(core::GameState::kEquip);
      if (party::EquipScene* equip = app::Get<party::EquipScene>(*context)) {
        equip->Init();
        equip->SelectMember(slot);
        equip->SelectSlot(2, false);
        gui::MakeActive(*equip);
        equip->Run(0, true);
      }
      return;
    }
  }
}

void UpdateEquipState(int frameMs) {
  core::GameContext* context = core::FindContext();
  party::EquipScene* equip = context ? app::Get<party::EquipScene>(*context) : nullptr;
  if (!equip || equip->Run(frameMs, false) != party::EquipResult::kToParty) return;
  const int slot = equip->GetMemberSlot();
  equip->Release();
  context->SetGameState(core::GameState::kParty);
  if (party::PartyScene* party = app::Get<party::PartyScene>(*context)) {
    party->Init();
    gui::MakeActive(*party);
    party->SelectMember(slot);
    party->Run(0, true);
  }
}

void UpdateShopState(int frameMs) {
  core::GameContext* context = core::FindContext();
  map::ShopScene* shop = context ? app::Get<map::ShopScene>(*context) : nullptr;
  if (!shop || shop->Run(frameMs, false) != map::ShopResult::kToCamp) return;
  SubScreenToCamp(*context, *shop, camp::CampState::kAfterShop);
}

void UpdateBookState(int frameMs) {
  core::GameContext* context = core::FindContext();
  camp::BookScene* book = context ? app::Get<camp::BookScene>(*context) : nullptr;
  if (!book || book->Run(frameMs, false) != camp::BookResult::kToCamp) return;
  SubScreenToCamp(*context, *book, camp::CampState::kMenu);
}

}  // namespace app
