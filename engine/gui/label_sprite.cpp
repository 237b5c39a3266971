/*
 * Stores and replays a label only when it differs from the current one.
 */
#include "engine/gui/label_sprite.h"

namespace gui {

void LabelSprite::SetLabel(const utility::String& label) {
  if (label == label_) return;
  label_ = label;
  GetNormalLook().PlayLabel(label, nullptr);
}

}  // namespace gui
