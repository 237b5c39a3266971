#include "engine/gui/exit_confirm_dialog.h"

#include "engine/platform/buttons.h"
#include "engine/platform/key_codes.h"

namespace gui {

ExitConfirmDialog::ExitConfirmDialog() = default;

void ExitConfirmDialog::Init() {
  picture_.Load(ExitDialogPictureName(), false, true, false);
  SetButtonDownHandler(OnButton);
  SetButtonUpHandler(OnIgnoredEvent);
  SetupCheckBox(no_, ExitDialogNoLayout(&picture_));
  no_.SetClickCallback(this, OnNoClicked);
  SetupCheckBox(yes_, ExitDialogYesLayout(&picture_));
  yes_.SetClickCallback(this, OnYesClicked);
  SetupSprite(window_, ExitDialogWindowLayout(&picture_));
  Reset();
}

void ExitConfirmDialog::Reset() {
  SetState(0);
  yes_.SetChecked(true);
  no_.SetChecked(false);
}

int ExitConfirmDialog::Run(int /*frameMs*/) {
  DrawWidgets();
  return GetState() == 1 ? 1 : 0;
}

void ExitConfirmDialog::Choose(bool yes, bool decide) {
  yes_.SetChecked(yes);
  no_.SetChecked(!yes);
  if (decide) SetState(1);
}

void ExitConfirmDialog::OnButton(Scene* scene, const void* argument) {
  auto* dialog = static_cast<ExitConfirmDialog*>(scene);
  const auto& event = *static_cast<const platform::ButtonEvent*>(argument);
  if (event.device != 0) return;  // the pad has no say here
  namespace dik = platform::dik;
  switch (event.code) {
    case dik::kY:
      dialog->Choose(true, true);
      break;
    case dik::kN:
      dialog->Choose(false, true);
      break;
    case dik::kEnter:
    case dik::kNumpadEnter:
      dialog->SetState(1);
      break;
    case dik::kUp:
    case dik::kLeft:
    case dik::kRight:
    case dik::kDown:
      dialog->Choose(!dialog->IsYesSelected(), false);
      break;
    default:
      break;
  }
}

void ExitConfirmDialog::OnIgnoredEvent(Scene*, const void*) {}

void ExitConfirmDialog::OnYesClicked(void* dialog, const platform::Point*) {
  static_cast<ExitConfirmDialog*>(dialog)->Choose(true, true);
}

void ExitConfirmDialog::OnNoClicked(void* dialog, const platform::Point*) {
  static_cast<ExitConfirmDialog*>(dialog)->Choose(false, true);
}

}  // namespace gui
