#pragma once
// The records of the nine game buttons and the button events that the input
// manager hands to a scene's button handlers.

namespace platform {

// A field of a ButtonEvent that carries nothing for its kind of event.
constexpr int kNotSet = -1;

// The game-button commands of a translated event. They are plain numbers,
// not an enum: a command is also the index of its game button (kButtonA ..
// kButtonOther in direct_input.h), scenes compare them by range (the four
// directions are 4 to 7) and ButtonEvent::command holds kNotSet beside them.
inline constexpr int kCommandA = 0;
inline constexpr int kCommandS = 1;
inline constexpr int kCommandZ = 2;  // cancel, as a rule
inline constexpr int kCommandX = 3;  // decide, as a rule
inline constexpr int kCommandUp = 4;
inline constexpr int kCommandDown = 5;
inline constexpr int kCommandLeft = 6;
inline constexpr int kCommandRight = 7;
inline constexpr int kCommandOther = 8;

// One press or release. Fields the event's kind leaves unset are kNotSet.
struct ButtonEvent {
  int device = 0;            // 0 keyboard, 1 game pad
  int padSource = kNotSet;   // pad button 0 to 8, 9 horizontal axis, 10 vertical axis
  int command = kNotSet;     // a command (kCommandA ..), when translation is on
  int code = kNotSet;        // keyboard: the key number; pad axis: the axis value (-1000 to 1000)
  bool operator==(const ButtonEvent&) const = default;
};

constexpr int kNoPadButton = -1;

// A game button: whether it is held, and the pad button bound to it.
class ButtonEntry {
public:
  ButtonEntry() = default;
  explicit ButtonEntry(int padButton) : padButton_(padButton) {}
  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  // kNoPadButton when none is bound.
  int GetPadButton() const { return padButton_; }
  void SetPadButton(int padButton) { padButton_ = padButton; }

private:
  bool pressed_ = false;
  int padButton_ = kNoPadButton;
};

// The key-repeat countdown in milliseconds that every scene shares: a scene
// repeats a held direction only while it is at or below 0 and then sets it
// again; while it is above 0 the scene's run decreases it by the frame time.
// Main thread only. The input manager neither reads nor writes it.
inline int KeyRepeatDelay = 0;

// The usual countdown step of a scene's run: above 0 it takes `frameMs` off
// and answers false; at or below 0 it answers true (the caller then sets a new delay).
inline bool KeyRepeatDue(int frameMs) {
  if (KeyRepeatDelay > 0) {
    KeyRepeatDelay -= frameMs;
    return false;
  }
  return true;
}

}  // namespace platform
