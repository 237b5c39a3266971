#pragma once
// A battle stage with nothing on it: every animation has ended, nothing is
// held and no dialog is open, so the state machine runs at the pace of its
// timers alone. Headless runs use it as it stands; tests override what they record.
#include "game/battle/battle_stage.h"

namespace battle {

class InstantStage : public BattleStage {
public:
  void SetVisible(Spr, bool) override {}
  bool IsVisible(Spr) const override { return false; }
  void Refresh(Spr) override {}
  void Play(Spr, Anim, const utility::String&) override {}
  void Hold(Spr, const utility::String&) override {}
  bool IsPlaying(Spr, Anim) const override { return false; }
  bool AnyNumberPlaying() const override { return false; }
  bool IsFacePlaying(int) const override { return false; }
  void SyncAllAlpha() override {}
  void SyncWindowAlpha(bool) override {}
  void SetFaceAlpha(int) override {}
  void RiseCommands(int) override {}
  void LoadPicture(int, const utility::String&) override {}
  void ReleasePicture(int) override {}
  void SetSpellCell(int, int) override {}
  void RestoreFacePicture(int) override {}
  void ShowCommandPanel(int) override {}
  void MoveTargetCursor(int) override {}
  void CycleCardSlot(int) override {}
  void SetActorCursorRow(int) override {}
  void SlideWindows() override {}
  // A bar step is over once its time has passed.
  bool StepEnemyBars(int, int duration, int elapsed) override { return elapsed >= duration; }
  void PlayBackground(const char*) override {}
  void StartMovie(const utility::String&) override {}
  bool IsMovieBusy() const override { return false; }
  void FadeOutMusic() override {}
  void PlaySlot(core::scene_kit::SystemSound) override {}
  bool IsHeld(int) const override { return false; }
  bool IsExitDialogOpen() const override { return false; }
  void DrawBackground(int) override {}
  void DrawFrame(int) override {}
  void DrawClosing(int) override {}
};

}  // namespace battle
