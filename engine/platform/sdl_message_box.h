#pragma once
// The message-box service over the main window (SDL_ShowMessageBox). With no
// display (the dummy or offscreen video driver, or a box SDL cannot show) it
// falls back to HeadlessMessageBox, which takes the default answer. A
// termination request (termination.h) closes the box with its default answer
// where SDL shows it in a process forked from the thread that asked (X11):
// that process is found by the thread's name and ended. On Wayland SDL runs
// zenity instead, which carries another name and is not found: the box stays
// until it is answered, and the request is taken after it. Either goes with
// the process however it ends (child_processes.h).
#include "engine/platform/message_box.h"

namespace platform {

class SdlMessageBox final : public MessageBoxService {
public:
  MessageBoxResult Show(const MessageBoxRequest& request) override;
};

}  // namespace platform
