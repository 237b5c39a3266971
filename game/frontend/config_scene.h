#pragma once
// The start-up settings scene: window or full screen, keyboard or game pad
// (with the pad's key binding panel), music and effect volumes, and the start
// button that applies the choices and closes the screen. Worked with the
// mouse; the only game-button events it takes are raw pad presses, which bind
// pad buttons to A, S, Z and X while the pad is chosen.
//
// The scene changes values that other objects hold (display mode, stream
// volumes, the input manager's settings, the story scene's next-config flag);
// the engine writes them to the settings file at exit. Main thread only.
#include <array>
#include <functional>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/button.h"
#include "engine/gui/scene.h"
#include "engine/gui/sliderbar.h"
#include "engine/platform/buttons.h"

namespace platform {
class DirectInput;
}
namespace sound {
class SoundPlayer;
}
namespace story {
class AdvScene;
}

namespace frontend {

// What the scene reads and changes outside itself (borrowed; all set).
struct ConfigServices {
  platform::DirectInput* input = nullptr;
  sound::SoundPlayer* sound = nullptr;
  story::AdvScene* story = nullptr;  // saved screen mode and next-config flag
  // Brings the display to the given mode (true: a window); nothing when it is in that mode.
  std::function<void(bool windowed)> setScreenMode;
};

// The rows of the key binding panel, in the order of the pad bindings.
enum KeyRow : int { kRowA = 0, kRowS = 1, kRowZ = 2, kRowX = 3, kKeyRowCount = 4 };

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
  explicit ConfigScene(ConfigServices services);
  ~ConfigScene() override;

  // Loads the two pictures, installs the handlers, builds the thirty widgets
  // and shows the current settings. Called once, before activation.
  void SetupSprites();
  // One frame: the background, the closing sequence, the widgets. True once
  // the scene is done (then nothing is drawn).
  bool Run();

  Phase GetPhase() const { return static_cast<Phase>(GetState()); }

  // The key binding panel. Shows pad button `padButton` (0 to 8) on a digit
  // sprite's looks; any other number leaves the sprite as it is.
  static void ShowKeyDigit(gui::Sprite& digit, int padButton);
  // Selects key row `row` (0 none: the panel is hidden; 1 A, 2 S, 3 Z, 4 X).
  void SelectKeyRow(int row);
  // A button press: a raw pad button 0 to 8 binds to the selected row.
  void OnButton(const platform::ButtonEvent& event);

  // The pad buttons chosen for A, S, Z and X (i = KeyRow).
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
  // Handler and callback glue: each finds its scene and calls the member below.
  static void OnButtonHandler(gui::Scene* scene, const void* event);
  static void OnIgnored(gui::Scene* scene, const void* argument);
  static void OnFullScreenClicked(void* scene, const platform::Point* point);
  static void OnWindowClicked(void* scene, const platform::Point* point);
  static void OnKeyboardClicked(void* scene, const platform::Point* point);
  static void OnControllerClicked(void* scene, const platform::Point* point);
  static void OnBgmMouseDown(void* scene, const platform::Point* point);
  static void OnBgmMouseMove(void* scene, const platform::Point* point);
  static void OnSeMouseDown(void* scene, const platform::Point* point);
  static void OnSeMouseMove(void* scene, const platform::Point* point);
  static void OnNextClicked(void* scene, const platform::Point* point);
  static void OnStartClicked(void* scene, const platform::Point* point);

  void BuildWidgets();
  void ShowSettings();
  // Checks `on` and unchecks `off` when `on` is not checked yet; true when it changed.
  bool ChooseRadio(gui::CCheckBox& on, gui::CCheckBox& off);
  // Stream channels `first` to `last` follow the slider (silence at its left end).
  void FollowSlider(const gui::Sliderbar& slider, int first, int last);
  void FlipNext();
  void Start();
  void PlayCursorSound();
  void SetPhase(Phase phase) { SetState(static_cast<int>(phase)); }

  ConfigServices services_;
  std::array<int, kKeyRowCount> padButtons_{};
  graphics::TiledTexture background_;
  graphics::TiledTexture sheet_;
  gui::Sprite ok_;
  gui::Sprite cancel_;
  // The key binding panel's rows, by KeyRow.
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
