#pragma once
// The input manager: reads the keyboard and one game pad once per frame,
// keeps a pressed flag for each of the nine game buttons and hands button
// events to the sink (the active scene, or the exit dialog while it is open).
#include <array>
#include <memory>

#include "engine/platform/button_sink.h"
#include "engine/platform/buttons.h"
#include "engine/platform/input_device.h"

namespace platform {

// The nine game buttons: indexes of DirectInput::GetButton, equal to the
// commands of buttons.h (plain numbers for the same reasons).
inline constexpr int kButtonA = 0;
inline constexpr int kButtonS = 1;
inline constexpr int kButtonZ = 2;
inline constexpr int kButtonX = 3;
inline constexpr int kButtonUp = 4;
inline constexpr int kButtonDown = 5;
inline constexpr int kButtonLeft = 6;
inline constexpr int kButtonRight = 7;
inline constexpr int kButtonOther = 8;
inline constexpr int kGameButtonCount = 9;

// Polling modes.
constexpr int kPollKeyboard = 0;  // keyboard only
constexpr int kPollPad = 1;       // pad only; the keyboard still raises the exit request on Escape
constexpr int kPollPadThenKeyboard = 2;

// Handling types, as "global.dat" keeps them.
constexpr int kHandlingKeyboard = 0;
constexpr int kHandlingController = 1;

// The command of a key with translation on: A, S, Z, X and the arrows give
// 0 to 7, every other key kCommandOther.
int TranslateKey(int key);

class DirectInput {
public:
  DirectInput();
  ~DirectInput();
  DirectInput(const DirectInput&) = delete;
  DirectInput& operator=(const DirectInput&) = delete;

  // Takes the device system (null: fails), then makes the pad, then the
  // keyboard; false at the first step that fails. Devices made before the
  // failure stay in use.
  bool InitDInput(std::unique_ptr<InputSystem> system);
  // The same with the SDL keyboard and first joystick.
  bool InitDInput();

  // Per frame, by polling mode (see the constants above); another mode reads nothing.
  void Update();
  void UpdateKeyboard();
  void UpdatePad();

  // The game button i (0 to 8, kButtonA ..); throws std::out_of_range otherwise.
  ButtonEntry& GetButton(int i);
  const ButtonEntry& GetButton(int i) const;

  int GetHandlingType() const { return handlingType_; }
  void SetHandlingType(int type) { handlingType_ = type; }
  int GetPollingMode() const { return pollingMode_; }
  void SetPollingMode(int mode) { pollingMode_ = mode; }
  bool GetKeyTranslation() const { return translation_; }
  void SetKeyTranslation(bool on) { translation_ = on; }

  // Where events go (not owned; null: events and the exit request go nowhere).
  void SetButtonSink(ButtonSink* sink) { sink_ = sink; }

private:
  void OnKey(const KeyEvent& event);
  void OnPad(const PadEvent& event);
  void OnAxis(int value, int negativeButton, int positiveButton, int padSource);
  bool Accepts(ButtonPhase phase) const { return sink_ && sink_->ActiveAccepts(phase); }
  // The command (0 to 3) of the first of A, S, Z, X bound to pad button b; -1 when none is.
  int BoundCommand(int b) const;

  int pollingMode_ = kPollPadThenKeyboard;
  bool translation_ = false;
  int handlingType_ = kHandlingKeyboard;
  std::array<ButtonEntry, kGameButtonCount> buttons_;
  ButtonSink* sink_ = nullptr;
  // Declared so that the pad goes first, then the keyboard, then the system.
  std::unique_ptr<InputSystem> system_;
  std::unique_ptr<KeyboardDevice> keyboard_;
  std::unique_ptr<PadDevice> pad_;
};

}  // namespace platform
