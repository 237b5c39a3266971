// The settings scene on its own: built over a recording device from the data
// set's pictures, under the recording game context with its
// input manager and its sound player (manual audio device, effect requests
// served by the test). Mouse events go through the scene's default handlers,
// pad presses through its button slot.
#include "game/frontend/config_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/frame_state.h"
#include "engine/gui/picture_drawing.h"
#include "engine/platform/dx_graphics.h"
#include "engine/gui/widget_focus.h"
#include "engine/platform/direct_input.h"
#include "engine/platform/recording_render_device.h"
#include "engine/sound/sound_player.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"
#include "tools/dataset/config_pictures.h"
#include "tools/dataset/title_pictures.h"
#include "tools/dataset/sound_data.h"

namespace frontend {
namespace {

using platform::ButtonEvent;
using platform::Point;
using Phase = ConfigScene::Phase;

constexpr int kDecide = 2;
constexpr int kCursor = 4;

// What a digit sprite shows: the label its looks were last played from ("0" to "8"), or -1 when they disagree.
int ShownDigit(gui::Sprite& digit) {
  const int normal = digit.GetNormalLook().GetPlayer().GetCurrentFrame();
  const int disabled = digit.GetDisabledLook().GetPlayer().GetCurrentFrame();
  return normal == disabled && normal % 5 == 0 ? normal / 5 : -1;
}

ButtonEvent Pad(int button) { return {1, button, platform::kNotSet, platform::kNotSet}; }

class ConfigSceneTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(dataset::WriteConfigPictures(dir.Path()));
    ASSERT_TRUE(dataset::WriteTitlePictures(dir.Path()));  // the background
    ASSERT_TRUE(dataset::WriteSoundData(dir.Path()));
    platform::SetRenderDevice(&device);
    gui::InstallPictureDrawing();
    gui::ResetFrameState();
    gui::ResetWidgetFocus();
    platform::SetFrameTime(33);
    ASSERT_TRUE(sound.Initialize(std::make_shared<platform::ManualAudioDevice>(44100)));
    sound.StopEffectThread();  // the test serves the effect requests
  }
  void TearDown() override {
    scene.reset();
    gui::ResetWidgetFocus();
    platform::SetRenderDevice(nullptr);
    testsupport::HeadlessTest::TearDown();
  }

  ConfigScene& Open() {
    context.calls.clear();
    scene = std::make_unique<ConfigScene>();
    scene->SetupSprites();
    Sounds();
    return *scene;
  }

  // The effect slots played since the last call.
  std::vector<int> Sounds() {
    sound.ServeEffectRequests();
    std::vector<int> played;
    for (int slot : {kDecide, kCursor}) {
      const int next = sound.Effect(slot).Next();
      if (next != nextCopy[slot]) played.push_back(slot);
      nextCopy[slot] = next;
    }
    return played;
  }

  void Move(Point p) { gui::CallHandler(scene->Handlers(), &gui::SceneHandlerTable::mouseMove, scene.get(), p); }
  void Press(Point p) { gui::CallHandler(scene->Handlers(), &gui::SceneHandlerTable::mouseDown, scene.get(), p); }
  void Release(Point p) { gui::CallHandler(scene->Handlers(), &gui::SceneHandlerTable::mouseUp, scene.get(), p); }
  void Click(Point p) {
    Move(p);
    Press(p);
    Release(p);
  }
  void Button(const ButtonEvent& e) {
    gui::CallHandler(scene->Handlers(), &gui::SceneHandlerTable::buttonDown, scene.get(), e);
  }
  std::vector<int> Bindings() const {
    return {scene->GetPadButton(0), scene->GetPadButton(1), scene->GetPadButton(2), scene->GetPadButton(3)};
  }
  std::vector<int> Digits() {
    std::vector<int> shown;
    for (int row = 0; row < kKeyRowCount; ++row) shown.push_back(ShownDigit(scene->GetKeyDigit(row)));
    return shown;
  }
  std::vector<int> InputBindings() {
    std::vector<int> b;
    for (int i = 0; i < 4; ++i) b.push_back(input.GetButton(i).GetPadButton());
    return b;
  }

  testsupport::TempDir dir;
  platform::RecordingRenderDevice device;
  testsupport::RecordingContext context;
  platform::DirectInput& input = context.GetDirectInput();
  sound::SoundPlayer& sound = context.GetSoundPlayer();
  std::unique_ptr<ConfigScene> scene;
  int nextCopy[5] = {};
};

