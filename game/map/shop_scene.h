#pragma once
// The shop: the camp menu's entry where the player buys, for one party
// member at a time, one of four goods for the next battle. The set-up builds
// the 37 sprites over the shop's own pictures and two shared sheets (the
// camp's portraits, party formation's sheet: core::SharedPictures, owned by
// the application and loaded by the camp's and the party's set-ups). Each
// visit runs Init … Release; Run reports kToCamp once the player has left.
// Main thread only.
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/scene.h"
#include "engine/gui/sprite.h"
#include "engine/platform/buttons.h"
#include "game/data/party_member.h"

namespace map {

enum class ShopResult : int { kStay, kToCamp };

enum class ShopState : int {
  kOpening = 0,      // starts the wipe from the camp
  kWiping = 1,       // waits for the wipe to end
  kBrowsing = 3,     // members, goods, held directions
  kAsking = 5,       // the purchase question
  kHeldNotice = 6,   // the member holds the good already
  kLeaving = 7,      // asks for a capture of this frame
  kLeft = 8,         // Run reports kToCamp
};

class ShopScene : public gui::Scene {
public:
  static constexpr int kSlots = 6;

  ShopScene();
  ~ShopScene() override;

  // Installs the button handler, builds the sprites and points them at the
  // shared sheets, takes the party slots of the game data.
  void SetupSprites();
  // One visit: loads the pictures, sets the faces, tab 0, item 0, the money.
  void Init();
  // One frame: kToCamp once the player has left (nothing is drawn then).
  ShopResult Run(int frameMs, bool firstRun);
  // Releases the pictures the shop loaded (the shared sheets stay).
  void Release();
  void OnButton(const platform::ButtonEvent& event);

  void SelectMember(int tab);
  void SelectItem(int item);
  void ShowMoney();
  void AskBuy();
  void Buy();

  ShopState GetShopState() const { return static_cast<ShopState>(GetState()); }
  int GetMemberTab() const { return GetCursor(); }
  int GetItem() const { return GetCursor2(); }
  gui::Sprite* GetCheckSprite() { return &check_; }
  gui::Sprite* GetOperationSprite() { return &operation_; }
  // Money digit `place` (1 tens … 4 ten-thousands), status digit 0-8, icon 0-3, face 0-5.
  gui::Sprite& GetScore(int place) { return scores_.at(static_cast<size_t>(place - 1)); }
  gui::Sprite& GetNum(int index) { return nums_.at(static_cast<size_t>(index)); }
  gui::Sprite& GetIcon(int item) { return icons_.at(static_cast<size_t>(item)); }
  gui::Sprite& GetFace(int slot) { return faces_.at(static_cast<size_t>(slot)); }
  gui::Sprite& GetBar() { return bar_; }
  gui::Sprite& GetComment() { return comment_; }
  gui::Sprite& GetMemberCursor() { return memberCursor_; }
  gui::Sprite& GetItemCursor() { return itemCursor_; }
  gui::Sprite& GetDescription() { return items_[4]; }
  graphics::TiledTexture& GetImage(int i) { return images_.at(static_cast<size_t>(i)); }

private:
  void Refuse();
  void CloseWindow();
  void RepeatHeldDirection(int frameMs);
  // A direction 4-7, as a press or a held key.
  void MoveBy(int command);

  // Party slots 0-5 of the game data (filled by the set-up; null before it).
  std::array<data::PartyMember*, kSlots> memberTable_{};
  // 0 background, 1 and 3 never loaded, 2 the shop sheet, 4 the shopkeeper, 5 the status picture.
  std::array<graphics::TiledTexture, 6> images_;
  // The sprites; the first registered is drawn on top.
  std::array<gui::Sprite, 4> scores_;  // tens … ten-thousands, registered ten-thousands first
  gui::Sprite itemCursor_;
  std::array<gui::Sprite, 6> items_;  // goods 0-3, description, money panel; registered 5 … 0
  std::array<gui::Sprite, 4> icons_;  // registered 3 … 0
  std::array<gui::Sprite, 9> nums_;   // registered 8 … 0
  gui::Sprite bar_;
  gui::Sprite memberCursor_;
  std::array<gui::Sprite, kSlots> faces_;  // registered 5 … 0
  gui::Sprite comment_;
  gui::Sprite check_;
  gui::Sprite operation_;
  gui::Sprite keeper_;
  gui::Sprite background_;
};

}  // namespace map
