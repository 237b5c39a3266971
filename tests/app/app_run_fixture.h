#pragma once
// The shared part of the headless whole-application runs: the manual clock,
// a fresh application on the test's data folder, and a state handler table
// that starts as the real one so a test can replace a few handlers.
#include <memory>

#include "app/application.h"
#include "app/frame.h"
#include "app/flow/handlers.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "tests/support/test_support.h"

namespace app {

class AppRunTest : public testsupport::HeadlessTest {
protected:
  // Makes the application of the run and fills `table` with the real
  // handlers; the test then replaces some and installs it.
  void StartApplication() {
    gui::ResetFrameState();
    platform::TakeCloseRequest();
    application = std::make_unique<Application>();
    SetApplication(application.get());
    table = GameStateHandlers();
  }
  void TearDown() override {
    SetStateHandlers(nullptr);
    SetApplication(nullptr);
    application.reset();
    platform::SetClock(nullptr);
    testsupport::HeadlessTest::TearDown();
  }

  testsupport::TempDir dir;
  platform::ManualClock clock;
  std::unique_ptr<Application> application;
  StateHandlerTable table{};
};

}  // namespace app
