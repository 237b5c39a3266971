/*
 * Per-frame handlers, one per game state, each given the frame time. Each returns at once when no
 * context is installed or the state's scene is missing; otherwise it runs the scene and, on a
 * finishing result, releases or frees it, switches the game state and sets up the next scene. Most
 * hand-overs keep one order: set the state, Init the next scene, make it active, then run it once
 * with zero time and the first-run flag.
 */
#include "app/state_handlers.h"

#include "app/application.h"
#include "app/camp_scenes.h"
#include "engine/gui/frame_state.h"
#include "game/camp/camp_state.h"
#include "game/data/builtin_tables.h"
#include "game/frontend/save_file.h"

namespace app {
namespace {

// The context of the run; null when none is installed.
core::GameContext* Context() { return core::HasContext() ? &core::GetContext() : nullptr; }


// Back to the camp menu from a sub-screen: initialise, sub-state, activate, first run.
void EnterCamp(core::GameContext& context, camp::CampState subState) {
  // The state is set before the scene check, so a missing camp scene still leaves the game in the
  // camp state.
  context.SetGameState(core::GameState::kCamp);
  camp::CampScene* camp = context.GetCampScene();
  if (!camp) return;
  camp->Init();
  camp->SetState(subState);
  gui::MakeActive(*camp);
  camp->Run(0, true);
}

// The route select has stored the chapter, activated the story scene and set
// the story state: the party of the route's opening, the autosave, then its first sheet.
void StartNewGame(core::GameContext& context, int route) {
  // The route scene is freed first; nothing below uses it.
  context.FreeRouteScene();
  data::GameData& game = context.GetGameData();
  game.ClearNewFlags();
  game.ApplyStoryParty();
  game.SetStoryPartyApplied(true);
  game.SetPart(1);
  // The map draws the first free-battle offers so that the autosave holds them.
  context.RecreateMapScene();
  context.GetMapScene()->SetupSprites();
  frontend::WriteSaveFile(game, frontend::kAutosaveFileName);
  context.FreeMapScene();
  context.GetSharedPictures().Release();
  // Battle mode and the run's battle count restart at zero before the battle scene is made again.
  game.SetBattleMode(0);
  game.SetRunBattleCount(0);
  if (story::AdvScene* adv = context.GetAdvScene()) adv->SetEntryTransition(true);
  context.RecreateBattleScene();
  context.GetBattleScene()->SetupSprites();
  // Route r opens with the chapter's first sheet; no other value starts one.
  const utility::String& sheet = data::ScenarioFileTable[route][0];
  // With an empty first sheet the scenario player is not started.
  if (!sheet.IsEmpty()) context.GetScenarioPlayer().Start(sheet);
}

}  // namespace

// The player updates first, and its line state decides whether to advance; the scene then updates
// and draws, seeing the result.
void UpdateStoryState(int frameMs) {
  core::GameContext* context = Context();
  story::AdvScene* adv = context ? context->GetAdvScene() : nullptr;
  if (!adv) return;
  story::ScenarioPlayer& player = context->GetScenarioPlayer();
  player.Update(frameMs);
  switch (player.GetLineState()) {
    case story::LineState::PageComplete:
      // In skip mode a finished page advances when unread lines may be skipped or this line was
      // read; an unread line with unread skip off ends skip mode there.
      if (context->GetSkipMode()) {
        if (context->GetSkipUnread() || player.IsLineRead()) {
          player.Advance();
        } else {
          context->SetSkipMode(false);
        }
      }
      break;
    // A one-frame stop always advances, whatever the skip mode.
    case story::LineState::OneFrameStop:
      player.Advance();
      break;
    case story::LineState::AtPause:
      // A pause advances only while skipping; otherwise it stays.
      if (context->GetSkipMode()) player.Advance();
      break;
    default:
      break;
  }
  adv->Update(frameMs);
  adv->Draw(frameMs);
}

void UpdateTitleState(int frameMs) {
  core::GameContext* context = Context();
  frontend::TitleScene* title = context ? context->GetTitleScene() : nullptr;
  if (!title) return;
  switch (title->Run(frameMs, false)) {
    case 1:  // new game: the title scene has prepared the route select
      context->FreeTitleScene();
      break;
    case 2:  // a saved game was loaded from the title menu; the camp gets no first run here
      context->SetGameState(core::GameState::kCamp);
      // Also frees this title scene and makes it again for the in-game screens.
      RebuildCampScenes(*context, camp::CampState::kStart);
      break;
    default:
      break;
  }
}

void UpdateConfigState(int /*frameMs*/) {
  core::GameContext* context = Context();
  frontend::ConfigScene* config = context ? context->GetConfigScene() : nullptr;
  // A true result from Run means the config screen is done; the title is then made again and shown
  // in title mode.
  if (!config || !config->Run()) return;
  context->FreeConfigScene();
  context->SetGameState(core::GameState::kTitle);
  context->RecreateTitleScene();
  frontend::TitleScene* title = context->GetTitleScene();
  title->SetupSprites(frontend::kTitleMode);
  gui::MakeActive(*title);
  title->Run(0, true);
}

void UpdateRouteState(int frameMs) {
  core::GameContext* context = Context();
  map::RouteScene* route = context ? context->GetRouteScene() : nullptr;
  if (!route) return;
  const int chosen = route->Run(frameMs);
  // A negative result means no route has been chosen yet.
  if (chosen < 0) return;
  StartNewGame(*context, chosen);
}

void UpdateCampState(int frameMs) {
  core::GameContext* context = Context();
  camp::CampScene* camp = context ? context->GetCampScene() : nullptr;
  if (!camp) return;
  const int result = camp->Run(frameMs, false);
  // Results outside the party-to-book range keep the camp running. Inside it, the camp is released
  // and the reserve tidied first; any value other than party or shop opens the book.
  if (result < camp::kCampParty || result > camp::kCampBook) return;
  camp->Release();
  context->GetGameData().TidyReserve();
  if (result == camp::kCampParty) {
    context->SetGameState(core::GameState::kParty);
    if (party::PartyScene* party = context->GetPartyScene()) {
      party->Init();
      gui::MakeActive(*party);
      party->Run(0, true);
    }
  } else if (result == camp::kCampShop) {
    context->SetGameState(core::GameState::kShop);
    if (map::ShopScene* shop = context->GetShopScene()) {
      shop->Init();
      gui::MakeActive(*shop);
      shop->Run(0, true);
    }
  } else {
    context->SetGameState(core::GameState::kBook);
    if (camp::BookScene* book = context->GetBookScene()) {
      book->Init();
      gui::MakeActive(*book);
      book->Run(0, true);
    }
  }
}

void UpdatePartyState(int frameMs) {
  core::GameContext* context = Context();
  party::PartyScene* party = context ? context->GetPartyScene() : nullptr;
  if (!party) return;
  const int result = party->Run(frameMs, false);
  // Result 1 returns to the camp menu; result 2 opens equipment for the member under the cursor,
  // read before Release.
  if (result == 1) {
    party->Release();
    context->GetGameData().TidyReserve();
    EnterCamp(*context, camp::CampState::kMenu);
  } else if (result == 2) {
    const int slot = party->GetCursor();
    party->Release();
    context->SetGameState(core::GameState::kEquip);
    if (party::EquipScene* equip = context->GetEquipScene()) {
      equip->Init();
      equip->SelectMember(slot);
      equip->SelectSlot(2, false);
      gui::MakeActive(*equip);
      equip->Run(0, true);
    }
  }
}

void UpdateEquipState(int frameMs) {
  core::GameContext* context = Context();
  party::EquipScene* equip = context ? context->GetEquipScene() : nullptr;
  if (!equip || equip->Run(frameMs, false) != 1) return;
  // The member slot is read before Release so the party screen reopens on the same member.
  const int slot = equip->GetMemberSlot();
  equip->Release();
  context->SetGameState(core::GameState::kParty);
  if (party::PartyScene* party = context->GetPartyScene()) {
    party->Init();
    gui::MakeActive(*party);
    party->SelectMember(slot);
    party->Run(0, true);
  }
}

void UpdateShopState(int frameMs) {
  core::GameContext* context = Context();
  map::ShopScene* shop = context ? context->GetShopScene() : nullptr;
  // A zero result keeps the shop running; any other value returns to the camp in the after-shop
  // sub-state.
  if (!shop || shop->Run(frameMs, false) == 0) return;
  shop->Release();
  context->GetGameData().TidyReserve();
  EnterCamp(*context, camp::CampState::kAfterShop);
}

void UpdateBookState(int frameMs) {
  core::GameContext* context = Context();
  camp::BookScene* book = context ? context->GetBookScene() : nullptr;
  // Any non-zero result goes back to the camp menu after tidying the reserve.
  if (!book || book->Run(frameMs, false) == 0) return;
  book->Release();
  context->GetGameData().TidyReserve();
  EnterCamp(*context, camp::CampState::kMenu);
}

}  // namespace app