TEST_F(ConfigSceneTest, OpensOnTheEngineDefaults) {
  ConfigScene& s = Open();
  EXPECT_TRUE(s.GetWindowBox()->IsChecked());
  EXPECT_FALSE(s.GetFullScreenBox()->IsChecked());
  EXPECT_TRUE(s.GetKeyboardBox()->IsChecked());
  EXPECT_FALSE(s.GetControllerBox()->IsChecked());
  EXPECT_FALSE(s.GetNextBox()->IsChecked());
  EXPECT_EQ(s.GetCursor(), 0);
  EXPECT_EQ(Digits(), (std::vector<int>{3, 0, 2, 1}));
  EXPECT_EQ(Bindings(), (std::vector<int>{3, 0, 2, 1}));
  EXPECT_EQ(s.GetPhase(), Phase::kWaiting);
  EXPECT_EQ(s.GetBgmSlider()->GetValue(), 0.0);
  EXPECT_EQ(s.GetBgmSlider()->GetLow(), -3600.0);
  EXPECT_EQ(s.GetBgmSlider()->GetHigh(), 0.0);

  // Thirty widgets, registered in the layout's order; the panel and the hidden two are not visible.
  const char* names[] = {"m_sprOK", "m_sprCancel", "m_sprX_0", "m_sprS_0", "m_sprZ_0", "m_sprA_0", "m_sprButtonZ",
                         "m_sprButtonS", "m_sprButtonX", "m_sprButtonA", "m_sprZ2", "m_sprZ1", "m_sprX2", "m_sprX1",
                         "m_sprA2", "m_sprA1", "m_sprS2", "m_sprS1", "m_sprBtnBack", "m_cbxFullScreen", "m_cbxWindow",
                         "m_sprScreenMode", "m_cbxKeyboard", "m_cbxController", "m_sprControl", "m_sprContTect",
                         "m_slbBGM", "m_slbSE", "m_cbxNext", "m_btnStart"};
  ASSERT_EQ(s.GetWidgets().size(), 30u);
  for (size_t i = 0; i < 30; ++i) {
    const auto* sprite = static_cast<const gui::Sprite*>(s.GetWidgets()[i]);
    EXPECT_EQ(sprite->GetName(), utility::String(names[i])) << i;
    const bool shown = i >= 19 && i != 25 && i != 28;
    EXPECT_EQ(sprite->IsVisible(), shown) << names[i];
  }

  // Drawn: the background first, then the widgets from the start button up; nothing of m_cbxNext.
  device.Reset();
  EXPECT_EQ(s.Run(), ConfigResult::kStay);
  const auto& draws = device.Draws();
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws[0].source, (platform::RectEdges{0, 0, 640, 480}));
  std::vector<platform::PointF> ticks;
  for (const auto& d : draws) {
    EXPECT_NE(d.source.top, 225) << "m_cbxNext drawn";
    if (d.source == platform::RectEdges{481, 304, 505, 328} && (d.argb >> 24) > 0) ticks.push_back(d.position);
  }
  // Checked radio boxes show only their ticks: window and keyboard.
  EXPECT_EQ(ticks, (std::vector<platform::PointF>{{216, 104}, {426, 58}}));
}

TEST_F(ConfigSceneTest, OpensOnTheSettingsTheEngineHolds) {
  context.SetWindowedSetting(false);
  context.SetNextConfig(true);
  sound.SetStreamVolume(0, -1200);
  sound.SetStreamVolume(2, -9600);
  input.SetHandlingType(1);
  const int bound[] = {5, 6, 7, 12};  // 12 only from a hand-edited file: its digit keeps showing 0
  for (int i = 0; i < 4; ++i) input.GetButton(i).SetPadButton(bound[i]);
  ConfigScene& s = Open();

  EXPECT_TRUE(s.GetFullScreenBox()->IsChecked());
  EXPECT_FALSE(s.GetWindowBox()->IsChecked());
  EXPECT_TRUE(s.GetControllerBox()->IsChecked());
  EXPECT_TRUE(s.GetNextBox()->IsChecked());
  EXPECT_FALSE(s.GetNextBox()->IsVisible());
  EXPECT_EQ(s.GetBgmSlider()->GetValue(), -1200.0);
  EXPECT_EQ(s.GetSeSlider()->GetValue(), -9600.0);
  EXPECT_EQ(Bindings(), (std::vector<int>{5, 6, 7, 12}));
  EXPECT_EQ(Digits(), (std::vector<int>{5, 6, 7, 0}));
  EXPECT_TRUE(context.calls.empty()) << "the display stays as it is until the start click";

  // The panel is open at row A: only row A in full colour, its large icon alone, no marker enabled.
  EXPECT_EQ(s.GetCursor(), 1);
  for (int row = 0; row < kKeyRowCount; ++row) {
    EXPECT_TRUE(s.GetKeyDigit(row).IsVisible());
    EXPECT_EQ(s.GetKeyDigit(row).IsEnabled(), row == key_row::kA);
    EXPECT_EQ(s.GetKeyLabel(row).IsEnabled(), row == key_row::kA);
    EXPECT_EQ(s.GetSmallIcon(row).IsEnabled(), row == key_row::kA);
    EXPECT_EQ(s.GetLargeIcon(row).IsVisible(), row == key_row::kA);
  }
  EXPECT_TRUE(s.GetControllerStrip().IsVisible());
  EXPECT_TRUE(s.GetHighlightBar().IsVisible());
  EXPECT_FALSE(s.GetOkMarker().IsEnabled());
  EXPECT_FALSE(s.GetCancelMarker().IsEnabled());
  EXPECT_EQ(s.GetHighlightBar().GetMotion().GetPlayer().GetCurrentFrame(), 0);  // "STARTA"
}

