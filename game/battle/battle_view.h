#pragma once
// What the battle rules write to the screen and the speakers. The battle
// screen implements it over its sprites; tests record the calls. Slots are
// party slots 0 … 5, enemies 0 … 5; every call is made on the main thread.
#include "engine/util/string.h"
#include "game/battle/battle_state.h"
#include "game/battle/status_strip.h"
#include "game/data/spell_effect.h"

namespace battle {

class BattleView {
public:
  virtual ~BattleView() = default;

  // ---- Start of a fight ----
  // The opening look: panels and cursors hidden, window and portrait motions
  // restarted, every effect popup hidden, the top bar shown from its start.
  virtual void ResetScreen() = 0;
  // Portrait and status strip of `slot` in full colour on the portrait sheet,
  // showing `character` (1-based; −1: the slot is empty and shows nobody).
  virtual void SetPortrait(int slot, int character) = 0;
  // The action-kind mark of the acting member ("0", "1", "2").
  virtual void ShowActionKind(int kind) = 0;
  // Width in pixels of the top bar's battle counter (16 per battle left).
  virtual void SetBattleCounter(int width) = 0;
  // Shows `slot` in the member panel; `acting` also makes it the acting member.
  virtual void ShowMemberStatus(int slot, bool acting) = 0;
  virtual void ClearDebugText() = 0;

  // ---- Portraits ----
  // Portrait and strip of `slot` in the front (0) or rear row (1, 26 px lower).
  virtual void ShiftFaceRow(int slot, int row) = 0;
  virtual void SetStatusStrip(int slot, const StatusStrip& strip) = 0;
  virtual void SetFaceDimmed(int slot, bool dimmed) = 0;
  // The normal portrait picture again (after the hurt picture).
  virtual void RestoreFacePicture(int slot) = 0;
  // The hurt picture and "ショック"; with `restore` the normal picture comes back at its end.
  virtual void FaceShock(int slot, bool restore) = 0;

  // ---- Popups ----
  // Lays out number sprite `sprite` (0 … 18) with `number` over `slot`
  // (−1: the enemy side) in digit style 0 … 3, raised by the sum of `stack`
  // when one is given.
  virtual void LayoutNumber(int sprite, int number, int slot, int style, const PopupStack* stack) = 0;
  // Makes the number sprite visible and plays its "JUMP".
  virtual void JumpNumber(int sprite) = 0;
  // Lays out effect popup `sprite` (0 … 23) for `effect` over `slot`, raised by the sum of `stack`.
  virtual void LayoutEffectPopup(int sprite, const data::SpellEffect& effect, int slot,
                                 const PopupStack* stack) = 0;
  virtual void JumpEffectPopup(int sprite) = 0;

  // ---- The enemy side ----
  // Shows the HP-bar pieces of the enemies with HP left, hides the others.
  virtual void ShowEnemyBars() = 0;
  // Enemy `enemy` was hit: bar at its new length, trail at the old one.
  virtual void ShowEnemyHit(int enemy) = 0;
  // Lines the standing guards' bars up behind the leader's bar.
  virtual void PackEnemyBars() = 0;
  // The enemy picture plays "ショック".
  virtual void EnemyShock() = 0;

  // ---- Sound ----
  // Loads `name` into effect slot `channel` and plays it.
  virtual void PlaySe(int channel, const utility::String& name) = 0;
};

}  // namespace battle
