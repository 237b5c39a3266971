#pragma once
// The title screen (seven save slots and a new-game entry) and the in-game
// save and load screens that the camp menu opens.
// The set-up builds the sprites; Run waits on the opening and closing
// animations, lets groups of sprites follow a leader's fade, repeats held
// directions and hands over to the route select or the camp menu. The slot
// menu and the button handler live in title_menu.cpp.
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/scene.h"
#include "engine/platform/buttons.h"
#include "game/frontend/save_info_panel.h"
#include "game/frontend/save_slot_panel.h"
#include "game/frontend/title_layout.h"

namespace frontend {

// The sub-states of the scene.
enum class TitleState : int {
  kInGameOpening = 1,
  kListFadingIn = 2,
  kTitleOpening = 3,
  kChoosing = 4,
  kNewGameConfirm = 5,
  kSaveConfirmOpening = 6,
  kSaveConfirm = 7,
  kSaveConfirmClosing = 8,
  kLoadConfirm = 9,
  kLeaving = 10,
  kInGameClosing = 11,
};

// What the screen is for.
enum class TitleMode : int { kTitle, kSave, kLoad };

// What Run reports: stay, or the screen the title hands over to.
enum class TitleResult : int {
  kStay,
  kToRoute,              // a new game (or a load at part 0): the route select
  kLoaded,               // a game not at part 0 was loaded on the title screen: enter the camp
  kToCampMenu,           // the in-game screens closed without saving or loading
  kToCampAfterSaveOrLoad,  // the in-game screens closed after a save or a load
};

class TitleScene : public gui::Scene {
public:
  TitleScene();
  ~TitleScene() override;

  // The title mode builds the title screen, loads its pictures, starts its music
  // and opening; the others build the in-game screens over the camp's pictures.
  void SetupSprites(TitleMode mode);
  // Once per frame: the sub-state's work, then the drawing (none on the way to the route select).
  // The first-run flag, true on the run that enters the scene, changes
  // nothing here: every sub-state starts its own animations.
  TitleResult Run(int frameMs, bool firstRun);

  // Prepares the slot list for a mode; false only in the load mode without a
  // readable slot (the screen then stays closed).
  bool OpenSaveMenu(TitleMode mode);
  // Puts the cursor on entry 0-7 and refreshes the slot information panel.
  void SelectSlot(int slot);
  // The button-down handler: decide, cancel, up and down.
  void OnButton(const platform::ButtonEvent& event);
  // Fills the slot information panel from the slot under the cursor.
  void ShowSlotInfo();
  // Fills the game information panel from the game in progress and shows the arrow.
  void ShowGameInfo();

  TitleMode GetMode() const { return mode_; }
  int GetSlot() const { return slot_; }
  SaveSlotPanel* GetSlotPanel(int slot) { return slotPanels_.at(static_cast<size_t>(slot)); }
  gui::Sprite* GetSprBlack() { return &black_; }
  gui::Sprite* GetSprSave() { return &save_; }
  gui::Sprite* GetSprCursor() { return &cursor_; }
  gui::Sprite* GetSprItem0() { return &items_[0]; }
  gui::Sprite* GetSprLoad() { return &load_; }
  gui::Sprite* GetSprFirst() { return &first_; }
  gui::Sprite* GetSprOperation() { return &operation_; }
  gui::Sprite* GetSprBackGround() { return &background_; }
  gui::Sprite* GetSprArrow() { return &arrow_; }
  InfoPanel& GetSlotInfo() { return slotInfo_; }
  InfoPanel& GetGameInfo() { return gameInfo_; }

private:
  void BuildSprites(const TitlePictures& pictures);
  void FollowListAlpha(bool withCursor);
  void FollowSaveAlpha();
  void RepeatHeldDirection(int frameMs);
  TitleResult HandOver() const;
  // The next enabled entry from the cursor, -1 up or +1 down, wrapping.
  int StepSlot(int direction) const;
  void MoveCursor(int direction);
  void Decide();
  void Cancel();
  void StartNewGame();
  void SaveToSlot();
  void LoadFromSlot();
  // After a save or load: the slow fade out with the saved sound.
  void LeaveAfterSlot();
  void ChangeMusicAfterLoad();
  void Guide(const char* label);

  TitleMode mode_ = TitleMode::kTitle;
  int slot_ = 0;
  std::array<SaveSlotPanel*, kSlotEntryCount> slotPanels_{};
  // The title screen's own pictures: background, black, menu parts, chapter titles.
  std::array<graphics::TiledTexture, 4> images_;
  // Sprites, in the order they are registered (the first drawn on top).
  gui::Sprite black_;
  gui::Sprite save_;
  InfoPanel gameInfo_;
  gui::Sprite arrow_;
  gui::Sprite cursor_;
  std::array<SaveSlotPanel, kSlotEntryCount> items_;  // registered from entry 7 down to 0
  InfoPanel slotInfo_;
  gui::Sprite load_;
  gui::Sprite first_;
  gui::Sprite operation_;
  gui::Sprite background_;
};

// The pictures the title screen loads, in the order of its picture members.
extern const std::array<const char*, 4> kTitlePictureNames;

}  // namespace frontend
