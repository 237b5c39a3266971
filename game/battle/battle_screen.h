#pragma once
// The battle screen: the forty sprites of the battle, the copies of its two
// popup templates, the pictures they draw from, and every write the battle
// makes to them. It implements BattleView for the rules and adds the
// operations only the screen's own flow uses (command panel, HP-bar steps,
// target cursor, card change). The sprites join the widget list of the
// scene given at construction, which owns the screen.
#include <array>

#include "engine/gui/scene.h"
#include "game/battle/battle_layout.h"
#include "game/battle/battle_view.h"
#include "game/data/game_data.h"

namespace sound {
class SoundPlayer;
}

namespace battle {

class BattleScreen : public BattleView {
public:
  static constexpr int kPopupCopies = kPopupSprites - 1;
  static constexpr int kNumberCopies = kNumberSprites - 1;

  // `scene` receives the sprites as widgets; `sounds` may be null (silent).
  BattleScreen(gui::Scene& scene, sound::SoundPlayer* sounds);
  ~BattleScreen() override;
  BattleScreen(const BattleScreen&) = delete;
  BattleScreen& operator=(const BattleScreen&) = delete;

  // Loads the fixed pictures and builds the forty sprites in widget order,
  // then the band pictures, the spell plates, the hurt portraits and the
  // copies of the two templates right behind them.
  void Build();
  // The game data and battle the screen shows (borrowed; set before any view call).
  void Bind(data::GameData& game, BattleState& state);
  void SetSoundPlayer(sound::SoundPlayer* sounds) { sounds_ = sounds; }
  // Starts the four bands scrolling from their first keys.
  void StartBandScrolls();

  gui::Sprite& Get(BattleSprite id) { return sprites_[static_cast<size_t>(id)]; }
  gui::Sprite& Number(int i) { return *number_.at(static_cast<size_t>(i)); }
  gui::Sprite& Popup(int i) { return *popup_.at(static_cast<size_t>(i)); }
  gui::Sprite& EffectWindow(int i) { return Get(static_cast<BattleSprite>(static_cast<int>(BattleSprite::SWindow0) - i)); }
  gui::Sprite& Portrait(int slot) { return Get(static_cast<BattleSprite>(static_cast<int>(BattleSprite::Face0) - slot)); }
  gui::Sprite& Strip(int slot) { return Get(static_cast<BattleSprite>(static_cast<int>(BattleSprite::Face2_0) - slot)); }
  graphics::TiledTexture& Picture(int slot) { return pictures_.at(static_cast<size_t>(slot)); }
  graphics::TiledTexture& SpellPlate(int i) { return spellPlates_.at(static_cast<size_t>(i)); }
  graphics::TiledTexture& FaceHitPicture() { return faceHit_; }
  // The twelve sprites that rise together when the command windows slide away.
  const std::array<gui::Sprite*, 12>& WindowGroup() const { return windowGroup_; }

  // ---- Popups ----
  // Lays out an effect window for `effect` over party slot `slot` (below 0:
  // no shift), raised by the sum of `stack` when one is given.
  void ShowEffectPopup(gui::Sprite& sprite, const data::SpellEffect& effect, int slot, const PopupStack* stack);
  // Lays out a number popup; slot −1 stands over the enemy side.
  void ShowNumber(gui::Sprite& sprite, int number, int slot, int style, const PopupStack* stack);

  // ---- Command panel and member status ----
  void ShowCommandPanel(int slot, bool showPicture);
  // The acting-member cursor over the front (0) or rear row (1), and the operation bar's alpha.
  void SetActorCursorRow(int row);
  void MoveTargetCursor(int slot);
  // Steps the acting member's card slot (1 up, anything else down); changed plates play "CHANGE".
  void CycleCardSlot(int direction);

  // ---- HP bars: the two animation phases after a hit (true once done) ----
  bool StepEnemyBarTrails(int durationMs, int elapsedMs);
  bool StepEnemyBarFrames(int durationMs, int elapsedMs);

  // ---- BattleView ----
  void ResetScreen() override;
  void SetPortrait(int slot, int character) override;
  void ShowActionKind(int kind) override;
  void SetBattleCounter(int width) override;
  void ShowMemberStatus(int slot, bool acting) override;
  void ClearDebugText() override;
  void ShiftFaceRow(int slot, int row) override;
  void SetStatusStrip(int slot, const StatusStrip& strip) override;
  void SetFaceDimmed(int slot, bool dimmed) override;
  void RestoreFacePicture(int slot) override;
  void FaceShock(int slot, bool restore) override;
  void LayoutNumber(int sprite, int number, int slot, int style, const PopupStack* stack) override;
  void JumpNumber(int sprite) override;
  void LayoutEffectPopup(int sprite, const data::SpellEffect& effect, int slot, const PopupStack* stack) override;
  void JumpEffectPopup(int sprite) override;
  void ShowEnemyBars() override;
  void ShowEnemyHit(int enemy) override;
  void PackEnemyBars() override;
  void EnemyShock() override;
  void PlaySe(int channel, const utility::String& name) override;

  // The end of a portrait's shock: the normal portrait sheet again.
  static void OnFaceShockEnd(gui::Sprite* portrait);

private:
  data::PartyMember& Member(int slot) { return *state_->member.at(static_cast<size_t>(slot)); }
  gui::Animation& TopBarTrack(int track);
  void SetPlate(gui::Sprite& plate, graphics::TiledTexture* picture, platform::Point cell);

  gui::Scene& scene_;
  sound::SoundPlayer* sounds_;
  data::GameData* game_ = nullptr;
  BattleState* state_ = nullptr;

  PictureSlots pictures_;
  std::array<graphics::TiledTexture, 12> spellPlates_;
  graphics::TiledTexture faceHit_;
  std::array<gui::Sprite, kBattleSpriteCount> sprites_;
  std::array<gui::Sprite, kPopupCopies> popupCopies_;
  std::array<gui::Sprite, kNumberCopies> numberCopies_;
  std::array<gui::Sprite*, kPopupSprites> popup_{};
  std::array<gui::Sprite*, kNumberSprites> number_{};
  std::array<gui::Sprite*, 12> windowGroup_{};
};

}  // namespace battle
