#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <deque>
#include <mutex>
#include <string_view>

#include "engine/platform/key_codes.h"
#include "engine/platform/window_message_box.h"

namespace platform {
namespace {

constexpr size_t kBufferSize = 100;

struct KeyMapping {
  SDL_Scancode scancode;
  int key;
};

// The keys outside the letter, digit and function-key rows.
constexpr KeyMapping kKeyMappings[] = {
    {SDL_SCANCODE_ESCAPE, dik::kEscape},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, dik::kEnter},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_KP_ENTER, dik::kNumpadEnter},
    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, dik::kUp},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, dik::kLeft},
    {SDL_SCANCODE_RIGHT, dik::kRight},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, dik::kDown},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219},
    {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
};

struct KeyTable {
  uint8_t keys[SDL_NUM_SCANCODES] = {};

  KeyTable() {
    RowOf("QWERTYUIOP", 16);
    RowOf("ASDFGHJKL", 30);
    RowOf("ZXCVBNM", 44);
    for (int i = 0; i < 9; ++i) keys[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(2 + i);
    keys[SDL_SCANCODE_0] = 11;
    for (int i = 0; i < 10; ++i) keys[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(59 + i);
    for (const KeyMapping& m : kKeyMappings) keys[m.scancode] = static_cast<uint8_t>(m.key);
  }

  // Letters by their position on the keyboard: scancodes A to Z are in alphabet order.
  void RowOf(std::string_view letters, int first) {
    for (char c : letters) keys[SDL_SCANCODE_A + (c - 'A')] = static_cast<uint8_t>(first++);
  }
};

struct JoystickCloser {
  void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
};
using JoystickPtr = std::unique_ptr<SDL_Joystick, JoystickCloser>;

// The state both devices share with the event watch. The watch can run on
// any thread that pushes an event, so everything here is under the mutex.
class InputHub {
public:
  InputHub() { SDL_AddEventWatch(&InputHub::Watch, this); }
  ~InputHub() {
    SDL_DelEventWatch(&InputHub::Watch, this);
    joystick_.reset();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  InputHub(const InputHub&) = delete;
  InputHub& operator=(const InputHub&) = delete;

  // Opens the first joystick that opens and reports its buttons and axes.
  void OpenFirstJoystick() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      JoystickPtr joystick(SDL_JoystickOpen(i));
      if (!joystick || SDL_JoystickNumButtons(joystick.get()) < 0 || SDL_JoystickNumAxes(joystick.get()) < 0) continue;
      std::lock_guard lock(mutex_);
      padId_ = SDL_JoystickInstanceID(joystick.get());
      int buttons = SDL_JoystickNumButtons(joystick.get());
      for (int b = 0; b < buttons && b < kPadButtonCount; ++b) {
        pad_.buttons[static_cast<size_t>(b)] = SDL_JoystickGetButton(joystick.get(), b) != 0;
      }
      if (SDL_JoystickNumAxes(joystick.get()) > 0) pad_.x = ScaleAxis(SDL_JoystickGetAxis(joystick.get(), 0));
      if (SDL_JoystickNumAxes(joystick.get()) > 1) pad_.y = ScaleAxis(SDL_JoystickGetAxis(joystick.get(), 1));
      joystick_ = std::move(joystick);
      return;
    }
  }

  bool HasJoystick() const { return joystick_ != nullptr; }
  bool PadDetached() {
    std::lock_guard lock(mutex_);
    return padDetached_;
  }

  void ReadKeys(KeyState& keys) {
    std::lock_guard lock(mutex_);
    keys = keys_;
  }
  bool TakeKeyEvent(KeyEvent& event) { return Take(keyEvents_, event); }
  void ReadPad(PadState& state) {
    std::lock_guard lock(mutex_);
    state = pad_;
  }
  bool TakePadEvent(PadEvent& event) { return Take(padEvents_, event); }

private:
  static int SDLCALL Watch(void* hub, SDL_Event* event) {
    static_cast<InputHub*>(hub)->OnEvent(*event);
    return 0;
  }

  template <class T>
  bool Take(std::deque<T>& queue, T& event) {
    std::lock_guard lock(mutex_);
    if (queue.empty()) return false;
    event = queue.front();
    queue.pop_front();
    return true;
  }

  template <class T>
  static void Buffer(std::deque<T>& queue, const T& event) {
    if (queue.size() < kBufferSize) queue.push_back(event);
  }

  void OnEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        OnKey(event.key);
        break;
      case SDL_JOYAXISMOTION:
        OnAxis(event.jaxis);
        break;
      case SDL_JOYBUTTONDOWN:
      case SDL_JOYBUTTONUP:
        OnButton(event.jbutton);
        break;
      case SDL_JOYDEVICEREMOVED: {
        std::lock_guard lock(mutex_);
        if (event.jdevice.which == padId_) padDetached_ = true;
        break;
      }
      default:
        break;
    }
  }

  // Held-key repeats are not changes; neither is a press of a key already down.
  void OnKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    int number = ScancodeToKey(key.keysym.scancode);
    if (number == 0) return;
    bool down = key.state == SDL_PRESSED;
    if (down && MessageBoxHoldsInput()) return;  // the box's; its release then changes nothing
    std::lock_guard lock(mutex_);
    uint8_t& slot = keys_[static_cast<size_t>(number)];
    if (((slot & 0x80) != 0) == down) return;
    slot = down ? 0x80 : 0;
    Buffer(keyEvents_, KeyEvent{number, down});
  }

  void OnAxis(const SDL_JoyAxisEvent& axis) {
    std::lock_guard lock(mutex_);
    if (axis.which != padId_ || axis.axis > 1) return;
    int value = ScaleAxis(axis.value);
    (axis.axis == 0 ? pad_.x : pad_.y) = value;
    Buffer(padEvents_, PadEvent{axis.axis == 0 ? PadObject::HorizontalAxis : PadObject::VerticalAxis, 0, value});
  }

  void OnButton(const SDL_JoyButtonEvent& button) {
    std::lock_guard lock(mutex_);
    if (button.which != padId_ || button.button >= kPadButtonCount) return;
    bool down = button.state == SDL_PRESSED;
    // A press that answers a box is the box's; then its release is no change.
    if ((down && MessageBoxHoldsInput()) || pad_.buttons[button.button] == down) return;
    pad_.buttons[button.button] = down;
    Buffer(padEvents_, PadEvent{PadObject::Button, button.button, down ? 0x80 : 0});
  }

  std::mutex mutex_;
  KeyState keys_{};
  std::deque<KeyEvent> keyEvents_;
  JoystickPtr joystick_;  // touched on the creating thread only
  SDL_JoystickID padId_ = -1;
  bool padDetached_ = false;
  PadState pad_;
  std::deque<PadEvent> padEvents_;
};

