/*
 * Tests the SDL input layer, first ScancodeToKey and ScaleAxis as pure functions, then DirectInput
 * on a live SDL with pushed keyboard events and a virtual joystick. Each fixture test connects a
 * RecordingSink and calls InitDInput. It then alternates pushing events with Update and compares
 * the sink's recorded lines and the button states. Events reach Update whether or not the window's
 * pump has drained the queue first.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/direct_input.h"
#include "engine/platform/key_codes.h"
#include "engine/platform/sdl_key_table.h"
#include "tests/engine/platform/input_fakes.h"

namespace {

using inputtest::RecordingSink;
namespace dik = platform::dik;

// Scancodes with no game key, including the out-of-range values -1 and SDL_NUM_SCANCODES, give 0.
TEST(ScancodeToKey, GivesTheGameKeyNumbers) {
  struct Case {
    SDL_Scancode scancode;
    int key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, dik::kEscape}, {SDL_SCANCODE_A, dik::kA},      {SDL_SCANCODE_S, dik::kS},
      {SDL_SCANCODE_Z, dik::kZ},           {SDL_SCANCODE_X, dik::kX},      {SDL_SCANCODE_Y, dik::kY},
      {SDL_SCANCODE_N, dik::kN},           {SDL_SCANCODE_Q, 16},           {SDL_SCANCODE_P, 25},
      {SDL_SCANCODE_L, 38},                {SDL_SCANCODE_M, 50},           {SDL_SCANCODE_1, 2},
      {SDL_SCANCODE_0, 11},                {SDL_SCANCODE_F1, 59},          {SDL_SCANCODE_F10, 68},
      {SDL_SCANCODE_F12, 88},              {SDL_SCANCODE_RETURN, dik::kEnter},
      {SDL_SCANCODE_KP_ENTER, dik::kNumpadEnter},
      {SDL_SCANCODE_UP, dik::kUp},         {SDL_SCANCODE_DOWN, dik::kDown},
      {SDL_SCANCODE_LEFT, dik::kLeft},     {SDL_SCANCODE_RIGHT, dik::kRight},
      {SDL_SCANCODE_F13, 0},               {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ScancodeToKey(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
  EXPECT_EQ(platform::ScancodeToKey(-1), 0);
  EXPECT_EQ(platform::ScancodeToKey(SDL_NUM_SCANCODES), 0);
}

// Both ends reach ±1000 even though the negative side is one step longer: −32767 already gives
// −1000 and 32766 gives 1000, while ±32750 stops at ±999.
TEST(ScaleAxis, MapsTheFullRangeOntoPlusMinus1000) {
  EXPECT_EQ(platform::ScaleAxis(-32768), -1000);
  EXPECT_EQ(platform::ScaleAxis(32767), 1000);
  EXPECT_EQ(platform::ScaleAxis(0), 0);
  EXPECT_EQ(platform::ScaleAxis(16384), 500);
  EXPECT_EQ(platform::ScaleAxis(-16384), -500);
  EXPECT_EQ(platform::ScaleAxis(-32767), -1000);
  EXPECT_EQ(platform::ScaleAxis(32766), 1000);
  EXPECT_EQ(platform::ScaleAxis(-32750), -999);
  EXPECT_EQ(platform::ScaleAxis(32750), 999);
}

// SDL with the dummy video driver; everything it left in its queue is dropped.
class SdlInput : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Quit();
  }

  // Builds a key event with the scancode and its matching keycode, sets the repeat flag when
  // asked, and queues the event.
  static void PushKey(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // What the window's event pump does each frame.
  static void Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
  }
};

TEST_F(SdlInput, PushedKeysReachTheSinkWithoutAController) {
  platform::DirectInput input;
  RecordingSink sink;
  input.SetButtonSink(&sink);
  ASSERT_TRUE(input.InitDInput());
  input.SetKeyTranslation(true);

  PushKey(SDL_SCANCODE_X, true);
  PushKey(SDL_SCANCODE_X, true, true);  // the host's key repeat is no press
  PushKey(SDL_SCANCODE_LEFT, true);
  Pump();
  input.Update();
  // Three pushes give only two records, because the repeated X adds nothing.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"A+ 0/-/3/45", "A+ 0/-/6/203"}));
  EXPECT_TRUE(input.GetButton(platform::kButtonX).IsPressed());
  EXPECT_TRUE(input.GetButton(platform::kButtonLeft).IsPressed());

  PushKey(SDL_SCANCODE_X, false);
  PushKey(SDL_SCANCODE_ESCAPE, true);
  input.Update();  // nobody pumped: the events count all the same
  // Releasing X and pressing Escape give three records, EXIT among them, while Left stays held.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"A- 0/-/3/45", "EXIT", "A+ 0/-/8/1"}));
  EXPECT_FALSE(input.GetButton(platform::kButtonX).IsPressed());
  EXPECT_TRUE(input.GetButton(platform::kButtonLeft).IsPressed());
}

// A second thread pushes forty events: 20 presses and 20 releases of N.
TEST_F(SdlInput, KeysPushedFromAnotherThreadAreCountedOnce) {
  platform::DirectInput input;
  RecordingSink sink;
  input.SetButtonSink(&sink);
  ASSERT_TRUE(input.InitDInput());
  input.SetPollingMode(platform::kPollKeyboard);
  std::thread pusher([] {
    for (int i = 0; i < 20; ++i) {
      PushKey(SDL_SCANCODE_N, true);
      PushKey(SDL_SCANCODE_N, false);
    }
  });
  size_t delivered = 0;
  // Up to 1000 frames are polled while the pusher runs, and a final Update after join picks up
  // anything left. The total must be exactly 40, with none lost or counted twice.
  for (int frame = 0; frame < 1000 && delivered < 40; ++frame) {
    input.Update();
    delivered += sink.Take().size();
  }
  pusher.join();
  input.Update();
  delivered += sink.Take().size();
  EXPECT_EQ(delivered, 40u);
}

TEST_F(SdlInput, TheFirstJoystickIsThePad) {
  // Attaches a virtual game controller with 2 axes, 12 buttons and no hats.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();

  platform::DirectInput input;
  RecordingSink sink;
  input.SetButtonSink(&sink);
  ASSERT_TRUE(input.InitDInput());
  input.SetPollingMode(platform::kPollPad);

  // Untranslated, as the settings scene binds buttons.
  SDL_JoystickSetVirtualButton(stick, 7, SDL_PRESSED);
  input.Update();
  // Before SetKeyTranslation, the press arrives only as a raw button record.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"A+ 1/7/-/-"}));

  input.SetKeyTranslation(true);
  SDL_JoystickSetVirtualButton(stick, 7, SDL_RELEASED);  // bound to nothing
  SDL_JoystickSetVirtualButton(stick, 3, SDL_PRESSED);   // A
  SDL_JoystickSetVirtualAxis(stick, 0, -32768);
  SDL_JoystickSetVirtualAxis(stick, 1, 32767);
  input.Update();
  // Full-range axis values arrive scaled to −1000 and 1000 and press Left and Down along with A.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"A+ 1/9/6/-1000", "A+ 1/10/5/1000", "A+ 1/3/0/-"}));
  EXPECT_TRUE(input.GetButton(platform::kButtonA).IsPressed());
  EXPECT_TRUE(input.GetButton(platform::kButtonLeft).IsPressed());
  EXPECT_TRUE(input.GetButton(platform::kButtonDown).IsPressed());

  SDL_JoystickSetVirtualAxis(stick, 0, 0);
  SDL_JoystickSetVirtualButton(stick, 3, SDL_RELEASED);
  Pump();  // the window's pump may update the joystick first: nothing is lost
  input.Update();
  // Only A's release is recorded; Left clears with axis 0 back at 0, and Down stays held while
  // axis 1 remains at 32767.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"A- 1/3/0/-"}));
  EXPECT_FALSE(input.GetButton(platform::kButtonA).IsPressed());
  EXPECT_FALSE(input.GetButton(platform::kButtonLeft).IsPressed());
  EXPECT_TRUE(input.GetButton(platform::kButtonDown).IsPressed());

  // Unplugged: the pad goes quiet and the keyboard goes on.
  SDL_JoystickClose(stick);
  // After the virtual joystick is detached, keyboard input goes on, and Escape still yields its
  // EXIT record.
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Pump();
  PushKey(SDL_SCANCODE_ESCAPE, true);
  input.Update();
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"EXIT"}));
}

}  // namespace
