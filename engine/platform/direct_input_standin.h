#pragma once
// Stand-in for the input manager until the keyboard and pad module is built:
// the calls the application and the frame make. The real module reads SDL
// events through SetSdlEventListener (sdl_event_listener.h).
namespace platform {

class DirectInput {
public:
  // Opens the keyboard and the first pad; false on failure.
  bool InitDInput() { return true; }
  // Polls the devices and sends button events to the scenes.
  void Update() {}
  // 0 keyboard only, 1 pad only.
  int GetPollingMode() const { return pollingMode_; }
  void SetPollingMode(int mode) { pollingMode_ = mode; }
  // 0 keyboard, 1 controller.
  int GetHandlingType() const { return handlingType_; }
  void SetHandlingType(int type) { handlingType_ = type; }
  void SetButtonTranslation(bool on) { buttonTranslation_ = on; }
  bool GetButtonTranslation() const { return buttonTranslation_; }

private:
  int pollingMode_ = 0;
  int handlingType_ = 0;
  bool buttonTranslation_ = false;
};

}  // namespace platform
