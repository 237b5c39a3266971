#pragma once
// Scripted steps for the headless whole-application runs: each frame tries
// the current step until it reports done, and the run closes itself after
// the last step or past a frame limit. With the steps, the helpers most runs
// share: a button press as the input manager delivers it, a picture of the
// screen, and the camp entered from save slot 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "app/application.h"
#include "app/camp_scenes.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "game/camp/camp_scene.h"
#include "game/camp/camp_state.h"
#include "game/frontend/save_file.h"
#include "game/party/party_scene.h"
#include "tools/fixture/image_writer.h"

namespace app {

using RunStep = std::function<bool(Application&)>;

struct RunScript {
  std::vector<RunStep> steps;
  size_t next = 0;
  int frames = 0;
  int frameLimit = 4000;

  // Tries the current step, asks to close after the last one (or past the
  // limit), then runs the state's handler.
  void Frame(int frameMs, void (*handler)(int)) {
    ++frames;
    if (next < steps.size() && steps[next](*GetApplication())) ++next;
    if (next == steps.size() || frames > frameLimit) platform::PostCloseRequest();
    handler(frameMs);
  }
};

inline void PressButton(int command) {
  const platform::ButtonEvent event{0, platform::kNotSet, command, platform::kNotSet};
  gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetActiveScene(), event);
}

// With the named environment variable set, the back buffer goes to that PNG
// file, for a person to look at.
inline void SaveScreenshot(const char* variable) {
  const char* path = std::getenv(variable);
  if (!path) return;
  std::ofstream(path, std::ios::binary) << fixture::EncodePngRgba(640, 480, platform::GetD3DDevice()->ReadBackBuffer());
}

// Loads save slot 1 and enters the camp as the title's load does (a run's
// first frame, in place of the settings screen).
inline void EnterCampFromSlot1(int /*frameMs*/) {
  Application& app = *GetApplication();
  ASSERT_TRUE(frontend::ReadSaveFile(app.GetGameData(), frontend::SaveSlotFileName(1)));
  app.SetGameState(core::GameState::kCamp);
  RebuildCampScenes(app);
  app.GetCampScene()->SetState(camp::CampState::kStart);
  app.GetCampScene()->Activate(gui::GetActiveScene(), gui::GetActiveHandlers());
}

// The camp menu takes keys: choosing, with its guide line still.
inline bool CampTakesKeys(Application& app) {
  camp::CampScene* camp = app.GetCampScene();
  return app.GetGameState() == core::GameState::kCamp && camp &&
         camp->GetState() == static_cast<int>(camp::CampState::kChoosing) &&
         !camp->GetOperationSprite()->GetNormalLook().GetPlayer().IsPlaying();
}

// Presses `command` once the camp menu takes keys.
inline RunStep InCamp(int command) {
  return [command](Application& app) {
    if (!CampTakesKeys(app)) return false;
    PressButton(command);
    return true;
  };
}

// Presses `command` once the party screen rests in `state` with its guide line still.
inline RunStep InParty(party::PartySubState state, int command) {
  return [state, command](Application& app) {
    party::PartyScene* scene = app.GetPartyScene();
    if (app.GetGameState() != core::GameState::kParty || !scene || scene->GetSubState() != state ||
        scene->GetSprite(party::PartySprite::kOperation).GetNormalLook().GetPlayer().IsPlaying())
      return false;
    PressButton(command);
    return true;
  };
}

}  // namespace app
