// The settings scene's key binding panel: while the game pad is chosen, a
// raw pad press binds to the highlighted row (A, S, Z, X) and the highlight
// moves on. Nothing reaches the input manager until the start button.
#include "game/core/scene_kit.h"
#include "game/frontend/config_scene.h"
#include "game/frontend/config_scene_layout.h"

namespace frontend {
namespace {

constexpr int kLastPadButton = 8;  // the input manager reports pad buttons 0 to 8

}  // namespace

void ConfigScene::ShowKeyDigit(gui::Sprite& digit, int padButton) {
  if (padButton < 0 || padButton > kLastPadButton) return;
  const utility::String label(static_cast<char>('0' + padButton));
  // Both looks, so the number is right whichever of them is drawn.
  digit.GetNormalLook().PlayLabel(label, nullptr);
  digit.GetDisabledLook().PlayLabel(label, nullptr);
}

void ConfigScene::SelectKeyRow(int row) {
  SetCursor(row);
  if (row < 0 || row > kKeyRowCount) return;
  const bool shown = row != 0;
  const int selected = row - 1;
  for (gui::Sprite* marker : {&ok_, &cancel_, &contTect_, &highlightBar_}) marker->SetVisible(shown);
  for (int r = 0; r < kKeyRowCount; ++r) {
    for (gui::Sprite* sprite : {&GetKeyDigit(r), &GetKeyLabel(r), &GetSmallIcon(r)}) {
      sprite->SetVisible(shown);
      if (shown) sprite->SetEnabled(r == selected);
    }
    GetLargeIcon(r).SetVisible(r == selected);
  }
  if (!shown) return;
  highlightBar_.GetMotion().PlayLabel(HighlightLabel(selected), nullptr);
  // The markers name the pad's cancel (Z) and decide (X) buttons.
  cancel_.SetEnabled(row - 1 == key_row::kZ);
  ok_.SetEnabled(row - 1 == key_row::kX);
}

void ConfigScene::OnButton(const platform::ButtonEvent& event) {
  // Only raw pad buttons bind; a source outside 0 to 8 would leave a game button unbound.
  if (event.device != 1 || event.padSource < 0 || event.padSource > kLastPadButton) return;
  if (GetPhase() != Phase::kWaiting) return;
  const int cursor = GetCursor();
  if (cursor < 1 || cursor > kKeyRowCount) return;
  const int selected = cursor - 1;
  const int pressed = event.padSource;
  const int old = GetPadButton(selected);
  // A button another row holds changes places with this row's old one (the first such row only).
  for (int r = 0; r < kKeyRowCount; ++r) {
    if (r != selected && GetPadButton(r) == pressed) {
      padButtons_[static_cast<size_t>(r)] = old;
      ShowKeyDigit(GetKeyDigit(r), old);
      break;
    }
  }
  padButtons_[static_cast<size_t>(selected)] = pressed;
  ShowKeyDigit(GetKeyDigit(selected), pressed);
  SelectKeyRow(cursor % kKeyRowCount + 1);
  core::scene_kit::PlayEffect(core::scene_kit::SystemSound::kCursor);
}

}  // namespace frontend
