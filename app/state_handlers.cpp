#include "app/state_handlers.h"

#include "app/application.h"
#include "app/camp_scenes.h"
#include "engine/gui/frame_state.h"
#include "game/camp/camp_state.h"

namespace app {
namespace {

void ActivateAsReceiver(gui::Scene& scene) { scene.Activate(gui::GetActiveScene(), gui::GetActiveHandlers()); }

// Back to the camp menu from a sub-screen: initialise, sub-state, activate, first run.
void EnterCamp(Application& app, camp::CampState subState) {
  app.SetGameState(core::GameState::kCamp);
  camp::CampScene* camp = app.GetCampScene();
  if (!camp) return;
  camp->Init();
  camp->SetState(subState);
  ActivateAsReceiver(*camp);
  camp->Run(0, true);
}

}  // namespace

void UpdateStoryState(int frameMs) {
  Application* app = GetApplication();
  story::AdvScene* adv = app ? app->GetAdvScene() : nullptr;
  if (!adv) return;
  story::ScenarioPlayer& player = app->GetScenarioPlayer();
  player.Update(frameMs);
  switch (player.GetLineState()) {
    case story::LineState::PageComplete:
      if (app->GetSkipMode()) {
        if (app->GetSkipUnread() || player.IsLineRead()) {
          player.Advance();
        } else {
          app->SetSkipMode(false);
        }
      }
      break;
    case story::LineState::OneFrameStop:
      player.Advance();
      break;
    case story::LineState::AtPause:
      if (app->GetSkipMode()) player.Advance();
      break;
    default:
      break;
  }
  adv->Update(frameMs);
  adv->Draw(frameMs);
}

void UpdateTitleState(int frameMs) {
  Application* app = GetApplication();
  frontend::TitleScene* title = app ? app->GetTitleScene() : nullptr;
  if (!title) return;
  switch (title->Run(frameMs)) {
    case 1:  // new game: the title scene has prepared the route select
      app->FreeTitleScene();
      break;
    case 2: {  // a saved game was loaded from the title menu
      app->SetGameState(core::GameState::kCamp);
      RebuildCampScenes(*app);
      app->GetCampScene()->SetState(camp::CampState::kStart);
      ActivateAsReceiver(*app->GetCampScene());
      break;
    }
    default:
      break;
  }
}

void UpdateConfigState(int /*frameMs*/) {
  Application* app = GetApplication();
  frontend::ConfigScene* config = app ? app->GetConfigScene() : nullptr;
  if (!config || !config->Run()) return;
  app->FreeConfigScene();
  app->SetGameState(core::GameState::kTitle);
  app->RecreateTitleScene();
  frontend::TitleScene* title = app->GetTitleScene();
  title->SetupSprites(0);
  ActivateAsReceiver(*title);
  title->Run(0);
}

void UpdateRouteState(int frameMs) {
  Application* app = GetApplication();
  map::RouteScene* route = app ? app->GetRouteScene() : nullptr;
  if (!route) return;
  int chosen = route->Run(frameMs);
  if (chosen < 0) return;
  // TODO: the new-game steps (party, autosave, battle scene, first scenario) with the game data and the scenario player.
  app->FreeRouteScene();
}

void UpdateCampState(int frameMs) {
  Application* app = GetApplication();
  camp::CampScene* camp = app ? app->GetCampScene() : nullptr;
  if (!camp) return;
  int result = camp->Run(frameMs, false);
  if (result < 1 || result > 3) return;
  camp->Release();
  app->GetGameData().TidyReserve();
  if (result == 1) {
    app->SetGameState(core::GameState::kParty);
    if (party::PartyScene* party = app->GetPartyScene()) {
      party->Init();
      ActivateAsReceiver(*party);
      party->Run(0, true);
    }
  } else if (result == 2) {
    app->SetGameState(core::GameState::kShop);
    if (map::ShopScene* shop = app->GetShopScene()) {
      shop->Init();
      ActivateAsReceiver(*shop);
      shop->Run(0, true);
    }
  } else {
    app->SetGameState(core::GameState::kBook);
    if (camp::BookScene* book = app->GetBookScene()) {
      book->Init();
      ActivateAsReceiver(*book);
      book->Run(0, true);
    }
  }
}

void UpdatePartyState(int frameMs) {
  Application* app = GetApplication();
  party::PartyScene* party = app ? app->GetPartyScene() : nullptr;
  if (!party) return;
  int result = party->Run(frameMs, false);
  if (result == 1) {
    party->Release();
    app->GetGameData().TidyReserve();
    EnterCamp(*app, camp::CampState::kMenu);
  } else if (result == 2) {
    int slot = party->GetCursor();
    party->Release();
    app->SetGameState(core::GameState::kEquip);
    if (party::EquipScene* equip = app->GetEquipScene()) {
      equip->Init();
      equip->SelectMember(slot);
      equip->SelectSlot(2, false);
      ActivateAsReceiver(*equip);
      equip->Run(0, true);
    }
  }
}

void UpdateEquipState(int frameMs) {
  Application* app = GetApplication();
  party::EquipScene* equip = app ? app->GetEquipScene() : nullptr;
  if (!equip || equip->Run(frameMs, false) != 1) return;
  int slot = equip->GetMemberSlot();
  equip->Release();
  app->SetGameState(core::GameState::kParty);
  if (party::PartyScene* party = app->GetPartyScene()) {
    party->Init();
    ActivateAsReceiver(*party);
    party->SelectMember(slot);
    party->Run(0, true);
  }
}

void UpdateShopState(int frameMs) {
  Application* app = GetApplication();
  map::ShopScene* shop = app ? app->GetShopScene() : nullptr;
  if (!shop || shop->Run(frameMs, false) == 0) return;
  shop->Release();
  app->GetGameData().TidyReserve();
  EnterCamp(*app, camp::CampState::kAfterShop);
}

void UpdateBookState(int frameMs) {
  Application* app = GetApplication();
  camp::BookScene* book = app ? app->GetBookScene() : nullptr;
  if (!book || book->Run(frameMs, false) == 0) return;
  book->Release();
  app->GetGameData().TidyReserve();
  EnterCamp(*app, camp::CampState::kMenu);
}

}  // namespace app
