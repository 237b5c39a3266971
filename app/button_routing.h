#pragma once
// Delivers the input manager's button events to the scene that receives
// them: the active scene's handler table, or the exit dialog's overlay table.
#include "engine/platform/button_sink.h"

namespace app {

class ButtonRouting final : public platform::ButtonSink {
public:
  bool ActiveAccepts(platform::ButtonPhase phase) const override;
  void SendToActive(platform::ButtonPhase phase, platform::ButtonEvent& event) override;
  void SendToOverlay(platform::ButtonEvent& event) override;
  int GetExitDialogState() const override;
  void RequestExitDialog(bool request) override;
};

}  // namespace app
