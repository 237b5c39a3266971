#pragma once
// The battle screen as the state machine's stage: the named sprites, the
// cut-in pictures, the fades and the frame drawing over the BattleScreen,
// with input, movie and music from the game context.
#include "game/battle/battle_screen.h"
#include "game/battle/battle_stage.h"

namespace battle {

class ScreenStage : public BattleStage {
public:
  // `scene` draws the widgets; neither is owned.
  ScreenStage(gui::Scene& scene, BattleScreen& screen) : scene_(scene), screen_(screen) {}

  void SetVisible(Spr sprite, bool visible) override;
  bool IsVisible(Spr sprite) const override;
  void Refresh(Spr sprite) override;
  void Play(Spr sprite, Anim part, const utility::String& label) override;
  void Hold(Spr sprite, const utility::String& label) override;
  bool IsPlaying(Spr sprite, Anim part) const override;
  bool AnyNumberPlaying() const override;
  bool IsFacePlaying(int slot) const override;
  void SyncAllAlpha() override;
  void SyncWindowAlpha(bool halfOperation) override;
  void SetFaceAlpha(int alpha) override;
  void RiseCommands(int elapsed) override;
  void LoadPicture(int entry, const utility::String& name) override;
  void ReleasePicture(int entry) override;
  void SetSpellCell(int column, int row) override;
  void RestoreFacePicture(int slot) override { screen_.RestoreFacePicture(slot); }
  void ShowCommandPanel(int slot) override { screen_.ShowCommandPanel(slot, true); }
  void MoveTargetCursor(int slot) override { screen_.MoveTargetCursor(slot); }
  void CycleCardSlot(int step) override { screen_.CycleCardSlot(step); }
  void SetActorCursorRow(int row) override { screen_.SetActorCursorRow(row); }
  void SlideWindows() override;
  bool StepEnemyBars(int phase, int durationMs, int elapsed) override;
  void PlayBackground(const char* suffix) override;
  void StartMovie(const utility::String& name) override;
  bool IsMovieBusy() const override;
  void FadeOutMusic() override;
  void PlaySlot(core::scene_kit::SystemSound sound) override;
  bool IsHeld(int button) const override;
  bool IsExitDialogOpen() const override;
  void DrawBackground(int frameMs) override;
  void DrawFrame(int frameMs) override;
  void DrawClosing(int frameMs) override;

private:
  gui::Sprite& Get(Spr sprite) const;
  int TopBarAlpha() const;
  // The window group raised from its first keys' y by `timer` / 1600 × 400 pixels.
  void SlideGroup(int timer);

  gui::Scene& scene_;
  BattleScreen& screen_;
  graphics::TiledTexture movie_;
};

}  // namespace battle
