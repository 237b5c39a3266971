/*
 * Runs the start-up settings screen. SetupSprites loads the sheet, builds the widgets and fills
 * them from the engine's current display, volume and input settings. Radio clicks and slider drags
 * act only in the waiting phase. Slider drags write stream volumes at once, while screen mode and
 * input choices are applied only when start is clicked. Start then moves the phase forward, and
 * Run draws the background and widgets each frame, advancing through the closing sequence until it
 * reports done.
 */
#include "game/frontend/config_scene.h"

#include "engine/graphics/tile_grid.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/direct_input.h"
#include "engine/platform/render_device.h"
#include "engine/sound/sound_player.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/frontend/config_scene_layout.h"

namespace frontend {
namespace {

// Sliders run over hundredths of a decibel; their left end means silence.
constexpr double kSliderLow = -3600.0;
// The right end is full volume; the slider's value is used directly as the stream volume.
constexpr double kSliderHigh = 0.0;
// Written instead of the slider's left end, so a slider value of -3600 stores -9600, below the
// slider's own range.
constexpr int kSilence = -9600;


// Both helpers look the object up through the game context on every call; the scene keeps no
// pointer to either.
platform::DirectInput& Input() { return core::GetContext().GetDirectInput(); }
sound::SoundPlayer& Sound() { return core::GetContext().GetSoundPlayer(); }

}  // namespace

ConfigScene::ConfigScene() = default;

ConfigScene::~ConfigScene() { background_.Release(); }

// Order matters: the sheet must be loaded before BuildWidgets hands its address to every layout.
// The widgets must exist before ShowSettings sets their checks, slider values and digits, and the
// waiting phase is set last.
void ConfigScene::SetupSprites() {
  sheet_.Load(ConfigSheetName(), false, true, false);
  SetRightUpHandler(OnRightUp);
  // Button presses reach the OnButton member through the adapter; the right-up and button-up
  // handlers are static no-ops.
  SetButtonDownHandler(gui::OwnHandler<&ConfigScene::OnButton>);
  SetButtonUpHandler(OnButtonUp);
  BuildWidgets();
  background_.Load(ConfigBackgroundName(), false, true, false);
  ShowSettings();
  SetState(Phase::kWaiting);
}

// Registration order is hit-test order; drawing runs it backwards, so the
// markers and key sprites lie over the control row.
void ConfigScene::BuildWidgets() {
  graphics::TiledTexture* sheet = &sheet_;
  SetupSprite(ok_, OkMarkerLayout(sheet));
  SetupSprite(cancel_, CancelMarkerLayout(sheet));
  for (int row : {key_row::kX, key_row::kS, key_row::kZ, key_row::kA}) {
    SetupSprite(GetKeyDigit(row), KeyDigitLayout(sheet, row));
  }
  for (int row : {key_row::kZ, key_row::kS, key_row::kX, key_row::kA}) {
    SetupSprite(GetKeyLabel(row), KeyLabelLayout(sheet, row));
  }
  // Each row gets its large and small icon together; the large icons of all rows share one place
  // on the panel.
  for (int row : {key_row::kZ, key_row::kX, key_row::kA, key_row::kS}) {
    SetupSprite(GetLargeIcon(row), KeyIconLayout(sheet, row, true));
    SetupSprite(GetSmallIcon(row), KeyIconLayout(sheet, row, false));
  }
  SetupSprite(highlightBar_, HighlightBarLayout(sheet));

  SetupCheckBox(fullScreen_, FullScreenBoxLayout(sheet));
  fullScreen_.SetClickCallback<&ConfigScene::OnFullScreenClicked>(this);
  SetupCheckBox(window_, WindowBoxLayout(sheet));
  window_.SetClickCallback<&ConfigScene::OnWindowClicked>(this);
  SetupSprite(screenModeRow_, ScreenModeRowLayout(sheet));
  SetupCheckBox(keyboard_, KeyboardBoxLayout(sheet));
  keyboard_.SetClickCallback<&ConfigScene::OnKeyboardClicked>(this);
  SetupCheckBox(controller_, ControllerBoxLayout(sheet));
  controller_.SetClickCallback<&ConfigScene::OnControllerClicked>(this);
  SetupSprite(controlRow_, ControlRowLayout(sheet));
  SetupSprite(contTect_, ControllerStripLayout(sheet));
  SetupSliderbar(bgm_, BgmSliderLayout(sheet));
  bgm_.SetMouseDownCallback<&ConfigScene::OnBgmMouseDown>(this);
  bgm_.SetMouseMoveCallback<&ConfigScene::OnBgmMouseMove>(this);
  SetupSliderbar(se_, SeSliderLayout(sheet));
  se_.SetMouseDownCallback<&ConfigScene::OnSeMouseDown>(this);
  se_.SetMouseMoveCallback<&ConfigScene::OnSeMouseMove>(this);
  SetupCheckBox(next_, NextBoxLayout(sheet));
  next_.SetClickCallback<&ConfigScene::OnNextClicked>(this);
  SetupButton(start_, StartButtonLayout(sheet));
  start_.SetClickCallback<&ConfigScene::OnStartClicked>(this);
}

// The boxes, sliders and panel show the settings the engine holds now.
void ConfigScene::ShowSettings() {
  const bool windowed = core::GetContext().GetWindowedSetting();
  fullScreen_.SetChecked(!windowed);
  window_.SetChecked(windowed);

  // Music mirrors stream 0 and effects mirror stream 2, each mapped onto the -3600 to 0 slider
  // range.
  bgm_.SetValue(Sound().GetStreamVolume(0), kSliderLow, kSliderHigh);
  se_.SetValue(Sound().GetStreamVolume(2), kSliderLow, kSliderHigh);

  platform::DirectInput& input = Input();
  for (int row = 0; row < kKeyRowCount; ++row) {
    // Bindings are read by row index, which is also the key_row order A, S, Z, X, so
    // padButtons_[i] matches GetButton(i).
    padButtons_[static_cast<size_t>(row)] = input.GetButton(row).GetPadButton();
  }
  for (int row : {key_row::kA, key_row::kS, key_row::kZ, key_row::kX}) {
    ShowKeyDigit(GetKeyDigit(row), GetPadButton(row));
  }

  // The flag only ever checks this box here; nothing in this path clears it.
  if (core::GetContext().GetNextConfig()) next_.SetChecked(true);
  // Keyboard hides the binding panel (row 0); the pad selects row 1, the A binding.
  if (input.GetHandlingType() == platform::kHandlingKeyboard) {
    keyboard_.SetChecked(true);
    SelectKeyRow(0);
  } else {
    controller_.SetChecked(true);
    SelectKeyRow(1);
  }
}

ConfigResult ConfigScene::Run() {
  // Once done, nothing is drawn, not even the background.
  if (GetPhase() == Phase::kDone) return ConfigResult::kDone;
  if (platform::RenderDevice* device = platform::GetRenderDevice()) {
    platform::SpriteBatch& batch = device->Sprite();
    batch.SetTransform(platform::Matrix2D::Identity());
    const platform::PointF origin{0, 0};
    // The background covers the full 640 x 480 screen and is redrawn every frame before the
    // widgets.
    graphics::DrawTileGrid(batch, background_.GetGrid(0), {0, 0, 640, 480}, nullptr, &origin, 0xFFFFFFFFu);
  }
  switch (GetPhase()) {
    case Phase::kStarting:
      // The start button's disabled look plays "SELECT" from OnStartClicked; when it stops, every
      // registered widget starts its "OUT" fade at once. The cast treats each registered widget as
      // a gui::Sprite.
      if (!start_.GetDisabledLook().GetPlayer().IsPlaying()) {
        for (gui::Widget* widget : GetWidgets()) {
          static_cast<gui::Sprite*>(widget)->GetMotion().PlayLabel("OUT", nullptr);
        }
        SetState(Phase::kFadingOut);
      }
      break;
    case Phase::kFadingOut:
      // All fades start together, so the start button's motion stands in for every widget's.
      if (!start_.GetMotion().GetPlayer().IsPlaying()) SetState(Phase::kFadedOut);
      break;
    case Phase::kFadedOut:
      // Checking again makes kDone come one frame after kFadedOut.
      if (!start_.GetMotion().GetPlayer().IsPlaying()) SetState(Phase::kDone);
      break;
    default:
      break;
  }
  DrawWidgets();
  return ConfigResult::kStay;
}

// Rejects clicks outside the waiting phase and clicks on an already checked box, so callers then
// play no sound and change no key row.
bool ConfigScene::ChooseRadio(gui::CCheckBox& on, gui::CCheckBox& off) {
  if (GetPhase() != Phase::kWaiting || on.IsChecked()) return false;
  on.SetChecked(true);
  off.SetChecked(false);
  return true;
}

void ConfigScene::FollowSlider(const gui::Sliderbar& slider, int first, int last) {
  if (GetPhase() != Phase::kWaiting) return;
  // The value is truncated toward zero and compared with the first channel before the silence
  // mapping; a drag to -1250.7 writes -1250.
  int volume = static_cast<int>(slider.GetValue());
  if (volume == Sound().GetStreamVolume(first)) return;
  if (volume == static_cast<int>(kSliderLow)) volume = kSilence;
  // Every channel from first to last inclusive gets the same volume; the effects slider writes
  // channels 2 and 3, but only 2 is read back.
  for (int channel = first; channel <= last; ++channel) Sound().SetStreamVolume(channel, volume);
  gui::TouchActivity();
}

void ConfigScene::OnNextClicked(const platform::Point&) {
  if (GetPhase() != Phase::kWaiting) return;
  // Toggles the box and stores the same value in the context at once, unlike the screen and input
  // choices, which wait for start.
  const bool on = !next_.IsChecked();
  next_.SetChecked(on);
  core::GetContext().SetNextConfig(on);
  PlayCursorSound();
}

// Applies the choices; the settings file keeps them at exit.
void ConfigScene::OnStartClicked(const platform::Point&) {
  if (GetPhase() != Phase::kWaiting) return;
  // Full screen is switched here only when chosen; choosing the window box calls nothing.
  if (fullScreen_.IsChecked()) core::GetContext().ToggleFullScreen(false);
  platform::DirectInput& input = Input();
  // Keyboard mode leaves the pad bindings as they are; pad mode copies padButtons_ into the input
  // manager before switching polling to the pad.
  if (keyboard_.IsChecked()) {
    input.SetHandlingType(platform::kHandlingKeyboard);
    input.SetPollingMode(platform::kPollKeyboard);
  } else {
    input.SetHandlingType(platform::kHandlingController);
    for (int row = 0; row < kKeyRowCount; ++row) input.GetButton(row).SetPadButton(GetPadButton(row));
    input.SetPollingMode(platform::kPollPad);
  }
  input.SetKeyTranslation(true);
  core::scene_kit::PlayEffect(core::scene_kit::SystemSound::kDecide);
  // Leaving kWaiting makes every callback and pad press do nothing; Run then waits for the
  // "SELECT" look started below.
  SetState(Phase::kStarting);
  start_.SetEnabled(false);
  start_.GetDisabledLook().PlayLabel("SELECT", nullptr);
}

void ConfigScene::PlayCursorSound() { core::scene_kit::PlayEffect(core::scene_kit::SystemSound::kCursor); }

// ---- Handlers and callbacks

void ConfigScene::OnRightUp(gui::Scene&, const platform::Point&) {}
void ConfigScene::OnButtonUp(gui::Scene&, const platform::ButtonEvent&) {}

// Screen mode lives only in the two boxes until start is clicked.
void ConfigScene::OnFullScreenClicked(const platform::Point&) {
  if (ChooseRadio(fullScreen_, window_)) PlayCursorSound();
}

void ConfigScene::OnWindowClicked(const platform::Point&) {
  if (ChooseRadio(window_, fullScreen_)) PlayCursorSound();
}

// Choosing the keyboard hides the binding panel.
void ConfigScene::OnKeyboardClicked(const platform::Point&) {
  if (!ChooseRadio(keyboard_, controller_)) return;
  SelectKeyRow(0);
  PlayCursorSound();
}

// Choosing the pad shows the panel with the A row selected.
void ConfigScene::OnControllerClicked(const platform::Point&) {
  if (!ChooseRadio(controller_, keyboard_)) return;
  SelectKeyRow(1);
  PlayCursorSound();
}

// A press has already dragged the slider to the point; a move drags it only while it is captured.
void ConfigScene::OnBgmMouseDown(const platform::Point&) { FollowSlider(bgm_, 0, 0); }
void ConfigScene::OnBgmMouseMove(const platform::Point&) { FollowSlider(bgm_, 0, 0); }
// Effects drive channels 2 and 3 together; music drives channel 0 alone, and channel 1 is left as
// it is.
void ConfigScene::OnSeMouseDown(const platform::Point&) { FollowSlider(se_, 2, 3); }
void ConfigScene::OnSeMouseMove(const platform::Point&) { FollowSlider(se_, 2, 3); }

}  // namespace frontend
