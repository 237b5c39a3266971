#include "game/frontend/config_scene.h"

#include <utility>

#include "engine/graphics/tile_grid.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/direct_input.h"
#include "engine/platform/render_device.h"
#include "engine/sound/sound_player.h"
#include "game/frontend/config_scene_layout.h"
#include "game/story/adv_scene.h"

namespace frontend {
namespace {

// Sliders run over hundredths of a decibel; their left end means silence.
constexpr double kSliderLow = -3600.0;
constexpr double kSliderHigh = 0.0;
constexpr int kSilence = -9600;

constexpr int kDecideSound = 2;  // "決定.wav"
constexpr int kCursorSound = 4;  // "上下左右移動.wav"

ConfigScene& Self(void* scene) { return *static_cast<ConfigScene*>(scene); }

}  // namespace

ConfigScene::ConfigScene(ConfigServices services) : services_(std::move(services)) {}

ConfigScene::~ConfigScene() { background_.Release(); }

void ConfigScene::SetupSprites() {
  sheet_.Load(ConfigSheetName(), false, true, false);
  SetRightUpHandler(OnIgnored);
  SetButtonDownHandler(OnButtonHandler);
  SetButtonUpHandler(OnIgnored);
  BuildWidgets();
  background_.Load(ConfigBackgroundName(), false, true, false);
  ShowSettings();
  SetPhase(Phase::kWaiting);
}

// Registration order is hit-test order; drawing runs it backwards, so the
// markers and key sprites lie over the control row.
void ConfigScene::BuildWidgets() {
  graphics::TiledTexture* sheet = &sheet_;
  SetupSprite(ok_, OkMarkerLayout(sheet));
  SetupSprite(cancel_, CancelMarkerLayout(sheet));
  for (int row : {kRowX, kRowS, kRowZ, kRowA}) SetupSprite(GetKeyDigit(row), KeyDigitLayout(sheet, row));
  for (int row : {kRowZ, kRowS, kRowX, kRowA}) SetupSprite(GetKeyLabel(row), KeyLabelLayout(sheet, row));
  for (int row : {kRowZ, kRowX, kRowA, kRowS}) {
    SetupSprite(GetLargeIcon(row), KeyIconLayout(sheet, row, true));
    SetupSprite(GetSmallIcon(row), KeyIconLayout(sheet, row, false));
  }
  SetupSprite(highlightBar_, HighlightBarLayout(sheet));

  SetupCheckBox(fullScreen_, FullScreenBoxLayout(sheet));
  fullScreen_.SetClickCallback(this, OnFullScreenClicked);
  SetupCheckBox(window_, WindowBoxLayout(sheet));
  window_.SetClickCallback(this, OnWindowClicked);
  SetupSprite(screenModeRow_, ScreenModeRowLayout(sheet));
  SetupCheckBox(keyboard_, KeyboardBoxLayout(sheet));
  keyboard_.SetClickCallback(this, OnKeyboardClicked);
  SetupCheckBox(controller_, ControllerBoxLayout(sheet));
  controller_.SetClickCallback(this, OnControllerClicked);
  SetupSprite(controlRow_, ControlRowLayout(sheet));
  SetupSprite(contTect_, ControllerStripLayout(sheet));
  SetupSliderbar(bgm_, BgmSliderLayout(sheet));
  bgm_.SetMouseDownCallback(this, OnBgmMouseDown);
  bgm_.SetMouseMoveCallback(this, OnBgmMouseMove);
  SetupSliderbar(se_, SeSliderLayout(sheet));
  se_.SetMouseDownCallback(this, OnSeMouseDown);
  se_.SetMouseMoveCallback(this, OnSeMouseMove);
  SetupCheckBox(next_, NextBoxLayout(sheet));
  next_.SetClickCallback(this, OnNextClicked);
  SetupButton(start_, StartButtonLayout(sheet));
  start_.SetClickCallback(this, OnStartClicked);
}

// The boxes, sliders and panel show the settings the engine holds now.
void ConfigScene::ShowSettings() {
  const bool windowed = services_.story->GetWindowedSetting();
  fullScreen_.SetChecked(!windowed);
  window_.SetChecked(windowed);

  sound::SoundPlayer& sound = *services_.sound;
  bgm_.SetValue(sound.GetStreamVolume(0), kSliderLow, kSliderHigh);
  se_.SetValue(sound.GetStreamVolume(2), kSliderLow, kSliderHigh);

  platform::DirectInput& input = *services_.input;
  for (int row = 0; row < kKeyRowCount; ++row) padButtons_[static_cast<size_t>(row)] = input.GetButton(row).GetPadButton();
  for (int row : {kRowA, kRowS, kRowZ, kRowX}) ShowKeyDigit(GetKeyDigit(row), GetPadButton(row));

  if (services_.story->GetNextConfig()) next_.SetChecked(true);
  if (input.GetHandlingType() == platform::kHandlingKeyboard) {
    keyboard_.SetChecked(true);
    SelectKeyRow(0);
  } else {
    controller_.SetChecked(true);
    SelectKeyRow(1);
  }
}

bool ConfigScene::Run() {
  if (GetPhase() == Phase::kDone) return true;
  if (platform::RenderDevice* device = platform::GetRenderDevice()) {
    platform::SpriteBatch& batch = device->Sprite();
    batch.SetTransform(platform::Matrix2D::Identity());
    const platform::PointF origin{0, 0};
    graphics::DrawTileGrid(batch, background_.GetGrid(0), {0, 0, 640, 480}, nullptr, &origin, 0xFFFFFFFFu);
  }
  switch (GetPhase()) {
    case Phase::kStarting:
      if (!start_.GetDisabledLook().GetPlayer().IsPlaying()) {
        for (gui::Widget* widget : GetWidgets()) static_cast<gui::Sprite*>(widget)->GetMotion().PlayLabel("OUT", nullptr);
        SetPhase(Phase::kFadingOut);
      }
      break;
    case Phase::kFadingOut:
      if (!start_.GetMotion().GetPlayer().IsPlaying()) SetPhase(Phase::kFadedOut);
      break;
    case Phase::kFadedOut:
      if (!start_.GetMotion().GetPlayer().IsPlaying()) SetPhase(Phase::kDone);
      break;
    default:
      break;
  }
  DrawWidgets();
  return false;
}

bool ConfigScene::ChooseRadio(gui::CCheckBox& on, gui::CCheckBox& off) {
  if (GetPhase() != Phase::kWaiting || on.IsChecked()) return false;
  on.SetChecked(true);
  off.SetChecked(false);
  return true;
}

void ConfigScene::FollowSlider(const gui::Sliderbar& slider, int first, int last) {
  if (GetPhase() != Phase::kWaiting) return;
  int volume = static_cast<int>(slider.GetValue());
  if (volume == services_.sound->GetStreamVolume(first)) return;
  if (volume == static_cast<int>(kSliderLow)) volume = kSilence;
  for (int channel = first; channel <= last; ++channel) services_.sound->SetStreamVolume(channel, volume);
  gui::TouchActivity();
}

void ConfigScene::FlipNext() {
  if (GetPhase() != Phase::kWaiting) return;
  const bool on = !next_.IsChecked();
  next_.SetChecked(on);
  services_.story->SetNextConfig(on);
  PlayCursorSound();
}

// Applies the choices; the settings file keeps them at exit.
void ConfigScene::Start() {
  if (GetPhase() != Phase::kWaiting) return;
  if (fullScreen_.IsChecked() && services_.setScreenMode) services_.setScreenMode(false);
  platform::DirectInput& input = *services_.input;
  if (keyboard_.IsChecked()) {
    input.SetHandlingType(platform::kHandlingKeyboard);
    input.SetPollingMode(platform::kPollKeyboard);
  } else {
    input.SetHandlingType(platform::kHandlingController);
    for (int row = 0; row < kKeyRowCount; ++row) input.GetButton(row).SetPadButton(GetPadButton(row));
    input.SetPollingMode(platform::kPollPad);
  }
  input.SetKeyTranslation(true);
  services_.sound->PlaySE(kDecideSound);
  SetPhase(Phase::kStarting);
  start_.SetEnabled(false);
  start_.GetDisabledLook().PlayLabel("SELECT", nullptr);
}

void ConfigScene::PlayCursorSound() { services_.sound->PlaySE(kCursorSound); }

// ---- Handler and callback glue (the context is the scene)

void ConfigScene::OnButtonHandler(gui::Scene* scene, const void* event) {
  static_cast<ConfigScene*>(scene)->OnButton(*static_cast<const platform::ButtonEvent*>(event));
}

void ConfigScene::OnIgnored(gui::Scene*, const void*) {}

void ConfigScene::OnFullScreenClicked(void* scene, const platform::Point*) {
  ConfigScene& s = Self(scene);
  if (s.ChooseRadio(s.fullScreen_, s.window_)) s.PlayCursorSound();
}

void ConfigScene::OnWindowClicked(void* scene, const platform::Point*) {
  ConfigScene& s = Self(scene);
  if (s.ChooseRadio(s.window_, s.fullScreen_)) s.PlayCursorSound();
}

void ConfigScene::OnKeyboardClicked(void* scene, const platform::Point*) {
  ConfigScene& s = Self(scene);
  if (!s.ChooseRadio(s.keyboard_, s.controller_)) return;
  s.SelectKeyRow(0);
  s.PlayCursorSound();
}

void ConfigScene::OnControllerClicked(void* scene, const platform::Point*) {
  ConfigScene& s = Self(scene);
  if (!s.ChooseRadio(s.controller_, s.keyboard_)) return;
  s.SelectKeyRow(1);
  s.PlayCursorSound();
}

void ConfigScene::OnBgmMouseDown(void* scene, const platform::Point*) { Self(scene).FollowSlider(Self(scene).bgm_, 0, 0); }
void ConfigScene::OnBgmMouseMove(void* scene, const platform::Point*) { Self(scene).FollowSlider(Self(scene).bgm_, 0, 0); }
void ConfigScene::OnSeMouseDown(void* scene, const platform::Point*) { Self(scene).FollowSlider(Self(scene).se_, 2, 3); }
void ConfigScene::OnSeMouseMove(void* scene, const platform::Point*) { Self(scene).FollowSlider(Self(scene).se_, 2, 3); }
void ConfigScene::OnNextClicked(void* scene, const platform::Point*) { Self(scene).FlipNext(); }
void ConfigScene::OnStartClicked(void* scene, const platform::Point*) { Self(scene).Start(); }

}  // namespace frontend
