/*
 * Keeps the keyboard and pad state for the game's input devices by listening to SDL's event
 * stream. An InputHub registers an SDL event watch that updates key and pad state and fills two
 * bounded event queues, all under one mutex. CreateSdlInputSystem starts SDL's joystick subsystem
 * and builds one hub, and every keyboard and pad it creates shares that hub through a shared_ptr.
 * The pad's Poll calls SDL_JoystickUpdate to produce joystick events, which reach the hub through
 * the same watch. PushKeyEvent turns a key number back into a scancode so that a pushed press
 * takes the keyboard's own path.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <deque>
#include <mutex>

#include "engine/platform/sdl_key_table.h"
#include "engine/platform/window_message_box.h"

namespace platform {
namespace {

// Each queue holds at most 100 events and drops newer ones when full; the state arrays are updated
// before buffering, so they stay correct when events are lost.
constexpr size_t kBufferSize = 100;

// With this deleter, a joystick that OpenFirstJoystick skips with `continue` is closed at the end
// of that loop pass.
struct JoystickCloser {
  void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
};
using JoystickPtr = std::unique_ptr<SDL_Joystick, JoystickCloser>;

// The state both devices share with the event watch. The watch can run on
// any thread that pushes an event, so everything here is under the mutex.
class InputHub {
public:
  // The watch is live from here on, so events are counted before any device exists.
  InputHub() { SDL_AddEventWatch(&InputHub::Watch, this); }
  // The watch is removed first so no callback touches members during teardown; the joystick is
  // closed before the subsystem that CreateSdlInputSystem started is quit.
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
      // A negative button or axis count is SDL's failure report; such a joystick is closed and the
      // next index is tried.
      if (!joystick || SDL_JoystickNumButtons(joystick.get()) < 0 || SDL_JoystickNumAxes(joystick.get()) < 0) continue;
      // The lock makes the watch, which may run on another thread, see the new padId_ and the
      // seeded state together.
      std::lock_guard lock(mutex_);
      padId_ = SDL_JoystickInstanceID(joystick.get());
      int buttons = SDL_JoystickNumButtons(joystick.get());
      // Buttons past kPadButtonCount are not tracked.
      for (int b = 0; b < buttons && b < kPadButtonCount; ++b) {
        pad_.buttons[static_cast<size_t>(b)] = SDL_JoystickGetButton(joystick.get(), b) != 0;
      }
      // Seeding the axes gives a correct position before the first motion event arrives.
      if (SDL_JoystickNumAxes(joystick.get()) > 0) pad_.x = ScaleAxis(SDL_JoystickGetAxis(joystick.get(), 0));
      if (SDL_JoystickNumAxes(joystick.get()) > 1) pad_.y = ScaleAxis(SDL_JoystickGetAxis(joystick.get(), 1));
      joystick_ = std::move(joystick);
      return;
    }
  }

  bool HasJoystick() const { return joystick_ != nullptr; }
  // padDetached_ is private and only the watch sets it, so once the pad is removed it reads as
  // lost for the rest of the hub's life.
  bool PadDetached() {
    std::lock_guard lock(mutex_);
    return padDetached_;
  }

  void ReadKeys(KeyState& keys) {
    std::lock_guard lock(mutex_);
    // The whole array is copied under the lock, so a reader never sees a half-updated key set.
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
        // Removal of any joystick other than the opened one is ignored.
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
    // Scancodes without a key number, which read 0 from the table, are dropped.
    if (number == 0) return;
    bool down = key.state == SDL_PRESSED;
    if (down && MessageBoxHoldsInput()) return;  // the box's; its release then changes nothing
    std::lock_guard lock(mutex_);
    uint8_t& slot = keys_[static_cast<size_t>(number)];
    // Bit 0x80 marks a key as down. A press of a key already at 0x80, or a release of one at 0, is
    // dropped, so the release of a press the box took finds 0 and yields no event.
    if (((slot & 0x80) != 0) == down) return;
    slot = down ? 0x80 : 0;
    Buffer(keyEvents_, KeyEvent{number, down});
  }

  void OnAxis(const SDL_JoyAxisEvent& axis) {
    std::lock_guard lock(mutex_);
    // Only axes 0 and 1 of the opened pad count. Every motion is buffered, even when the scaled
    // value is unchanged.
    if (axis.which != padId_ || axis.axis > 1) return;
    int value = ScaleAxis(axis.value);
    (axis.axis == 0 ? pad_.x : pad_.y) = value;
    Buffer(padEvents_, PadEvent{axis.axis == 0 ? PadObject::HorizontalAxis : PadObject::VerticalAxis, 0, value});
  }

  void OnButton(const SDL_JoyButtonEvent& button) {
    std::lock_guard lock(mutex_);
    // Events from other joysticks and buttons past the tracked count are ignored.
    if (button.which != padId_ || button.button >= kPadButtonCount) return;
    bool down = button.state == SDL_PRESSED;
    // A press that answers a box is the box's; then its release is no change.
    if ((down && MessageBoxHoldsInput()) || pad_.buttons[button.button] == down) return;
    pad_.buttons[button.button] = down;
    // A pad button event's value is 0x80 for down and 0 for up.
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
  // The keyboard always reports Ok, because its state lives in the hub rather than in a device
  // that can be lost.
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
    // With no joystick, Poll always succeeds and nothing is updated.
    if (!hub_->HasJoystick()) return true;
    // A detached pad fails Poll before SDL_JoystickUpdate is called.
    if (hub_->PadDetached()) return false;
    SDL_JoystickUpdate();  // feeds the watch; must not run under the hub's lock
    return true;
  }
  bool Acquire() override { return !hub_->PadDetached(); }
  DeviceResult GetState(PadState& state) override {
    // After removal, both state and events report InputLost.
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
    // A joystick is looked for only while none is open, so later pads share the first one; if none
    // opens, the pad reads empty.
    if (!hub_->HasJoystick()) hub_->OpenFirstJoystick();
    return std::make_unique<SdlPad>(hub_);
  }
  std::unique_ptr<KeyboardDevice> CreateKeyboard() override { return std::make_unique<SdlKeyboard>(hub_); }

private:
  std::shared_ptr<InputHub> hub_;
};

}  // namespace

// Only the type, state and scancode are set; `repeat` stays 0, so OnKey counts the event.
// SDL_PushEvent returns 1 only when the event was queued.
bool PushKeyEvent(int key, bool down) {
  const int scancode = KeyToScancode(key);
  if (scancode == 0) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  return SDL_PushEvent(&event) == 1;
}

// Traced: -32768 gives (0 + 32767) / 65535 - 1000 = -1000; 0 gives 65568767 / 65535 = 1000, so 0;
// 32767 gives 131102767 / 65535 = 2000, so 1000. The largest product still fits in an int.
int ScaleAxis(int sdlValue) {
  if (sdlValue < -32768) sdlValue = -32768;
  if (sdlValue > 32767) sdlValue = 32767;
  // Rounded, so that both ends are equally wide.
  return ((sdlValue + 32768) * 2000 + 32767) / 65535 - 1000;
}

std::unique_ptr<InputSystem> CreateSdlInputSystem() {
  // The hub is made only after the init succeeds, so its destructor's SDL_QuitSubSystem balances
  // that init.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return nullptr;
  return std::make_unique<SdlInputSystem>(std::make_shared<InputHub>());
}

}  // namespace platform