TEST_F(ConfigSceneTest, TheHoveredStartButtonPulsesUntilLeft) {
  ConfigScene& s = Open();
  Move({300, 350});
  const gui::AnimPlayer& glow = s.GetStartButton()->GetHighlightLook().GetPlayer();
  std::vector<int> frames;
  for (int i = 0; i < 40; ++i) {
    s.Run();
    frames.push_back(glow.GetCurrentFrame());
  }
  EXPECT_TRUE(glow.IsPlaying());
  EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 18);  // frame 19 jumps back to 0
  EXPECT_EQ(frames[19 + 5], frames[5]) << "a period of 19 frames";

  // Off the button: the normal look, its caption dimmed to 200.
  Move({300, 420});
  device.Reset();
  s.Run();
  bool caption = false;
  for (const auto& d : device.Draws()) {
    if (d.source == platform::RectEdges{362, 267, 466, 303}) caption = (d.argb & 0xFFFFFFu) == 0xC8C8C8u;
  }
  EXPECT_TRUE(caption);
}

TEST_F(ConfigSceneTest, RadioPairsKeepOneBoxCheckedAndOpenThePanel) {
  ConfigScene& s = Open();
  struct Step {
    Point click;
    bool fullScreen, keyboard;
    int cursor;
    bool sound;
  };
  const Step steps[] = {
      {{216, 58}, true, true, 0, true},     // full screen, on its tick
      {{400, 87}, true, true, 0, false},    // full screen again (its far corner): nothing, silent
      {{411, 52}, false, true, 0, true},    // window, its corner
      {{500, 120}, false, false, 1, true},  // controller: the panel opens at row A
      {{201, 98}, false, true, 0, true},    // keyboard: hidden again
      {{100, 70}, false, true, 0, false},   // the row picture itself is not a control
  };
  for (const Step& step : steps) {
    Click(step.click);
    EXPECT_EQ(s.GetFullScreenBox()->IsChecked(), step.fullScreen) << step.click.x << "," << step.click.y;
    EXPECT_NE(s.GetWindowBox()->IsChecked(), step.fullScreen);
    EXPECT_EQ(s.GetKeyboardBox()->IsChecked(), step.keyboard);
    EXPECT_NE(s.GetControllerBox()->IsChecked(), step.keyboard);
    EXPECT_EQ(s.GetCursor(), step.cursor);
    EXPECT_EQ(s.GetKeyDigit(key_row::kA).IsVisible(), step.cursor != 0);
    EXPECT_EQ(Sounds(), step.sound ? std::vector<int>{kCursor} : std::vector<int>{});
  }
  // The panel reopens at row A with the numbers bound before.
  Click({500, 120});
  Button(Pad(7));
  EXPECT_EQ(s.GetCursor(), 2);
  Click({300, 110});
  Click({500, 120});
  EXPECT_EQ(s.GetCursor(), 1);
  EXPECT_EQ(Bindings(), (std::vector<int>{7, 0, 2, 1}));
}

