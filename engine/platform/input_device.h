#pragma once
// The input devices as the input manager reads them: an immediate state and
// a buffer of changes per device, like DirectInput's keyboard and joystick.
// The SDL backend implements them; tests use fakes.
#include <array>
#include <cstdint>
#include <memory>

namespace platform {

enum class DeviceResult {
  Ok,
  NoData,     // the buffer holds no further change
  InputLost,  // lost or not acquired: Acquire before the next read
  Failed,
};

constexpr int kKeyCount = 256;
constexpr int kPadButtonCount = 128;
constexpr int kAxisMin = -1000;
constexpr int kAxisMax = 1000;

// Key numbers 0 to 255 (the codes of key_codes.h); the high bit (0x80) of a
// state byte is set while the key is down.
using KeyState = std::array<uint8_t, kKeyCount>;

struct KeyEvent {
  int key = 0;
  bool down = false;
};

class KeyboardDevice {
public:
  virtual ~KeyboardDevice() = default;
  virtual bool Acquire() = 0;
  virtual DeviceResult GetState(KeyState& keys) = 0;
  // Takes the oldest buffered change (buffer of 100; later changes are dropped when full).
  virtual DeviceResult GetEvent(KeyEvent& event) = 0;
};

enum class PadObject { HorizontalAxis, VerticalAxis, Button, Other };

struct PadState {
  int x = 0;  // -1000 (left) to 1000 (right)
  int y = 0;  // -1000 (up) to 1000 (down)
  std::array<bool, kPadButtonCount> buttons{};
};

struct PadEvent {
  PadObject object = PadObject::Other;
  int button = 0;  // the button number, for PadObject::Button
  int value = 0;   // axis position, or for a button non-zero while held
};

class PadDevice {
public:
  virtual ~PadDevice() = default;
  // Brings the device's state up to date; false when it cannot be read now.
  virtual bool Poll() = 0;
  virtual bool Acquire() = 0;
  virtual DeviceResult GetState(PadState& state) = 0;
  virtual DeviceResult GetEvent(PadEvent& event) = 0;
};

// Makes the devices. A pad is made even without a game controller attached:
// it then yields no axes and no buttons.
class InputSystem {
public:
  virtual ~InputSystem() = default;
  // Null on failure.
  virtual std::unique_ptr<PadDevice> CreatePad() = 0;
  virtual std::unique_ptr<KeyboardDevice> CreateKeyboard() = 0;
};

}  // namespace platform
