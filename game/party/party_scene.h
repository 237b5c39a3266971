#pragma once
// The party formation (game state 15): six cells showing the party or the
// reserve six at a time, the panel of the member under the cursor, the
// member exchange and the character profiles. It works on the GameData of
// the game context directly; every change is part of the saved game.
// Main thread only.
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/scene.h"
#include "engine/platform/buttons.h"
#include "engine/util/string.h"
#include "game/data/party_member.h"
#include "game/party/party_layout.h"
#include "game/party/party_rules.h"

namespace party {

enum class PartyResult : int { kStay, kToCamp, kToEquip };

// Sub-states; 2 and 13 are never entered.
enum class PartySubState : int {
  Enter = 0,
  FadeIn = 1,
  Browse = 3,
  BrowseHelp = 4,
  ToEquip = 5,
  EquipReady = 6,
  PickPartner = 7,
  PartnerHelp = 8,
  ConfirmSwap = 9,
  CloseSwap = 10,
  Profile = 11,
  ProfileOpen = 12,
  ToCamp = 14,
  CampReady = 15,
};

class PartyScene : public gui::Scene {
public:
  PartyScene();
  ~PartyScene() override;

  // Once per object, after the camp scene has been set up: loads the shared
  // interface sheet, installs the button handler and builds the sprites.
  void SetupSprites();
  // Every entry: the name plates, page 0, cell 0, the opening sub-state.
  void Init();
  // kStay (drawn); kToCamp; kToEquip for the party slot at the cursor.
  PartyResult Run(int elapsedMs, bool first);
  // Every exit: the name plates and the panel pictures.
  void Release();

  void OnButton(const platform::ButtonEvent& event);
  void ShowPage(int page);
  void SelectMember(int cell);
  bool OpenProfile();
  void ShowProfilePage(int page);
  void NextProfilePage();
  void CloseProfile();

  PartySubState GetSubState() const { return static_cast<PartySubState>(GetState()); }
  gui::Sprite& GetSprite(PartySprite which) { return sprites_[static_cast<size_t>(which)]; }
  data::PartyMember* GetShownMember(int i) { return shown_.at(static_cast<size_t>(i)); }
  const utility::String& GetPortraitName() const { return portraitName_; }
  int GetProfilePage() const { return profilePage_; }
  bool IsMoveReady() const { return moveReady_; }
  const PendingExchange& GetPending() const { return pending_; }

private:
  void KeyRepeatStep(int elapsedMs);
  void PageStep(int direction);
  void MoveCursor(int direction);
  void CopyGuideAlpha(bool withCursor);
  bool GuidePlaying();
  void Guide(const char* label);
  void GuideByPage(const char* onParty, const char* onReserve);
  void RestoreCursor();
  void FirstPick();
  void SecondPick();
  void ConfirmSwap(bool accept);
  void LoadPortrait(const utility::String& name);
  void ShowStats(const data::PartyMember& member);

  int profilePage_ = 0;
  utility::String portraitName_;
  bool moveReady_ = false;
  ExchangePick pick_{};
  PendingExchange pending_{};
  std::array<graphics::TiledTexture, kCells> panelImages_;
  std::array<gui::Sprite*, kCells> faceSprites_{};
  std::array<data::PartyMember*, kCells> shown_{};
  std::array<graphics::TiledTexture, 6> pictures_;
  std::array<gui::Sprite, kPartySpriteCount> sprites_;
};

}  // namespace party