TEST_F(ConfigSceneTest, SlidersSetTheVolumesAtOnceAndTheLeftEndIsSilence) {
  ConfigScene& s = Open();
  struct Case {
    Point press;
    int channel;
    int volume;
  };
  const Case cases[] = {
      {{394, 250}, 0, -1800}, {{544, 263}, 0, 0},    {{244, 244}, 0, -9600}, {{256, 250}, 0, -3456},
      {{245, 300}, 2, -9600}, {{395, 290}, 2, -1800}, {{545, 309}, 2, 0},
  };
  for (const Case& c : cases) {
    Move(c.press);  // hovers only: the value changes with the press
    Press(c.press);
    Release(c.press);
    EXPECT_EQ(sound.GetStreamVolume(c.channel), c.volume) << c.press.x << "," << c.press.y;
    if (c.channel == 2) {
      EXPECT_EQ(sound.GetStreamVolume(3), c.volume);
    }
  }
  EXPECT_TRUE(Sounds().empty()) << "the sliders play nothing";

  // A drag holds the slider past both ends of its gauge.
  Move({300, 250});
  Press({300, 250});
  Move({10, 400});
  EXPECT_EQ(s.GetBgmSlider()->GetValue(), -3600.0);
  EXPECT_EQ(sound.GetStreamVolume(0), -9600);
  Move({639, 0});
  EXPECT_EQ(sound.GetStreamVolume(0), 0);
  Release({544, 250});

  // Just above the left end is not silence; a stored -9600 is left alone by a mere move.
  s.GetBgmSlider()->SetValue(-3599.7, -3600, 0);
  Move({300, 250});
  EXPECT_EQ(sound.GetStreamVolume(0), -3599);
  sound.SetStreamVolume(0, -9600);
  s.GetBgmSlider()->SetValue(-9600, -3600, 0);
  Move({301, 250});
  EXPECT_EQ(sound.GetStreamVolume(0), -9600);
}

TEST_F(ConfigSceneTest, PadPressesBindTheSelectedRowAndSwapDuplicates) {
  struct Case {
    const char* what;
    std::vector<int> start;   // bindings before the scene
    std::vector<ButtonEvent> presses;
    std::vector<int> bindings;
    int cursor;
    int sounds;
  };
  const ButtonEvent keyA{0, platform::kNotSet, platform::kNotSet, 0x1E};
  const ButtonEvent axis{1, 9, platform::kNotSet, 1000};
  const Case cases[] = {
      {"A takes S's button, S gets A's", {3, 0, 2, 1}, {Pad(0)}, {0, 3, 2, 1}, 2, 1},
      {"the button the row holds", {3, 0, 2, 1}, {Pad(3)}, {3, 0, 2, 1}, 2, 1},
      {"a free button", {3, 0, 2, 1}, {Pad(8)}, {8, 0, 2, 1}, 2, 1},
      {"X is followed by A", {3, 0, 2, 1}, {Pad(4), Pad(5), Pad(6), Pad(7)}, {4, 5, 6, 7}, 1, 4},
      {"only the first duplicate swaps", {3, 1, 1, 2}, {Pad(1)}, {1, 3, 1, 2}, 2, 1},
      {"keys, axes and other sources do nothing", {3, 0, 2, 1},
       {keyA, axis, Pad(9), Pad(-1), ButtonEvent{0, 4, 0, 0}}, {3, 0, 2, 1}, 1, 0},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) input.GetButton(i).SetPadButton(c.start[static_cast<size_t>(i)]);
    input.SetHandlingType(1);
    ConfigScene& s = Open();
    size_t sounds = 0;
    for (const ButtonEvent& e : c.presses) {
      Button(e);
      sounds += Sounds().size();
    }
    EXPECT_EQ(Bindings(), c.bindings) << c.what;
    EXPECT_EQ(Digits(), c.bindings) << c.what;
    EXPECT_EQ(s.GetCursor(), c.cursor) << c.what;
    EXPECT_EQ(sounds, static_cast<size_t>(c.sounds)) << c.what;
    EXPECT_EQ(InputBindings(), c.start) << c.what << ": nothing reaches the input manager yet";
  }
}

