// The exit dialog's layout: three pieces of "終了確認.png" on the 640 x 480
// screen. Every look is one track with one key at frame 0; the motions hold
// still at frame 0. A choice shows its piece (from row 121) only while checked.
#include "engine/gui/exit_confirm_dialog.h"
#include "engine/gui/layout_keys.h"
#include "engine/util/sjis.h"

namespace gui {
namespace {

using layout::kClear;
using layout::kOpaque;

TrackLayout Motion(platform::Rect place) { return layout::StillMotion(place, layout::kStop); }

LookLayout Look(platform::Rect piece, platform::ArgbColor color) {
  return {{TrackLayout{0, {{.frameStart = 0, .imgRect = piece, .imgPos = {0, 0, piece.width, piece.height},
                            .color = color}}}}};
}

CheckBoxLayout Choice(graphics::TiledTexture* picture, const char* name, platform::Rect place, platform::Rect piece,
                      bool checked) {
  CheckBoxLayout layout;
  layout.checked = checked;
  layout.check = Look(piece, kOpaque);
  layout.sprite = {.name = name, .picture = picture, .motion = Motion(place), .normal = Look(piece, kClear)};
  return layout;
}

}  // namespace

const utility::String& ExitDialogPictureName() { return SJ("終了確認.png"); }

CheckBoxLayout ExitDialogNoLayout(graphics::TiledTexture* picture) {
  return Choice(picture, "m_cbxNo", {324, 266, 88, 21}, {88, 121, 88, 21}, false);
}

CheckBoxLayout ExitDialogYesLayout(graphics::TiledTexture* picture) {
  return Choice(picture, "m_cbxYes", {229, 266, 88, 21}, {0, 121, 88, 21}, true);
}

SpriteLayout ExitDialogWindowLayout(graphics::TiledTexture* picture) {
  return {.name = "m_sprWindow", .picture = picture, .motion = Motion({214, 180, 213, 121}),
          .normal = Look({0, 0, 213, 121}, kOpaque)};
}

}  // namespace gui
