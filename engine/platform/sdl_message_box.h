#pragma once
// The message-box service over the main window (SDL_ShowMessageBox). With no
// display (the dummy or offscreen video driver, or a box SDL cannot show) it
// falls back to HeadlessMessageBox, which takes the default answer. A
// termination request (termination.h) closes the box with its default answer.
#include "engine/platform/message_box.h"

namespace platform {

class SdlMessageBox final : public MessageBoxService {
public:
  MessageBoxResult Show(const MessageBoxRequest& request) override;
};

}  // namespace platform
