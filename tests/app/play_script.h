#pragma once
// The script of a headless play: stretches of play run before each frame's
// handler, key presses pushed into the input queue as the keyboard would,
// the scenes' readiness for the next press, and screenshots taken once a
// frame is drawn (written as PNG files when PLAY_SHOTS names a folder).
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/frame.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "engine/platform/key_codes.h"
#include "engine/platform/sdl_input.h"
#include "game/party/equip_rules.h"
#include "tests/app/run_script.h"
#include "tools/fixture/image_writer.h"

namespace app::play {

namespace dik = platform::dik;
using core::GameState;

// One stretch of play: called before every frame's handler until it answers true.
struct Step {
  std::string name;
  std::function<bool(Application&)> run;
};
struct Play {
  std::vector<Step> steps;
  size_t next = 0;
  int frames = 0;
  int frameLimit = 6000;
  std::function<void()> shot;  // takes a screenshot after this frame's drawing
  std::function<void()> beforeFrame;  // each frame, before its sprites are queued
  std::string Stopped() const { return next < steps.size() ? steps[next].name : "the end"; }
};
inline Play* current = nullptr;  // the play of the running test

// Every game state runs the script first, then the game's own handler.
inline void PlayFrame(int frameMs) {
  Application& app = *GetApplication();
  if (current->beforeFrame) current->beforeFrame();
  ++current->frames;
  if (current->next < current->steps.size() && current->steps[current->next].run(app)) ++current->next;
  if (current->next == current->steps.size() || current->frames > current->frameLimit) platform::PostCloseRequest();
  if (StateHandler handler = GameStateHandlers()[core::StateIndex(app.GetGameState())]) handler(frameMs);
  if (current->shot) current->shot();  // once the frame is drawn
  current->shot = nullptr;
}

inline void Tap(int key) {
  ASSERT_TRUE(platform::PushKeyEvent(key, true));
  ASSERT_TRUE(platform::PushKeyEvent(key, false));
}

// Taps `key` once `ready` holds.
inline Step TapWhen(std::string name, std::function<bool(Application&)> ready, int key) {
  return {std::move(name), [ready = std::move(ready), key](Application& app) {
            if (!ready(app)) return false;
            Tap(key);
            return true;
          }};
}

inline Step WaitFor(std::string name, std::function<bool(Application&)> done) {
  return {std::move(name), std::move(done)};
}

inline bool LookPlaying(gui::Sprite* sprite) { return sprite && sprite->GetNormalLook().GetPlayer().IsPlaying(); }
inline bool Active(gui::Scene* scene) { return scene && *gui::GetActiveScene() == scene; }

// The title (or the save screen) takes keys in `state` and is the scene they reach.
inline bool TitleReady(Application& app, frontend::TitleState state) {
  return TitleTakesKeys(app, state) && Active(app::Get<frontend::TitleScene>(app));
}

inline bool RouteReady(Application& app, map::RouteScene::Phase phase) {
  map::RouteScene* route = app::Get<map::RouteScene>(app);
  return route && route->GetState() == static_cast<int>(phase) && !LookPlaying(&route->GetOperation());
}

inline bool CampReady(Application& app) { return CampTakesKeys(app) && Active(app::Get<camp::CampScene>(app)); }

// The camp's rest question or refusal notice is up, its guide still.
inline bool CampAsks(Application& app, camp::CampState state) {
  camp::CampScene* camp = app::Get<camp::CampScene>(app);
  return app.GetGameState() == GameState::kCamp && Active(camp) && camp->GetState() == static_cast<int>(state) &&
         !LookPlaying(camp->GetOperationSprite());
}

// The settings confirmed with a click on their start button, once they wait for it.
inline Step SettingsConfirmed() {
  return {"settings", [](Application& app) {
            frontend::ConfigScene* config = app::Get<frontend::ConfigScene>(app);
            if (!config || config->GetPhase() != frontend::ConfigScene::Phase::kWaiting) return false;
            app::ConfirmSettings();
            return true;
          }};
}

// Settings, title, new game, the only open route.
inline std::vector<Step> NewGame() {
  return {
      SettingsConfirmed(),
      TapWhen("title", [](Application& app) { return TitleReady(app, frontend::TitleState::kChoosing); }, dik::kX),
      TapWhen("new game confirm",
              [](Application& app) { return TitleReady(app, frontend::TitleState::kNewGameConfirm); }, dik::kX),
      TapWhen("route", [](Application& app) { return RouteReady(app, map::RouteScene::Phase::kChoosing); }, dik::kX),
      TapWhen("route confirm", [](Application& app) { return RouteReady(app, map::RouteScene::Phase::kConfirm); },
              dik::kX),
  };
}

// The camp menu's cursor to `entry` (0 party, 1 shop, 2 rest, 3 save, 4 load, 5 book), then X.
inline Step CampChoose(std::string name, int entry) {
  return {std::move(name), [entry](Application& app) {
            if (!CampReady(app)) return false;
            const int cursor = app::Get<camp::CampScene>(app)->GetCursor();
            Tap(cursor == entry ? dik::kX : dik::kDown);
            return cursor == entry;
          }};
}

inline bool PartyReady(Application& app, party::PartySubState state) {
  party::PartyScene* scene = app::Get<party::PartyScene>(app);
  return app.GetGameState() == GameState::kParty && Active(scene) && scene->GetSubState() == state &&
         !LookPlaying(&scene->GetSprite(party::PartySprite::kOperation));
}

inline bool EquipReady(Application& app) {
  party::EquipScene* scene = app::Get<party::EquipScene>(app);
  if (app.GetGameState() != GameState::kEquip || !Active(scene) || LookPlaying(scene->GetOperationSprite())) {
    return false;
  }
  const party::EquipSubState state = scene->GetSubState();
  return state == party::EquipSubState::SlotList || state == party::EquipSubState::CardGrid ||
         state == party::EquipSubState::PlaceCard;
}

// On the equipment screen: from the slot list into the card grid, to `card`
// (page, then column, then row), picked, and placed into equipment slot `slot`.
inline Step EquipCardInto(std::string name, std::function<int(Application&)> card, int slot) {
  return {std::move(name), [card = std::move(card), slot](Application& app) {
            if (!EquipReady(app)) return false;
            party::EquipScene& scene = *app::Get<party::EquipScene>(app);
            const int wanted = card(app);
            int k = 0;
            while (party::CardGridIndex[static_cast<size_t>(k)] != wanted % party::kCardsPerPage) ++k;
            const int page = wanted / party::kCardsPerPage, column = k / party::kGridRows, row = k % party::kGridRows;
            switch (scene.GetSubState()) {
              case party::EquipSubState::SlotList:
                Tap(dik::kDown);  // down the slots and past the last one into the grid
                return false;
              case party::EquipSubState::CardGrid:
                if (scene.GetPage() != page) Tap(dik::kS);
                else if (scene.GetCursor2() != column) Tap(column > scene.GetCursor2() ? dik::kRight : dik::kLeft);
                else if (scene.GetCursor3() != row) Tap(row > scene.GetCursor3() ? dik::kDown : dik::kUp);
                else Tap(dik::kX);
                return false;
              default:  // placing: the slot, then X; the grid follows
                if (scene.GetCursor() != slot) {
                  Tap(dik::kDown);
                  return false;
                }
                Tap(dik::kX);
                return true;
            }
          }};
}

inline bool ShopReady(Application& app, map::ShopState state) {
  map::ShopScene* shop = app::Get<map::ShopScene>(app);
  return app.GetGameState() == GameState::kShop && Active(shop) && shop->GetShopState() == state &&
         !LookPlaying(shop->GetOperationSprite());
}

inline bool MapReady(Application& app, map::MapScene::Phase phase) {
  map::MapScene* scene = app::Get<map::MapScene>(app);
  return app.GetGameState() == GameState::kMap && Active(scene) && scene->GetState() == static_cast<int>(phase) &&
         !LookPlaying(&scene->GetOperation());
}

// A battle fought with X alone: every member's first action, every question confirmed.
inline Step FightBattle(std::string name) {
  return {std::move(name), [](Application& app) {
            if (app.GetGameState() != GameState::kBattle) return true;
            if (current->frames % 8 == 0) Tap(dik::kX);
            return false;
          }};
}


// Key pixels of a screen, and its PNG when PLAY_SHOTS names a folder.
struct Shot {
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * 640 + static_cast<size_t>(x)); }
};
inline bool Near(uint32_t pixel, uint32_t rgb) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((rgb >> shift) & 0xFF);
    if (a - b > 12 || b - a > 12) return false;
  }
  return true;
}

// Reads the screen into `shot` once this frame is drawn.
inline void TakeShot(Shot& shot, const char* name) {
  current->shot = [&shot, name] {
    shot.pixels = platform::GetD3DDevice()->ReadBackBuffer();
    if (const char* folder = std::getenv("PLAY_SHOTS")) {
      std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
          << fixture::EncodePngRgba(640, 480, shot.pixels);
    }
  };
}

}  // namespace app::play
