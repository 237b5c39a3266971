#pragma once
// The game's handling of the main window's events: mouse events go to the
// receiving scene's handler table (the exit dialog's while it is shown), the
// wheel to the active scene only, and a close request asks the player first.
#include "engine/platform/main_window.h"

namespace app {

class WindowProc final : public platform::WindowEventHandler {
public:
  void OnWindowEvent(const platform::WindowEvent& event) override;
};

}  // namespace app
