#pragma once
// The start-up settings scene: window or full screen, keyboard or game pad
// (with the pad's key binding panel), music and effect volumes, and the start
// button that applies the choices and closes the screen. Worked with the
// mouse; the only game-button events it takes are raw pad presses, which bind
// pad buttons to A, S, Z and X while the pad is chosen.
//
// The scene changes values that other objects hold (display mode, stream
// volumes, the input manager's settings, the story scene's next-config flag);
// the engine writes them to the settings file at exit. It reaches them
// through the game context. Main thread only.
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/button.h"
#include "engine/gui/scene.h"
#include "engine/gui/sliderbar.h"
#include "engine/platform/buttons.h"

namespace frontend {

enum class ConfigResult : int { kStay, kDone };

// The rows of the key binding panel, in the order of the pad bindings; they
// index the panel's arrays.
namespace key_row {
inline constexpr int kA = 0, kS = 1, kZ = 2, kX = 3;
}  // namespace key_row
inline constexpr int kKeyRowCount = 4;

class ConfigScene : public gui::Scene {
public:
  // Sub-states; they run in this order and never go back.
  enum class Phase : int {
    kWaiting = 0,    // every callback and pad press acts only here
    kStarting = 1,   // start clicked: the button's disabled look plays "SELECT"
    kFadingOut = 2,  // every widget plays "OUT"
    kFadedOut = 3,   // "OUT" has ended; one more frame
    kDone = 4,
  };

  // Builds nothing: SetupSprites does.
  ConfigScene();
  ~ConfigScene() override;

  // Loads the two pictures, installs the handlers, builds the thirty widgets
  // and shows the current settings. Called once, before activation.
  void SetupSprites();
  // One frame: the background, the closing sequence, the widgets. kDone once
  // the scene is done (then nothing is drawn).
  ConfigResult Run();

  Phase GetPhase() const { return static_cast<Phase>(GetState()); }

  // The key binding panel. Shows pad button `padButton` (0 to 8) on a digit
  // sprite's looks; any other number leaves the sprite as it is.
  static void ShowKeyDigit(gui::Sprite& digit, int padButton);
  // Selects key row `row` (0 none: the panel is hidden; 1 A, 2 S, 3 Z, 4 X).
  void SelectKeyRow(int row);
  // A button press: a raw pad button 0 to 8 binds to the selected row.
  void OnButton(const platform::ButtonEvent& event);

  // The pad buttons chosen for A, S, Z and X (i = key_row).
  int GetPadButton(int i) const { return padButtons_.at(static_cast<size_t>(i)); }
  gui::CCheckBox* GetFullScreenBox() { return &fullScreen_; }
  gui::CCheckBox* GetWindowBox() { return &window_; }
  gui::CCheckBox* GetKeyboardBox() { return &keyboard_; }
  gui::CCheckBox* GetControllerBox() { return &controller_; }
  gui::CCheckBox* GetNextBox() { return &next_; }
  gui::CButton* GetStartButton() { return &start_; }
  gui::Sliderbar* GetBgmSlider() { return &bgm_; }
  gui::Sliderbar* GetSeSlider() { return &se_; }
  gui::Sprite& GetKeyDigit(int row) { return digits_.at(static_cast<size_t>(row)); }
  gui::Sprite& GetKeyLabel(int row) { return labels_.at(static_cast<size_t>(row)); }
  gui::Sprite& GetSmallIcon(int row) { return smallIcons_.at(static_cast<size_t>(row)); }
  gui::Sprite& GetLargeIcon(int row) { return largeIcons_.at(static_cast<size_t>(row)); }
  gui::Sprite& GetHighlightBar() { return highlightBar_; }
  gui::Sprite& GetOkMarker() { return ok_; }
  gui::Sprite& GetCancelMarker() { return cancel_; }
  gui::Sprite& GetControllerStrip() { return contTect_; }

private:
  // Right-button release and button release: nothing.
  static void OnRightUp(gui::Scene& scene, const platform::Point& point);
  static void OnButtonUp(gui::Scene& scene, const platform::ButtonEvent& event);
  // Widget callbacks.
  void OnFullScreenClicked(const platform::Point& point);
  void OnWindowClicked(const platform::Point& point);
  void OnKeyboardClicked(const platform::Point& point);
  void OnControllerClicked(const platform::Point& point);
  void OnBgmMouseDown(const platform::Point& point);
  void OnBgmMouseMove(const platform::Point& point);
  void OnSeMouseDown(const platform::Point& point);
  void OnSeMouseMove(const platform::Point& point);
  void OnNextClicked(const platform::Point& point);
  void OnStartClicked(const platform::Point& point);

  void BuildWidgets();
  void ShowSettings();
  // Checks `on` and unchecks `off` when `on` is not checked yet; true when it changed.
  bool ChooseRadio(gui::CCheckBox& on, gui::CCheckBox& off);
  // Stream channels `first` to `last` follow the slider (silence at its left end).
  void FollowSlider(const gui::Sliderbar& slider, int first, int last);
  void PlayCursorSound();

  std::array<int, kKeyRowCount> padButtons_{};
  graphics::TiledTexture background_;
  graphics::TiledTexture sheet_;
  gui::Sprite ok_;
  gui::Sprite cancel_;
  // The key binding panel's rows, by key_row.
  std::array<gui::Sprite, kKeyRowCount> digits_;
  std::array<gui::Sprite, kKeyRowCount> labels_;
  std::array<gui::Sprite, kKeyRowCount> largeIcons_;
  std::array<gui::Sprite, kKeyRowCount> smallIcons_;
  gui::Sprite highlightBar_;
  gui::CCheckBox fullScreen_;
  gui::CCheckBox window_;
  gui::Sprite screenModeRow_;
  gui::CCheckBox keyboard_;
  gui::CCheckBox controller_;
  gui::Sprite controlRow_;
  gui::Sprite contTect_;
  gui::Sliderbar bgm_;
  gui::Sliderbar se_;
  gui::CCheckBox next_;  // built hidden and never shown
  gui::CButton start_;
};

}  // namespace frontend
