/*
 * Drives DirectInput against scripted keyboard and pad devices through FakeSystem. A recording
 * sink turns each delivered button event and exit-dialog request into a string. Update reads the
 * devices in the order the polling mode sets, and with translation on it maps keys or pad objects
 * to the nine game buttons. It sends presses to the active scene or to an open exit dialog, and
 * keeps per-button pressed flags from device state. The flag, binding and repeat tests read those
 * flags and the shared KeyRepeatDelay countdown after each Update.
 */
#include "engine/platform/direct_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/platform/clock.h"
#include "engine/platform/key_codes.h"
#include "tests/engine/platform/input_fakes.h"

namespace {

using inputtest::FakeSystem;
using inputtest::KeyboardScript;
using inputtest::PadScript;
using inputtest::RecordingSink;
using platform::DirectInput;
namespace dik = platform::dik;

// A key code outside the eight translated game keys, so with translation on it gives command 8.
constexpr int kQ = 16;

struct Rig {
  KeyboardScript keyboard;
  PadScript pad;
  RecordingSink sink;
  DirectInput input;

  Rig() {
    // Every test starts from working devices wired to the recording sink.
    EXPECT_TRUE(input.InitDInput(std::make_unique<FakeSystem>(&keyboard, &pad)));
    input.SetButtonSink(&sink);
  }
};

struct Press {
  int key;
  bool down;
};

struct KeyCase {
  const char* name;
  int mode;
  bool translation;
  int dialogState;
  std::vector<Press> presses;
  std::vector<std::string> expected;
};

// In the expected strings EXIT is an exit-dialog request, and A or O marks an event sent to the
// active scene or to the dialog. + and - are press and release. The fields are device (0 keyboard,
// 1 pad), pad object, game command, and key code or axis value, with - where there is none.
const KeyCase kKeyCases[] = {
    {"raw codes", 0, false, 0,
     {{dik::kA, true}, {dik::kA, false}, {kQ, true}, {kQ, false}, {dik::kEscape, true}},
     {"A+ 0/-/-/30", "A- 0/-/-/30", "A+ 0/-/-/16", "A- 0/-/-/16", "EXIT", "A+ 0/-/-/1"}},
    {"translated", 0, true, 0,
     {{dik::kA, true}, {dik::kS, true}, {dik::kZ, true}, {dik::kX, true}, {dik::kUp, true}, {dik::kDown, true},
      {dik::kLeft, true}, {dik::kRight, true}, {kQ, true}},
     {"A+ 0/-/0/30", "A+ 0/-/1/31", "A+ 0/-/2/44", "A+ 0/-/3/45", "A+ 0/-/4/200", "A+ 0/-/5/208", "A+ 0/-/6/203",
      "A+ 0/-/7/205", "A+ 0/-/8/16"}},
    {"translated releases: only the eight game keys", 0, true, 0,
     {{dik::kX, false}, {dik::kRight, false}, {kQ, false}, {dik::kEscape, false}},
     {"A- 0/-/3/45", "A- 0/-/7/205"}},
    {"pad then keyboard reads the keyboard alike", 2, true, 0,
     {{dik::kZ, true}, {dik::kZ, false}},
     {"A+ 0/-/2/44", "A- 0/-/2/44"}},
    {"pad only: the keyboard raises the exit request and nothing else", 1, true, 0,
     {{dik::kA, true}, {dik::kUp, true}, {dik::kUp, false}, {dik::kEscape, true}},
     {"EXIT"}},
    {"unknown mode reads nothing", 3, true, 0, {{dik::kEscape, true}, {dik::kA, true}}, {}},
    {"dialog open, translated: action keys dropped, the rest to the dialog, releases below", 0, true, 1,
     {{dik::kA, true}, {dik::kX, true}, {dik::kLeft, true}, {dik::kY, true}, {dik::kEnter, true}, {dik::kA, false},
      {dik::kLeft, false}, {dik::kEscape, true}},
     {"O+ 0/-/6/203", "O+ 0/-/8/21", "O+ 0/-/8/28", "A- 0/-/0/30", "A- 0/-/6/203", "EXIT", "O+ 0/-/8/1"}},
    {"dialog open, raw: every key to the dialog", 0, false, 1,
     {{dik::kA, true}, {dik::kA, false}, {dik::kN, true}},
     {"O+ 0/-/-/30", "A- 0/-/-/30", "O+ 0/-/-/49"}},
    {"exit confirmed still routes to the dialog", 0, true, 2, {{dik::kDown, true}}, {"O+ 0/-/5/208"}},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyboardEvents : public ::testing::TestWithParam<KeyCase> {};

// Escape gives EXIT before its own press event. With translation, A S Z X Up Down Left Right
// become commands 0 to 7 and any other key becomes 8, and only those eight send releases. Mode 1
// keeps only EXIT from the keyboard, and mode 3 reads nothing. With the dialog open and
// translation on, A and X presses are dropped, other presses go to the dialog, and releases still
// go to the scene.
TEST_P(KeyboardEvents, GivesTheEventSequence) {
  const KeyCase& c = GetParam();
  Rig rig;
  rig.input.SetPollingMode(c.mode);
  rig.input.SetKeyTranslation(c.translation);
  rig.sink.dialogState = c.dialogState;
  // Every press is queued before the single Update, so each case checks one frame's ordering.
  for (const Press& p : c.presses) rig.keyboard.Key(p.key, p.down);
  rig.input.Update();
  EXPECT_EQ(rig.sink.Take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyboardEvents, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(KeyboardEventsWithoutHandlers, EscapeStillRequestsTheDialog) {
  // The variants drop the active scene, the down handler and the up handler in turn. EXIT is
  // raised in all three, while the Escape press needs a down handler and the A release an up
  // handler, both with a scene.
  for (int variant = 0; variant < 3; ++variant) {
    Rig rig;
    rig.sink.activeScene = variant != 0;
    rig.sink.downHandler = variant != 1;
    rig.sink.upHandler = variant != 2;
    rig.keyboard.Key(dik::kEscape, true);
    rig.keyboard.Key(dik::kA, false);
    rig.input.Update();
    std::vector<std::string> expected = {"EXIT"};
    if (variant == 1) expected.push_back("A- 0/-/-/30");
    if (variant == 2) expected.insert(expected.end(), "A+ 0/-/-/1");
    EXPECT_EQ(rig.sink.Take(), expected) << "variant " << variant;
  }
}

// Flags come in game-button order: A, S, Z, X, Up, Down, Left, Right, other.
std::vector<bool> PressedFlags(const DirectInput& input) {
  std::vector<bool> flags;
  for (int i = 0; i < platform::kGameButtonCount; ++i) flags.push_back(input.GetButton(i).IsPressed());
  return flags;
}

TEST(KeyboardFlags, FollowTheHeldKeysExceptInPadMode) {
  Rig rig;
  rig.input.GetButton(platform::kButtonOther).SetPressed(true);  // no key sets or clears "other"
  rig.keyboard.keys[dik::kS] = 0x80;
  rig.keyboard.keys[dik::kLeft] = 0x80;
  rig.keyboard.keys[kQ] = 0x80;
  rig.input.SetPollingMode(platform::kPollKeyboard);
  rig.input.Update();
  // S and Left follow their held keys; the other flag stays as it was set by hand.
  EXPECT_EQ(PressedFlags(rig.input), (std::vector<bool>{0, 1, 0, 0, 0, 0, 1, 0, 1}));

  // Pad only: the keyboard leaves the flags alone; A, S, Z and X follow the pad.
  rig.keyboard.keys = {};
  rig.keyboard.keys[dik::kUp] = 0x80;
  rig.input.SetPollingMode(platform::kPollPad);
  rig.input.Update();
  // Left keeps its value from the earlier keyboard read, and the held Up is ignored.
  EXPECT_EQ(PressedFlags(rig.input), (std::vector<bool>{0, 0, 0, 0, 0, 0, 1, 0, 1}));

  rig.input.SetPollingMode(platform::kPollKeyboard);
  rig.input.Update();
  // Back in keyboard mode the keyboard flags follow the keys again: Up on, Left off.
  EXPECT_EQ(PressedFlags(rig.input), (std::vector<bool>{0, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(KeyboardFlags, LostInputKeepsTheFlagsAndReacquires) {
  Rig rig;
  rig.input.SetPollingMode(platform::kPollKeyboard);
  rig.keyboard.keys[dik::kX] = 0x80;
  rig.input.Update();
  ASSERT_TRUE(rig.input.GetButton(platform::kButtonX).IsPressed());

  rig.keyboard.keys = {};
  // One failed state read and one failed event read: the flags keep X, the device is acquired
  // again, and the queued Z press still arrives.
  rig.keyboard.lostStateReads = 1;
  rig.keyboard.lostEventReads = 1;
  rig.keyboard.events.push_back({dik::kZ, true});
  rig.input.Update();
  EXPECT_TRUE(rig.input.GetButton(platform::kButtonX).IsPressed());
  EXPECT_EQ(rig.keyboard.acquires, 2);
  EXPECT_EQ(rig.sink.Take(), (std::vector<std::string>{"A+ 0/-/-/44"}));

  // A device that cannot be acquired ends the frame's reading instead of spinning.
  rig.keyboard.acquireWorks = false;
  rig.keyboard.lostEventReads = 1;
  rig.keyboard.events.push_back({dik::kZ, false});
  rig.input.Update();
  EXPECT_TRUE(rig.sink.Take().empty());
  // The queued release arrives on the next Update, once the event read works again.
  rig.input.Update();
  EXPECT_EQ(rig.sink.Take(), (std::vector<std::string>{"A- 0/-/-/44"}));
}

struct Rebind {
  int button;
  int padButton;
};

struct PadCase {
  const char* name;
  bool translation;
  std::vector<Rebind> rebinds;
  std::function<void(PadScript&)> script;
  std::vector<std::string> expected;
};

const PadCase kPadCases[] = {
    {"raw buttons 0 to 8 whether bound or not", false, {},
     [](PadScript& p) {
       p.Button(3, true);
       p.Button(3, false);
       p.Button(8, true);
       p.Button(9, true);  // beyond the nine that give events
     },
     {"A+ 1/3/-/-", "A- 1/3/-/-", "A+ 1/8/-/-"}},
    {"raw axes: full deflection down, anything else up", false, {},
     [](PadScript& p) {
       // Without translation, -1000 or 1000 presses and any other value on the same axis releases;
       // objects other than the two axes are ignored.
       p.AxisX(-1000);
       p.AxisX(-999);
       p.AxisY(1000);
       p.AxisY(0);
       p.events.push_back({platform::PadObject::Other, 0, 1000});
     },
     {"A+ 1/9/-/-1000", "A- 1/9/-/-999", "A+ 1/10/-/1000", "A- 1/10/-/0"}},
    {"translated default bindings", true, {},
     [](PadScript& p) {
       // These are the default bindings from the constructor: pad 3 is A, 0 is S, 2 is Z and 1 is
       // X.
       for (int b : {3, 0, 2, 1}) p.Button(b, true);
       p.Button(3, false);
       p.Button(5, true);  // bound to nothing
     },
     {"A+ 1/3/0/-", "A+ 1/0/1/-", "A+ 1/2/2/-", "A+ 1/1/3/-", "A- 1/3/0/-"}},
    {"translated axes give directions and no releases", true, {},
     [](PadScript& p) {
       // With translation, only full deflection gives a press: X to Left (6) and Right (7), Y to
       // Up (4) and Down (5). Smaller values send nothing.
       p.AxisX(-1000);
       p.AxisX(1000);
       p.AxisX(12);
       p.AxisY(-1000);
       p.AxisY(1000);
       p.AxisY(0);
     },
     {"A+ 1/9/6/-1000", "A+ 1/9/7/1000", "A+ 1/10/4/-1000", "A+ 1/10/5/1000"}},
    {"rebound: the first of two entries on one button wins", true,
     {{platform::kButtonA, 6}, {platform::kButtonX, 6}, {platform::kButtonZ, 3}},
     [](PadScript& p) {
       // Button 6, shared by A and X, goes to A, the earlier entry. Z now takes 3, and X's old 1
       // is bound to nothing.
       p.Button(6, true);
       p.Button(3, true);
       p.Button(1, true);  // X's old button
     },
     {"A+ 1/6/0/-", "A+ 1/3/2/-"}},
};

void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

class PadEvents : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadEvents, GivesTheEventSequence) {
  const PadCase& c = GetParam();
  // Both pad modes must give the same sequence, and dialog state 1 shows that pad events still go
  // to the active scene.
  for (int mode : {platform::kPollPad, platform::kPollPadThenKeyboard}) {
    Rig rig;
    rig.input.SetPollingMode(mode);
    rig.input.SetKeyTranslation(c.translation);
    for (const Rebind& r : c.rebinds) rig.input.GetButton(r.button).SetPadButton(r.padButton);
    rig.sink.dialogState = 1;  // the pad never talks to the dialog
    c.script(rig.pad);
    rig.input.Update();
    EXPECT_EQ(rig.sink.Take(), c.expected) << "mode " << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PadEvents, ::testing::ValuesIn(kPadCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(PadEventsByMode, KeyboardModeLeavesThePadBuffered) {
  Rig rig;
  rig.input.SetPollingMode(platform::kPollKeyboard);
  rig.pad.Button(0, true);
  rig.input.Update();
  // Pad events not read in keyboard mode stay queued until a pad mode reads them.
  EXPECT_TRUE(rig.sink.Take().empty());
  rig.input.SetPollingMode(platform::kPollPad);
  rig.input.Update();
  EXPECT_EQ(rig.sink.Take(), (std::vector<std::string>{"A+ 1/0/-/-"}));
}

TEST(PadEventsByMode, PadComesBeforeTheKeyboardInMode2AndAfterItInMode1) {
  for (int mode : {platform::kPollPad, platform::kPollPadThenKeyboard}) {
    Rig rig;
    rig.input.SetPollingMode(mode);
    rig.pad.Button(4, true);
    rig.keyboard.Key(dik::kEscape, true);
    rig.input.Update();
    // Pad mode takes only the exit request from the keyboard, and before the pad.
    // Pad-then-keyboard reads the pad first and passes the Escape press on as well.
    std::vector<std::string> expected = mode == platform::kPollPad
                                            ? std::vector<std::string>{"EXIT", "A+ 1/4/-/-"}
                                            : std::vector<std::string>{"A+ 1/4/-/-", "EXIT", "A+ 0/-/-/1"};
    EXPECT_EQ(rig.sink.Take(), expected);
  }
}

TEST(PadFlags, ButtonsFollowTheStateAndTheStickHoldsUntilItLeavesFullDeflection) {
  Rig rig;
  rig.input.SetPollingMode(platform::kPollPad);
  rig.input.GetButton(platform::kButtonS).SetPadButton(3);  // A and S both on 3: only A follows it
  rig.pad.state.buttons[3] = true;
  rig.pad.state.buttons[1] = true;  // X
  rig.pad.AxisX(-1000);
  rig.input.Update();
  // A on 3 and button 1 (X) are held, and full left deflection holds Left.
  EXPECT_EQ(PressedFlags(rig.input), (std::vector<bool>{1, 0, 0, 1, 0, 0, 1, 0, 0}));

  rig.pad.state.buttons = {};
  rig.input.Update();  // no axis change: left stays held
  EXPECT_EQ(PressedFlags(rig.input), (std::vector<bool>{0, 0, 0, 0, 0, 0, 1, 0, 0}));

  rig.pad.AxisX(-999);
  rig.pad.AxisY(1000);
  rig.input.Update();
  // Leaving full deflection releases Left, and full downward Y presses Down.
  EXPECT_EQ(PressedFlags(rig.input), (std::vector<bool>{0, 0, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(PadFlags, FailedPollReacquires) {
  Rig rig;
  rig.pad.pollWorks = false;
  rig.input.SetPollingMode(platform::kPollPad);
  rig.input.Update();
  // A failed poll leads to one acquire in the same Update.
  EXPECT_EQ(rig.pad.acquires, 1);
}

TEST(InitDInput, StopsAtTheFirstMissingDevice) {
  KeyboardScript keyboard;
  PadScript pad;
  DirectInput noSystem;
  EXPECT_FALSE(noSystem.InitDInput(nullptr));
  noSystem.Update();  // no devices: nothing to read

  RecordingSink sink;
  DirectInput noPad;
  noPad.SetButtonSink(&sink);
  keyboard.Key(dik::kEscape, true);
  // With the pad missing, InitDInput fails before it makes the keyboard, so the scripted Escape is
  // never read.
  EXPECT_FALSE(noPad.InitDInput(std::make_unique<FakeSystem>(&keyboard, nullptr)));
  noPad.Update();  // the keyboard was never made
  EXPECT_TRUE(sink.Take().empty());

  DirectInput noKeyboard;
  noKeyboard.SetButtonSink(&sink);
  pad.Button(0, true);
  // With the keyboard missing it also fails, but it keeps the pad it already made.
  EXPECT_FALSE(noKeyboard.InitDInput(std::make_unique<FakeSystem>(nullptr, &pad)));
  noKeyboard.Update();  // the pad that was made stays in use
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"A+ 1/0/-/-"}));
}

TEST(DirectInputDefaults, AsConstructed) {
  DirectInput input;
  EXPECT_EQ(input.GetPollingMode(), platform::kPollPadThenKeyboard);
  EXPECT_FALSE(input.GetKeyTranslation());
  EXPECT_EQ(input.GetHandlingType(), platform::kHandlingKeyboard);
  std::vector<int> bindings;
  for (int i = 0; i < platform::kGameButtonCount; ++i) bindings.push_back(input.GetButton(i).GetPadButton());
  // Bindings per game button: A on 3, S on 0, Z on 2, X on 1, and the other five unbound as -1.
  EXPECT_EQ(bindings, (std::vector<int>{3, 0, 2, 1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(PressedFlags(input), std::vector<bool>(9, false));
  // Indices past the nine game buttons throw.
  EXPECT_THROW(input.GetButton(9), std::out_of_range);
}

// A menu as scenes build it: a press moves the cursor at once and starts the
// shared countdown; the run repeats a held direction each time it runs out.
struct RepeatMenu {
  DirectInput& input;
  int moves = 0;

  // A Down press moves once at once and restarts the shared countdown at 150 ms.
  void OnButton(const platform::ButtonEvent& e) {
    if (e.command == platform::kCommandDown) {
      ++moves;
      platform::KeyRepeatDelay = 150;
    }
  }
  void Run(int frameMs) {
    // When KeyRepeatDue reports that the countdown has run out, the countdown restarts and a held
    // Down moves again.
    if (!platform::KeyRepeatDue(frameMs)) return;
    platform::KeyRepeatDelay = 150;
    if (input.GetButton(platform::kButtonDown).IsPressed()) ++moves;
  }
};

class MenuSink final : public platform::ButtonSink {
public:
  RepeatMenu* menu = nullptr;
  bool ActiveAccepts(platform::ButtonPhase) const override { return true; }
  // Only presses reach the current menu; changing `menu` models a scene change.
  void SendToActive(platform::ButtonPhase phase, platform::ButtonEvent& e) override {
    if (phase == platform::ButtonPhase::Down) menu->OnButton(e);
  }
  void SendToOverlay(platform::ButtonEvent&) override {}
  int GetExitDialogState() const override { return 0; }
  void RequestExitDialog(bool) override {}
};

TEST(KeyRepeat, HeldKeyRepeatsWhenTheSharedCountdownRunsOut) {
  platform::ManualClock clock;
  platform::SetClock(&clock);
  KeyboardScript keyboard;
  PadScript pad;
  DirectInput input;
  ASSERT_TRUE(input.InitDInput(std::make_unique<FakeSystem>(&keyboard, &pad)));
  input.SetKeyTranslation(true);
  input.SetPollingMode(platform::kPollKeyboard);
  RepeatMenu first{input};
  RepeatMenu second{input};
  MenuSink sink;
  sink.menu = &first;
  input.SetButtonSink(&sink);
  // The countdown is global, so it starts and ends at 0 and no other test inherits it.
  platform::KeyRepeatDelay = 0;

  struct Step {
    int frameMs;
    int press;  // 1 press, -1 release, 0 nothing
    bool switchScene;
    int firstMoves;
    int secondMoves;
  };
  // Frames of 16 ms, one of 100 ms; the countdown started in the first
  // scene carries over when the second takes over.
  const Step steps[] = {
      {16, 1, false, 1, 0},   // press: moved at once, countdown 150 -> 134
      {16, 0, false, 1, 0},   // 118
      {100, 0, false, 1, 0},  // 18
      {16, 0, false, 1, 0},   // 2
      {16, 0, false, 1, 0},   // -14
      {16, 0, false, 2, 0},   // ran out: repeat, 150
      {16, 0, true, 2, 0},    // 134 in the second scene
      {16, -1, false, 2, 0},  // released: 118
      {16, 1, false, 2, 1},   // pressed again: moves at once, 150 -> 134
  };
  // Each frame's length comes from the clock difference. The countdown fires on the call after it
  // reaches -14, not on the one that takes it below zero. A release does not stop it, and a new
  // press restarts it in whichever scene is current.
  uint32_t last = clock.TimeMs();
  for (const Step& s : steps) {
    clock.AdvanceMs(static_cast<uint32_t>(s.frameMs));
    uint32_t now = clock.TimeMs();
    int frame = static_cast<int>(now - last);
    last = now;
    // The switch happens before Update, so the new scene gets this frame's events and runs the
    // countdown it inherits.
    if (s.switchScene) sink.menu = &second;
    if (s.press != 0) keyboard.Key(dik::kDown, s.press > 0);
    input.Update();
    sink.menu->Run(frame);
    EXPECT_EQ(first.moves, s.firstMoves);
    EXPECT_EQ(second.moves, s.secondMoves);
  }
  platform::KeyRepeatDelay = 0;
}

}  // namespace
