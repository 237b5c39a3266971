#pragma once
// The spell-card equipment scene: one party member's three card slots, the
// card grid (six pages of 18) with its category filter, and moving cards
// between members. Every change is written into GameData at once.
//
// Entry: Init, SelectMember, SelectSlot(2, false), activation, Run(0, true);
// then Run every frame until it reports kToParty, then Release. It draws the
// camp's background and party formation's sheet, shared pictures the
// application owns (core::SharedPictures).
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/scene.h"
#include "engine/gui/sprite.h"
#include "engine/platform/buttons.h"

namespace data {
class GameData;
class PartyMember;
}  // namespace data

namespace party {

enum class EquipResult : int { kStay, kToParty };

enum class EquipSubState : int {
  Enter = 0,
  FadeIn = 1,
  SlotList = 3,
  EnterSlotList = 4,
  CardGrid = 5,
  EnterCardGrid = 6,
  FilterPanel = 7,
  EnterFilterPanel = 8,
  PlaceCard = 9,
  EnterPlaceCard = 10,
  Leave = 14,
  Left = 15,
};

class EquipScene : public gui::Scene {
public:
  EquipScene();
  ~EquipScene() override;

  // Once per object, after the camp and party scenes are set up.
  void SetupSprites();
  void Init();
  void Release();
  // kToParty in the call that ends the visit.
  EquipResult Run(int frameMs, bool firstRun);
  void OnButton(const platform::ButtonEvent& event);

  void SelectMember(int partySlot);
  void SelectSlot(int slot, bool keepCursors);
  void SetGridCursor(int column, int row);
  void SetFilterCursor(int column, int row);
  void ShowPage(int page, bool restartMarks);
  void ToggleFilter();
  bool PickCard();
  bool EquipCard(int slot);
  bool UnequipCards(bool all);
  // The panels follow the guide line's alpha while the scene fades.
  void FadeWithGuide();

  EquipSubState GetSubState() const { return static_cast<EquipSubState>(GetState()); }
  int GetMemberSlot() const { return memberSlot_; }
  int GetFilterColumn() const { return filterColumn_; }
  int GetFilterRow() const { return filterRow_; }
  int GetPage() const { return page_; }
  gui::Sprite* GetSlotCursorSprite() { return &slotCursor_; }
  gui::Sprite* GetGridCursorSprite() { return &gridCursor_; }
  gui::Sprite* GetFilterCursorSprite() { return &filterCursor_; }
  gui::Sprite* GetOperationSprite() { return &guide_; }
  gui::Sprite& GetCardCell(int column, int row) { return cards_.at(static_cast<size_t>(column * 9 + row)); }
  gui::Sprite& GetHolderFace(int partySlot, int slot) { return faces_.at(static_cast<size_t>(partySlot * 3 + slot)); }
  gui::Sprite& GetNewMark(int i) { return newMarks_.at(static_cast<size_t>(i)); }
  gui::Sprite& GetFilterButton(int category) { return filterButtons_.at(static_cast<size_t>(category)); }
  gui::Sprite& GetSlotCard(int slot) { return slotCards_.at(static_cast<size_t>(slot)); }
  gui::Sprite& GetDetailWindow(bool lower) { return lower ? detailLower_ : detailUpper_; }
  // Battle value 0 … 4 or base stat 0 … 2, place 0 ones … 2 hundreds.
  gui::Sprite& GetSmallDigit(int value, int place) { return smallDigits_.at(static_cast<size_t>(value * 3 + place)); }
  gui::Sprite& GetBigDigit(int stat, int place) { return bigDigits_.at(static_cast<size_t>(stat * 3 + place)); }
  gui::Sprite& GetIcon(int i) { return icons_.at(static_cast<size_t>(i)); }
  gui::Sprite& GetPortrait() { return portrait_; }

private:
  void SetSubState(EquipSubState state) { SetState(static_cast<int>(state)); }
  void PlayGuide(const char* label);
  bool GuideStopped();
  // The held-direction repeat of the four areas.
  void RepeatHeld(int frameMs, int periodMs);
  void Move(int command);
  void CycleMember(int step, bool keepCursors);
  void ShowDetail(int card);
  void ShowValue(gui::Sprite* hundreds, gui::Sprite* tens, gui::Sprite* ones, int value);
  int CardUnderGridCursor() const;
  data::GameData& Game();

  int memberSlot_ = 0;
  data::PartyMember* member_ = nullptr;
  int page_ = 0;
  int filterColumn_ = 1;
  int filterRow_ = 0;

  std::array<graphics::TiledTexture, 6> cardSheets_;
  std::array<graphics::TiledTexture, 6> cardSheetsC_;
  graphics::TiledTexture backImage_;
  graphics::TiledTexture digitImage_;
  graphics::TiledTexture interfaceImage_;
  graphics::TiledTexture faceImage_;
  graphics::TiledTexture blankImage2_;
  graphics::TiledTexture cardDetailImage_;
  graphics::TiledTexture blankImage_;

  // Building order: the first lies on top.
  gui::Sprite filterCursor_;
  std::array<gui::Sprite, 12> filterButtons_;  // category column × 4 + row
  std::array<gui::Sprite, 10> newMarks_;
  gui::Sprite gridCursor_;
  std::array<gui::Sprite, 18> faces_;  // party slot × 3 + equipment slot
  std::array<gui::Sprite, 18> cards_;  // column × 9 + row
  gui::Sprite detailLower_;
  gui::Sprite detailUpper_;
  gui::Sprite slotCursor_;
  std::array<gui::Sprite, 3> slotCards_;
  gui::Sprite slotFrame_;
  std::array<gui::Sprite, 15> smallDigits_;
  std::array<gui::Sprite, 4> icons_;
  std::array<gui::Sprite, 9> bigDigits_;
  gui::Sprite portrait_;
  gui::Sprite panelFrame_;
  gui::Sprite guide_;
  gui::Sprite background_;
};

}  // namespace party