TEST_F(ConfigSceneTest, TheHighlightFollowsTheRowAndTheMarkersItsButtons) {
  input.SetHandlingType(1);
  ConfigScene& s = Open();
  struct Row {
    int cursor;
    int barFrame;  // where the highlight label starts
    bool cancel, ok;
  };
  for (const Row& r : {Row{2, 100, false, false}, Row{3, 200, true, false}, Row{4, 300, false, true},
                       Row{1, 0, false, false}}) {
    Button(Pad(0));
    EXPECT_EQ(s.GetCursor(), r.cursor);
    EXPECT_EQ(s.GetHighlightBar().GetMotion().GetPlayer().GetCurrentFrame(), r.barFrame);
    EXPECT_EQ(s.GetCancelMarker().IsEnabled(), r.cancel);
    EXPECT_EQ(s.GetOkMarker().IsEnabled(), r.ok);
    EXPECT_TRUE(s.GetOkMarker().IsVisible());
    for (int row = 0; row < kKeyRowCount; ++row) EXPECT_EQ(s.GetKeyDigit(row).IsEnabled(), row == r.cursor - 1);
  }
  // The panel hidden (keyboard chosen): presses change nothing.
  const std::vector<int> before = Bindings();
  Click({216, 104});
  Sounds();
  Button(Pad(5));
  EXPECT_EQ(s.GetCursor(), 0);
  EXPECT_EQ(Bindings(), before);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(ConfigSceneTest, StartAppliesTheChoicesAndClosesTheScreen) {
  struct Case {
    const char* what;
    bool fullScreen, controller;
    int handling, polling;
    std::vector<int> bindings;
    std::vector<std::string> calls;  // of the context
  };
  const Case cases[] = {
      {"keyboard, window: the panel's numbers stay unused", false, false, 0, platform::kPollKeyboard, {3, 0, 2, 1}, {}},
      {"pad, full screen", true, true, 1, platform::kPollPad, {5, 0, 2, 1}, {"ToggleFullScreen 0"}},
  };
  for (const Case& c : cases) {
    input.SetHandlingType(0);
    input.SetPollingMode(platform::kPollPadThenKeyboard);
    input.SetKeyTranslation(false);
    for (int i = 0; i < 4; ++i) input.GetButton(i).SetPadButton(std::vector<int>{3, 0, 2, 1}[static_cast<size_t>(i)]);
    ConfigScene& s = Open();
    Click({500, 120});  // controller
    Button(Pad(5));
    if (!c.controller) Click({216, 104});
    if (c.fullScreen) Click({216, 58});
    Click({100, 350});  // the hidden next-config band: nothing there
    EXPECT_FALSE(s.GetNextBox()->IsChecked()) << c.what;
    EXPECT_FALSE(context.GetNextConfig()) << c.what;
    Sounds();

    Click({300, 350});
    EXPECT_EQ(s.GetPhase(), Phase::kStarting) << c.what;
    EXPECT_EQ(Sounds(), std::vector<int>{kDecide}) << c.what;
    EXPECT_EQ(input.GetHandlingType(), c.handling) << c.what;
    EXPECT_EQ(input.GetPollingMode(), c.polling) << c.what;
    EXPECT_TRUE(input.GetKeyTranslation()) << c.what;
    EXPECT_EQ(InputBindings(), c.bindings) << c.what;
    EXPECT_EQ(context.calls, c.calls) << c.what;
    EXPECT_FALSE(s.GetStartButton()->IsEnabled()) << c.what;

    // From now on nothing reacts.
    Click({300, 350});
    Click({411, 52});
    Click({216, 104});
    Click({394, 250});
    Button(Pad(7));
    EXPECT_TRUE(Sounds().empty()) << c.what;
    EXPECT_EQ(s.GetFullScreenBox()->IsChecked(), c.fullScreen) << c.what;
    EXPECT_EQ(s.GetControllerBox()->IsChecked(), c.controller) << c.what;
    EXPECT_EQ(sound.GetStreamVolume(0), 0) << c.what;
    EXPECT_EQ(s.GetPadButton(0), 5) << c.what;
  }

  // The glow flickers for twelve frames, every widget fades out, and two frames after the start
  // button's fade has stopped the scene is done.
  ConfigScene& s = *scene;
  std::vector<Phase> phases;
  int frames = 0;
  while (s.Run() == ConfigResult::kStay && frames < 100) {
    ++frames;
    if (phases.empty() || phases.back() != s.GetPhase()) phases.push_back(s.GetPhase());
  }
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::kStarting, Phase::kFadingOut, Phase::kFadedOut, Phase::kDone}));
  EXPECT_GT(frames, 12);
  EXPECT_LT(frames, 30);
  for (gui::Widget* w : s.GetWidgets()) {
    const auto& motion = static_cast<gui::Sprite*>(w)->GetMotion();
    if (!static_cast<gui::Sprite*>(w)->IsVisible()) continue;  // hidden sprites are not drawn, so their clocks rest
    EXPECT_EQ(motion.GetPlayer().GetCurrentFrame(), static_cast<gui::Sprite*>(w) == &s.GetHighlightBar() ? 407 : 13)
        << static_cast<gui::Sprite*>(w)->GetName().Bytes();
    EXPECT_EQ(motion.GetAnimation().GetColor().alpha, 0) << static_cast<gui::Sprite*>(w)->GetName().Bytes();
  }
  device.Reset();
  EXPECT_EQ(s.Run(), ConfigResult::kDone);
  EXPECT_TRUE(device.Draws().empty());
}

}  // namespace
}  // namespace frontend
