/*
 * Runs the exit dialog as a scene. Init loads the picture and builds two check boxes and a window
 * sprite, then Reset puts it in the choosing state with Yes selected. Every keyboard and click
 * path goes through Choose, which keeps one box checked and may set the decided sub-state; Run
 * only draws and reports that flag.
 */
#include "engine/gui/exit_confirm_dialog.h"

#include "engine/platform/buttons.h"
#include "engine/platform/key_codes.h"
#include "engine/platform/message_box.h"

namespace gui {

ExitConfirmDialog::ExitConfirmDialog() = default;

void ExitConfirmDialog::Init() {
  picture_.Load(ExitDialogPictureName(), false, true, false);
  SetButtonDownHandler(OwnHandler<&ExitConfirmDialog::OnButton>);
  SetButtonUpHandler(OnIgnoredEvent);
  SetupCheckBox(no_, ExitDialogNoLayout(&picture_));
  no_.SetClickCallback<&ExitConfirmDialog::OnNoClicked>(this);
  SetupCheckBox(yes_, ExitDialogYesLayout(&picture_));
  yes_.SetClickCallback<&ExitConfirmDialog::OnYesClicked>(this);
  SetupSprite(window_, ExitDialogWindowLayout(&picture_));
  // Reset comes last, so the boxes' checked flags and the sub-state follow the dialog's rule
  // whatever the layouts set.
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

void ExitConfirmDialog::OnButton(const platform::ButtonEvent& event) {
  if (event.device != 0) return;  // the pad has no say here
  if (const auto answer = platform::YesNoAnswerOfKey(event.code)) {
    Choose(*answer == platform::MessageBoxResult::Yes, true);
    return;
  }
  namespace dik = platform::dik;
  switch (event.code) {
    case dik::kEnter:
    case dik::kNumpadEnter:
      SetState(1);
      break;
    case dik::kUp:
    case dik::kLeft:
    case dik::kRight:
    case dik::kDown:
      // Any arrow key swaps the choice without deciding; for example, Yes selected and Left
      // pressed gives No checked and Yes cleared, with the state still 0.
      Choose(!IsYesSelected(), false);
      break;
    default:
      break;
  }
}

void ExitConfirmDialog::OnIgnoredEvent(Scene&, const platform::ButtonEvent&) {}

void ExitConfirmDialog::OnYesClicked(const platform::Point&) { Choose(true, true); }

void ExitConfirmDialog::OnNoClicked(const platform::Point&) { Choose(false, true); }

}  // namespace gui
