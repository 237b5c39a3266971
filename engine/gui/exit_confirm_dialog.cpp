#include "engine/gui/exit_confirm_dialog.h"

namespace gui {

void ExitConfirmDialog::Reset() {
  decided_ = false;
  yesSelected_ = true;
}

int ExitConfirmDialog::Run(int /*frameMs*/) { return decided_ ? 1 : 0; }

void ExitConfirmDialog::Choose(bool yes) {
  yesSelected_ = yes;
  decided_ = true;
}

}  // namespace gui