class SdlKeyboard final : public KeyboardDevice {
public:
  explicit SdlKeyboard(std::shared_ptr<InputHub> hub) : hub_(std::move(hub)) {}
  bool Acquire() override { return true; }
  DeviceResult GetState(KeyState& keys) override {
    hub_->ReadKeys(keys);
    return DeviceResult::Ok;
  }
  DeviceResult GetEvent(KeyEvent& event) override {
    return hub_->TakeKeyEvent(event) ? DeviceResult::Ok : DeviceResult::NoData;
  }

private:
  std::shared_ptr<InputHub> hub_;
};

// Without a joystick the pad reads as one with nothing pressed and no changes.
class SdlPad final : public PadDevice {
public:
  explicit SdlPad(std::shared_ptr<InputHub> hub) : hub_(std::move(hub)) {}
  bool Poll() override {
    if (!hub_->HasJoystick()) return true;
    if (hub_->PadDetached()) return false;
    SDL_JoystickUpdate();  // feeds the watch; must not run under the hub's lock
    return true;
  }
  bool Acquire() override { return !hub_->PadDetached(); }
  DeviceResult GetState(PadState& state) override {
    if (hub_->PadDetached()) return DeviceResult::InputLost;
    hub_->ReadPad(state);
    return DeviceResult::Ok;
  }
  DeviceResult GetEvent(PadEvent& event) override {
    if (hub_->PadDetached()) return DeviceResult::InputLost;
    return hub_->TakePadEvent(event) ? DeviceResult::Ok : DeviceResult::NoData;
  }

private:
  std::shared_ptr<InputHub> hub_;
};

class SdlInputSystem final : public InputSystem {
public:
  explicit SdlInputSystem(std::shared_ptr<InputHub> hub) : hub_(std::move(hub)) {}
  std::unique_ptr<PadDevice> CreatePad() override {
    if (!hub_->HasJoystick()) hub_->OpenFirstJoystick();
    return std::make_unique<SdlPad>(hub_);
  }
  std::unique_ptr<KeyboardDevice> CreateKeyboard() override { return std::make_unique<SdlKeyboard>(hub_); }

private:
  std::shared_ptr<InputHub> hub_;
};

}  // namespace

int ScancodeToKey(int sdlScancode) {
  static const KeyTable table;
  if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
  return table.keys[sdlScancode];
}

bool PushKeyEvent(int key, bool down) {
  static const KeyTable table;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (table.keys[scancode] != key || key == 0) continue;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    return SDL_PushEvent(&event) == 1;
  }
  return false;
}

int ScaleAxis(int sdlValue) {
  if (sdlValue < -32768) sdlValue = -32768;
  if (sdlValue > 32767) sdlValue = 32767;
  // Rounded, so that both ends are equally wide.
  return ((sdlValue + 32768) * 2000 + 32767) / 65535 - 1000;
}

std::unique_ptr<InputSystem> CreateSdlInputSystem() {
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return nullptr;
  return std::make_unique<SdlInputSystem>(std::make_shared<InputHub>());
}

}  // namespace platform
