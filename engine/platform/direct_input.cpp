/*
 * Reads the keyboard and pad each frame, keeps the nine buttons' pressed flags and turns device
 * events into button events for the sink. Update picks the devices by polling mode, and each
 * device's event queue is drained with reacquiring on lost input. OnKey, OnPad and OnAxis then
 * filter by the sink's acceptance, the exit dialog and translation. Pad buttons reach commands A
 * to X through each entry's pad binding.
 */
#include "engine/platform/direct_input.h"

#include <stdexcept>

#include "engine/platform/key_codes.h"
#include "engine/platform/sdl_input.h"

namespace platform {
namespace {

// The keys of game buttons 0 to 7; the index is both the button and its command.
constexpr std::array<int, 8> kButtonKeys = {dik::kA, dik::kS, dik::kZ, dik::kX,
                                            dik::kUp, dik::kDown, dik::kLeft, dik::kRight};

// These are the pad sources for axis events, numbered past the last pad button so they never match
// one.
constexpr int kHorizontalSource = 9;
constexpr int kVerticalSource = 10;
constexpr int kLastEventButton = 8;  // only pad buttons 0 to 8 give events and flags

}  // namespace

// Linear search of the eight keys; for example, the Up arrow sits at index 4, which is kButtonUp
// and also its command.
int TranslateKey(int key) {
  for (int i = 0; i < static_cast<int>(kButtonKeys.size()); ++i) {
    if (kButtonKeys[i] == key) return i;
  }
  return kCommandOther;
}

DirectInput::DirectInput() {
  // Default pad bindings: pad button 0 is S, 1 is X, 2 is Z and 3 is A.
  buttons_[kButtonA].SetPadButton(3);
  buttons_[kButtonS].SetPadButton(0);
  buttons_[kButtonZ].SetPadButton(2);
  buttons_[kButtonX].SetPadButton(1);
}

DirectInput::~DirectInput() = default;

bool DirectInput::InitDInput(std::unique_ptr<InputSystem> system) {
  if (!system) return false;
  system_ = std::move(system);
  pad_ = system_->CreatePad();
  if (!pad_) return false;
  keyboard_ = system_->CreateKeyboard();
  return keyboard_ != nullptr;
}

bool DirectInput::InitDInput() { return InitDInput(CreateSdlInputSystem()); }

ButtonEntry& DirectInput::GetButton(int i) { return buttons_.at(static_cast<size_t>(i)); }
const ButtonEntry& DirectInput::GetButton(int i) const { return buttons_.at(static_cast<size_t>(i)); }

void DirectInput::Update() {
  switch (pollingMode_) {
    case kPollKeyboard:
      UpdateKeyboard();
      break;
    case kPollPad:
      UpdateKeyboard();
      UpdatePad();
      break;
    case kPollPadThenKeyboard:
      UpdatePad();
      UpdateKeyboard();
      break;
    default:
      break;
  }
}

void DirectInput::UpdateKeyboard() {
  if (!keyboard_) return;
  KeyState keys{};
  DeviceResult result = keyboard_->GetState(keys);
  if (result == DeviceResult::InputLost) {
    keyboard_->Acquire();  // the flags keep their values until the next good read
  } else if (result == DeviceResult::Ok && pollingMode_ != kPollPad) {
    // The high bit of a key's state byte marks it pressed. In pad-only mode the keyboard leaves
    // the flags alone, but its events are still drained so Escape is seen.
    for (size_t i = 0; i < kButtonKeys.size(); ++i) {
      buttons_[i].SetPressed((keys[static_cast<size_t>(kButtonKeys[i])] & 0x80) != 0);
    }
  }
  for (;;) {
    KeyEvent event;
    result = keyboard_->GetEvent(event);
    if (result == DeviceResult::InputLost) {
      // On lost input mid-queue, reacquire and read again; stop if the device cannot be
      // reacquired.
      if (!keyboard_->Acquire()) break;
      continue;
    }
    if (result != DeviceResult::Ok) break;
    OnKey(event);
  }
}

void DirectInput::OnKey(const KeyEvent& key) {
  ButtonEvent event;
  event.device = 0;
  event.code = key.key;
  if (key.down) {
    // Escape asks for the exit dialog whatever the mode, and whether or not the scene accepts
    // key-downs.
    if (key.key == dik::kEscape && sink_) sink_->RequestExitDialog(true);
    if (pollingMode_ == kPollPad || !Accepts(ButtonPhase::Down)) return;
    bool overlay = sink_->GetExitDialogState() != 0;
    if (translation_) {
      event.command = TranslateKey(key.key);
      // The dialog takes no action buttons; they are not for the scene below it either.
      if (event.command <= kCommandX && overlay) return;
    }
    // Key-downs go to the dialog while it is open, otherwise to the active scene; key-ups below
    // always go to the scene.
    if (overlay) {
      sink_->SendToOverlay(event);
    } else {
      sink_->SendToActive(ButtonPhase::Down, event);
    }
    return;
  }
  if (pollingMode_ == kPollPad || !Accepts(ButtonPhase::Up)) return;
  if (translation_) {
    event.command = TranslateKey(key.key);
    // With translation on, releases of keys outside A, S, Z, X and the arrows are dropped.
    if (event.command == kCommandOther) return;
  }
  sink_->SendToActive(ButtonPhase::Up, event);
}

void DirectInput::UpdatePad() {
  if (!pad_) return;
  if (!pad_->Poll()) pad_->Acquire();
  PadState state;
  if (pad_->GetState(state) == DeviceResult::Ok) {
    // Each pad button 0 to 8 sets the flag of the first of A to X bound to it; with the default
    // bindings, pad button 0 sets S.
    for (int b = 0; b <= kLastEventButton; ++b) {
      for (int i = kButtonA; i <= kButtonX; ++i) {
        if (buttons_[static_cast<size_t>(i)].GetPadButton() == b) {
          buttons_[static_cast<size_t>(i)].SetPressed(state.buttons[static_cast<size_t>(b)]);
          break;
        }
      }
    }
  }
  for (;;) {
    PadEvent event;
    DeviceResult result = pad_->GetEvent(event);
    if (result == DeviceResult::InputLost) {
      if (!pad_->Acquire()) break;
      continue;
    }
    if (result != DeviceResult::Ok) break;
    OnPad(event);
  }
}

int DirectInput::BoundCommand(int b) const {
  for (int i = kButtonA; i <= kButtonX; ++i) {
    if (buttons_[static_cast<size_t>(i)].GetPadButton() == b) return i;
  }
  return -1;
}

void DirectInput::OnPad(const PadEvent& pad) {
  switch (pad.object) {
    case PadObject::HorizontalAxis:
      OnAxis(pad.value, kButtonLeft, kButtonRight, kHorizontalSource);
      return;
    case PadObject::VerticalAxis:
      OnAxis(pad.value, kButtonUp, kButtonDown, kVerticalSource);
      return;
    case PadObject::Button:
      break;
    case PadObject::Other:
      return;
  }
  if (pad.button < 0 || pad.button > kLastEventButton) return;
  ButtonPhase phase = pad.value != 0 ? ButtonPhase::Down : ButtonPhase::Up;
  if (!Accepts(phase)) return;
  ButtonEvent event;
  event.device = 1;
  event.padSource = pad.button;
  if (translation_) {
    event.command = BoundCommand(pad.button);
    // With translation on, an unbound pad button sends nothing.
    if (event.command < 0) return;
  }
  sink_->SendToActive(phase, event);
}

// Only full deflection presses a direction; any other position releases both.
void DirectInput::OnAxis(int value, int negativeButton, int positiveButton, int padSource) {
  ButtonEvent event;
  event.device = 1;
  event.padSource = padSource;
  event.code = value;
  // The flag is set before the sink is asked, so it follows the stick even when the scene refuses
  // the event. For example, kAxisMin on the horizontal axis presses Left (6) and sends command 6.
  if (value == kAxisMin || value == kAxisMax) {
    int button = value == kAxisMin ? negativeButton : positiveButton;
    buttons_[static_cast<size_t>(button)].SetPressed(true);
    if (!Accepts(ButtonPhase::Down)) return;
    if (translation_) event.command = button;  // the direction buttons' numbers are their commands
    sink_->SendToActive(ButtonPhase::Down, event);
    return;
  }
  buttons_[static_cast<size_t>(negativeButton)].SetPressed(false);
  buttons_[static_cast<size_t>(positiveButton)].SetPressed(false);
  // Centring clears both flags, but an Up event is sent only with translation off.
  if (translation_ || !Accepts(ButtonPhase::Up)) return;
  sink_->SendToActive(ButtonPhase::Up, event);
}

}  // namespace platform
