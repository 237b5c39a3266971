#pragma once
// What the battle's state machine asks of the battle screen beyond the rules'
// BattleView: the named sprites it starts and waits for, the pictures of the
// cut-ins, the fades, the background, the spell movie and the frame drawing.
// The screen implements it over its sprites; tests script it.
#include "engine/util/string.h"
#include "game/core/system_sound.h"

namespace battle {

// The sprites the state machine drives by name.
enum class Spr {
  kTopBar, kCursor, kCursor2, kCursor3, kWindow1, kWindow2, kOperation,
  kAttack0, kAttack1, kAttack00, kAttack11, kChar, kCharAnim, kSpell, kWinAll,
};
// A sprite's own motion or its normal look.
enum class Anim { kMotion, kLook };

// Entries of the picture table the cut-ins load.
constexpr int kCharPicture = 8;
constexpr int kSpellPicture = 9;
constexpr int kCharAnimPicture = 11;
constexpr int kWinAllPicture = -1;  // the closing sprite's own picture

class BattleStage {
public:
  virtual ~BattleStage() = default;

  // ---- Sprites ----
  virtual void SetVisible(Spr sprite, bool visible) = 0;
  virtual bool IsVisible(Spr sprite) const = 0;
  // Restarts the visible look from frame 0.
  virtual void Refresh(Spr sprite) = 0;
  virtual void Play(Spr sprite, Anim part, const utility::String& label) = 0;
  // Holds the first frame of a label of the sprite's motion.
  virtual void Hold(Spr sprite, const utility::String& label) = 0;
  virtual bool IsPlaying(Spr sprite, Anim part) const = 0;
  // Any of the 19 number sprites still plays its motion.
  virtual bool AnyNumberPlaying() const = 0;
  // Portrait `slot`'s motion plays (its shock).
  virtual bool IsFacePlaying(int slot) const = 0;

  // ---- Fades ----
  // The top bar's alpha to windows, plates, portraits and the operation strip.
  virtual void SyncAllAlpha() = 0;
  // The same without the portraits; the operation strip at half while `halfOperation`.
  virtual void SyncWindowAlpha(bool halfOperation) = 0;
  // Motion alpha of all twelve portraits.
  virtual void SetFaceAlpha(int alpha) = 0;
  // The twelve command sprites rise; `elapsed` of 800 ms.
  virtual void RiseCommands(int elapsed) = 0;

  // ---- Pictures ----
  virtual void LoadPicture(int entry, const utility::String& name) = 0;
  virtual void ReleasePicture(int entry) = 0;
  // The spell plate's cell of the name sheet, whose cells are 320 × 32
  // pixels from the first key's source position. Any column and row from
  // the tables are taken; the position saturates instead of wrapping.
  virtual void SetSpellCell(int column, int row) = 0;
  // The normal portrait picture of `slot` again.
  virtual void RestoreFacePicture(int slot) = 0;

  // ---- Panels ----
  virtual void ShowCommandPanel(int slot) = 0;
  virtual void MoveTargetCursor(int slot) = 0;
  virtual void CycleCardSlot(int step) = 0;
  virtual void SetActorCursorRow(int row) = 0;
  virtual void SlideWindows() = 0;
  // Enemy life bars: trails run down (phase 0) or frames shrink and guard
  // bars slide (phase 1) over `durationMs`; true once the step is done.
  virtual bool StepEnemyBars(int phase, int durationMs, int elapsed) = 0;

  // ---- Background, movie, sound ----
  // The battle background's scroll label: the location's background name and `suffix`.
  virtual void PlayBackground(const char* suffix) = 0;
  // Starts the enemy spell's movie on image loader 0.
  virtual void StartMovie(const utility::String& name) = 0;
  // Image loader 0 is busy with a request; a missing loader is idle.
  virtual bool IsMovieBusy() const = 0;
  virtual void FadeOutMusic() = 0;
  // Plays a system sound (the select, cancel and cursor-move effects).
  virtual void PlaySlot(core::scene_kit::SystemSound sound) = 0;

  // ---- Input ----
  virtual bool IsHeld(int button) const = 0;
  virtual bool IsExitDialogOpen() const = 0;

  // ---- Drawing ----
  // Only the story background (the opening wait).
  virtual void DrawBackground(int frameMs) = 0;
  // The common frame tail: panel scrolls, background, spell movie, widgets.
  virtual void DrawFrame(int frameMs) = 0;
  // The last frame of a story battle: background and widgets.
  virtual void DrawClosing(int frameMs) = 0;
};

}  // namespace battle
