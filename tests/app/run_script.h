#pragma once
// Scripted steps for the headless whole-application runs: each frame tries
// the current step until it reports done, and the run closes itself after
// the last step or past a frame limit; the fixture that hands the script to
// the state handlers. With them, the helpers most runs share: a button press
// as the input manager delivers it once a screen takes keys, a picture of the
// screen, the settings confirmed, and the camp entered from save slot 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/flow/camp_scenes.h"
#include "app/scene_slots.h"
#include "app/window_proc.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "game/camp/camp_scene.h"
#include "game/camp/camp_state.h"
#include "game/frontend/config_scene.h"
#include "game/frontend/save_file.h"
#include "game/frontend/title_scene.h"
#include "game/party/party_scene.h"
#include "tests/app/app_run_fixture.h"
#include "tools/fixture/image_writer.h"

namespace app {

using RunStep = std::function<bool(Application&)>;

// With the named environment variable set, the back buffer goes to that PNG
// file, for a person to look at.
inline void SaveScreenshot(const char* variable) {
  const char* path = std::getenv(variable);
  if (!path) return;
  std::ofstream(path, std::ios::binary) << fixture::EncodePngRgba(640, 480, platform::GetD3DDevice()->ReadBackBuffer());
}

struct RunScript {
  std::vector<RunStep> steps;
  size_t next = 0;
  int frames = 0;
  int frameLimit = 4000;
  const char* screenshot = nullptr;  // the variable naming the PNG of this frame's drawing

  // Tries the current step, asks to close after the last one (or past the
  // limit), runs the state's handler, then takes a screenshot a step asked for.
  void Frame(int frameMs, void (*handler)(int)) {
    ++frames;
    if (next < steps.size() && steps[next](*GetApplication())) ++next;
    if (next == steps.size() || frames > frameLimit) platform::PostCloseRequest();
    handler(frameMs);
    if (screenshot) SaveScreenshot(std::exchange(screenshot, nullptr));
  }

  // A step: the screen as this frame draws it goes to the PNG the variable names.
  RunStep Screenshot(const char* variable) {
    return [this, variable](Application&) {
      screenshot = variable;
      return true;
    };
  }
};

// A run's fixture, with `*current` (the file's script, which the state
// handlers reach) pointing at the test's script while the run goes.
template <class Script, Script** current>
class ScriptedRunTest : public AppRunTest {
protected:
  // Installs `table` and the script: the last of a SetUp.
  void StartScript() {
    SetStateHandlers(&table);
    *current = &s;
  }
  void TearDown() override {
    AppRunTest::TearDown();
    *current = nullptr;
  }

  Script s;
};

inline void PressButton(int command) {
  const platform::ButtonEvent event{0, platform::kNotSet, command, platform::kNotSet};
  gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetActiveScene(), event);
}

// Presses `command` once `ready` holds.
template <class Ready>
RunStep PressWhen(Ready ready, int command) {
  return [ready, command](Application& app) {
    if (!ready(app)) return false;
    PressButton(command);
    return true;
  };
}

// One pixel of the back buffer as last drawn.
inline uint32_t ScreenPixel(int x, int y) {
  const std::vector<uint32_t> screen = platform::GetD3DDevice()->ReadBackBuffer();
  return screen.at(static_cast<size_t>(y) * 640 + static_cast<size_t>(x));
}

// Confirms the settings screen at once, with a click on its start button.
inline void ConfirmSettings() {
  frontend::ConfigScene* config = app::Get<frontend::ConfigScene>(*GetApplication());
  if (!config || config->GetPhase() != frontend::ConfigScene::Phase::kWaiting) return;
  WindowProc proc;
  for (platform::WindowEventKind kind :
       {platform::WindowEventKind::MouseMove, platform::WindowEventKind::LeftDown, platform::WindowEventKind::LeftUp}) {
    proc.OnWindowEvent({kind, {300, 350}, 0});
  }
}

// The title's list (or the save and load screen) rests in `state` with its guide faded in.
inline bool TitleTakesKeys(Application& app, frontend::TitleState state) {
  frontend::TitleScene* title = app::Get<frontend::TitleScene>(app);
  return title && static_cast<frontend::TitleState>(title->GetState()) == state &&
         !title->GetSprOperation()->GetNormalLook().GetPlayer().IsPlaying();
}

// Presses `command` once the title's list rests in `state`.
inline RunStep InTitle(frontend::TitleState state, int command) {
  return PressWhen([state](Application& app) { return TitleTakesKeys(app, state); }, command);
}

// Loads save slot 1 and enters the camp as the title's load does (a run's
// first frame, in place of the settings screen).
inline void EnterCampFromSlot1(int /*frameMs*/) {
  Application& app = *GetApplication();
  ASSERT_TRUE(frontend::ReadSaveFile(app.GetGameData(), frontend::SaveSlotFileName(1)));
  app.SetGameState(core::GameState::kCamp);
  RebuildCampScenes(app);
  app::Get<camp::CampScene>(app)->SetState(camp::CampState::kStart);
  gui::MakeActive(*app::Get<camp::CampScene>(app));
}

// The camp menu takes keys: choosing, with its guide line still.
inline bool CampTakesKeys(Application& app) {
  camp::CampScene* camp = app::Get<camp::CampScene>(app);
  return app.GetGameState() == core::GameState::kCamp && camp &&
         camp->GetState() == static_cast<int>(camp::CampState::kChoosing) &&
         !camp->GetOperationSprite()->GetNormalLook().GetPlayer().IsPlaying();
}

// Presses `command` once the camp menu takes keys.
inline RunStep InCamp(int command) { return PressWhen(CampTakesKeys, command); }

// Presses `command` once the party screen rests in `state` with its guide line still.
inline RunStep InParty(party::PartySubState state, int command) {
  return PressWhen(
      [state](Application& app) {
        party::PartyScene* scene = app::Get<party::PartyScene>(app);
        return app.GetGameState() == core::GameState::kParty && scene && scene->GetSubState() == state &&
               !scene->GetSprite(party::PartySprite::kOperation).GetNormalLook().GetPlayer().IsPlaying();
      },
      command);
}

}  // namespace app
