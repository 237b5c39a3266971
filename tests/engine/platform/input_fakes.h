/*
 * Scriptable fakes for the input interfaces and a sink that records what is delivered. A test owns
 * a KeyboardScript and a PadScript and passes pointers to them to FakeSystem. Each fake device
 * made from that system holds a reference to its script, so the test can queue events, change
 * state or make reads fail between calls while the device is in use, and the scripts must outlive
 * the devices. RecordingSink turns each delivery into a short string, and the test can set which
 * phases the active scene accepts and what exit-dialog state it reports.
 */
#pragma once
// Scripted input devices and a sink that records what the input manager delivers.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/button_sink.h"
#include "engine/platform/input_device.h"

namespace inputtest {

struct KeyboardScript {
  platform::KeyState keys{};
  std::deque<platform::KeyEvent> events;
  int lostStateReads = 0;  // the next reads of the state report lost input
  int lostEventReads = 0;  // the next reads of an event report lost input
  bool acquireWorks = true;
  // Counts every Acquire call, whether or not it succeeds.
  int acquires = 0;

  // A change as the device would buffer it, with the state following it.
  void Key(int key, bool down) {
    // 0x80 in the key's state byte marks the key as held down, and 0 marks it as released.
    keys[static_cast<size_t>(key)] = down ? 0x80 : 0;
    events.push_back({key, down});
  }
};

struct PadScript {
  platform::PadState state;
  std::deque<platform::PadEvent> events;
  bool pollWorks = true;
  int acquires = 0;

  void Button(int b, bool down) {
    state.buttons[static_cast<size_t>(b)] = down;
    // Button events carry 0x80 for down and 0 for up, the same mark the keyboard's state bytes
    // use.
    events.push_back({platform::PadObject::Button, b, down ? 0x80 : 0});
  }
  // Axis events use object index 0 and carry the raw value.
  void AxisX(int value) { events.push_back({platform::PadObject::HorizontalAxis, 0, value}); }
  void AxisY(int value) { events.push_back({platform::PadObject::VerticalAxis, 0, value}); }
};

class FakeKeyboard final : public platform::KeyboardDevice {
public:
  explicit FakeKeyboard(KeyboardScript& s) : s_(s) {}
  bool Acquire() override {
    ++s_.acquires;
    return s_.acquireWorks;
  }
  platform::DeviceResult GetState(platform::KeyState& keys) override {
    // Each scripted loss is used up by one read, and the state is only given once none remain.
    if (s_.lostStateReads > 0) {
      --s_.lostStateReads;
      return platform::DeviceResult::InputLost;
    }
    keys = s_.keys;
    return platform::DeviceResult::Ok;
  }
  platform::DeviceResult GetEvent(platform::KeyEvent& event) override {
    if (s_.lostEventReads > 0) {
      --s_.lostEventReads;
      return platform::DeviceResult::InputLost;
    }
    // An empty queue gives NoData, not an error.
    if (s_.events.empty()) return platform::DeviceResult::NoData;
    event = s_.events.front();
    s_.events.pop_front();
    return platform::DeviceResult::Ok;
  }

private:
  KeyboardScript& s_;
};

class FakePad final : public platform::PadDevice {
public:
  explicit FakePad(PadScript& s) : s_(s) {}
  bool Poll() override { return s_.pollWorks; }
  bool Acquire() override {
    ++s_.acquires;
    // Pad acquisition always succeeds but is still counted.
    return true;
  }
  platform::DeviceResult GetState(platform::PadState& state) override {
    state = s_.state;
    return platform::DeviceResult::Ok;
  }
  platform::DeviceResult GetEvent(platform::PadEvent& event) override {
    if (s_.events.empty()) return platform::DeviceResult::NoData;
    event = s_.events.front();
    s_.events.pop_front();
    return platform::DeviceResult::Ok;
  }

private:
  PadScript& s_;
};

class FakeSystem final : public platform::InputSystem {
public:
  FakeSystem(KeyboardScript* keyboard, PadScript* pad) : keyboard_(keyboard), pad_(pad) {}
  std::unique_ptr<platform::PadDevice> CreatePad() override {
    // A null script means the system has no such device, and the create call returns null.
    return pad_ ? std::make_unique<FakePad>(*pad_) : nullptr;
  }
  std::unique_ptr<platform::KeyboardDevice> CreateKeyboard() override {
    return keyboard_ ? std::make_unique<FakeKeyboard>(*keyboard_) : nullptr;
  }

private:
  KeyboardScript* keyboard_;
  PadScript* pad_;
};

// Records deliveries as "A+ 0/-/4/200": target (A active, O overlay), + down
// or - up, then device/pad source/command/code with '-' for an unset field;
// an exit request is "EXIT".
class RecordingSink final : public platform::ButtonSink {
public:
  bool activeScene = true;
  bool downHandler = true;
  bool upHandler = true;
  int dialogState = 0;
  std::vector<std::string> record;

  bool ActiveAccepts(platform::ButtonPhase phase) const override {
    // The active scene takes a phase only when it is present and has a handler for that phase.
    return activeScene && (phase == platform::ButtonPhase::Down ? downHandler : upHandler);
  }
  void SendToActive(platform::ButtonPhase phase, platform::ButtonEvent& event) override {
    record.push_back(Describe(phase == platform::ButtonPhase::Down ? "A+" : "A-", event));
  }
  // Overlay deliveries are always recorded as down.
  void SendToOverlay(platform::ButtonEvent& event) override { record.push_back(Describe("O+", event)); }
  int GetExitDialogState() const override { return dialogState; }
  // Only a request is recorded; a false request adds nothing.
  void RequestExitDialog(bool request) override {
    if (request) record.push_back("EXIT");
  }
  // Returns what has been recorded since the last Take and leaves the record empty.
  std::vector<std::string> Take() { return std::exchange(record, {}); }

private:
  static std::string Field(int v) { return v == platform::kNotSet ? "-" : std::to_string(v); }
  static std::string Describe(const char* where, const platform::ButtonEvent& e) {
    return std::string(where) + " " + Field(e.device) + "/" + Field(e.padSource) + "/" + Field(e.command) + "/" +
           Field(e.code);
  }
};

}  // namespace inputtest
