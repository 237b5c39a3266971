/*
 * Builds the engine's placeholder system pictures and writes them as loose files. The exit dialog
 * picture takes its answer places from the dialog's own sprite layouts, so the lettering lands
 * where the engine shows each answer. Each transition mask is a 640 x 480 grey buffer from one of
 * eight patterns, picked by its table index. WriteSystemPictures writes the dialog first, then one
 * grey PNG per transition table entry under that entry's name, and returns false at the first
 * exception.
 */
#include "tools/dataset/system_pictures.h"

#include <cmath>
#include <exception>

#include "engine/graphics/transition_masks.h"
#include "engine/gui/exit_confirm_dialog.h"
#include "tools/dataset/placeholder_text.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

namespace dataset {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Clamps to 0…1, scales to 0…255 and rounds, so 0.5 gives lround(127.5) = 128.
uint8_t Level(double v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255.0)); }

// One pattern per kind: level 0 turns first.
uint8_t Pattern(size_t kind, int x, int y) {
  // Both fractions run 0…1 edge to edge, and cy is scaled by 0.75 = 480 / 640 so that distances
  // from the centre follow screen pixels.
  const double fx = x / double(kWidth - 1), fy = y / double(kHeight - 1);
  const double cx = fx - 0.5, cy = (fy - 0.5) * 0.75;
  // Index 8 and later repeat the patterns, so mask 8 matches mask 0.
  switch (kind % 8) {
    case 0: return Level(fx);                                    // left to right
    case 1: return Level(fy);                                    // top to bottom
    case 2: return Level(1.0 - fx);                              // right to left
    // A corner lies hypot(0.5, 0.375) = 0.625 from the centre, so the corners reach exactly 255.
    case 3: return Level(std::hypot(cx, cy) / 0.625);            // from the centre
    case 4: return Level(std::fmod(fx * 8.0, 1.0));              // vertical blinds
    case 5: return Level(std::fmod(fy * 6.0, 1.0));              // horizontal blinds
    // Squares of 40 pixels alternately add 0.5: at x 40, y 0 this gives 0.5, so level 128.
    case 6: return Level(((x / 40 + y / 40) % 2) * 0.5 + fy * 0.5);  // checks
    // atan2 gives −π…π, and the shift maps it to 0…1.
    default: return Level((std::atan2(cy, cx) + M_PI) / (2 * M_PI));  // clock sweep
  }
}

}  // namespace

// Where a sprite of the dialog stands on the screen.
platform::Rect Place(const gui::SpriteLayout& sprite) { return sprite.motion.keys.front().imgPos; }

std::string MakeExitDialogPicture() {
  constexpr int w = 213, h = 142;
  // Only the chosen answer shows its piece, so the window itself reads both
  // answers at their places, unchosen.
  const platform::Rect window = Place(gui::ExitDialogWindowLayout(nullptr));
  const platform::Rect yes = Place(gui::ExitDialogYesLayout(nullptr).sprite);
  const platform::Rect no = Place(gui::ExitDialogNoLayout(nullptr).sprite);
  // The window piece starts at the picture's origin, so layout places must be moved by the
  // window's screen position.
  const auto inWindow = [&](platform::Rect r) {
    return platform::Rect{r.x - window.x, r.y - window.y, r.width, r.height};
  };
  const platform::Rect yesPlace = inWindow(yes), noPlace = inWindow(no);
  std::vector<uint32_t> argb(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t& p = argb[size_t(y) * w + x];
      // Rows 0…120 hold the window. Rows 121…141 hold the two highlighted answers, 88 wide each.
      // Pixels from x 176 on in those rows stay 0, fully transparent.
      if (y < 121) {
        const bool border = x < 3 || y < 3 || x >= w - 3 || y >= 118;
        p = border ? 0xFFE0E0F0u : 0xE0203050u;  // the window
        if (yesPlace.Contains(x, y) || noPlace.Contains(x, y)) p = 0xFF405068u;
      } else if (x < 88) {
        p = 0xFF3090F0u;  // Yes, highlighted
      } else if (x < 176) {
        p = 0xFFF06040u;  // No, highlighted
      }
    }
  }
  DrawPlaceholderText(argb, w, h, 36, 40, "終了しますか？", 0xFFFFFFFFu, 23);
  DrawPlaceholderText(argb, w, h, yesPlace.x + 22, yesPlace.y, "はい", 0xFFB0B8C8u, 20);
  DrawPlaceholderText(argb, w, h, noPlace.x + 16, noPlace.y, "いいえ", 0xFFB0B8C8u, 20);
  DrawPlaceholderText(argb, w, h, 22, 121, "はい", 0xFFFFFFFFu, 20);
  DrawPlaceholderText(argb, w, h, 104, 121, "いいえ", 0xFFFFFFFFu, 20);
  return fixture::EncodePngRgba(w, h, argb);
}

std::vector<uint8_t> MakeTransitionMask(size_t index) {
  std::vector<uint8_t> grey(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) grey[size_t(y) * kWidth + x] = Pattern(index, x, y);
  }
  return grey;
}

bool WriteExitDialogPicture(const std::filesystem::path& folder) {
  try {
    // Any exception while encoding or writing becomes false.
    fixture::WriteFileTo(folder, "img/終了確認.png", MakeExitDialogPicture());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool WriteSystemPictures(const std::filesystem::path& folder) {
  // If the dialog fails, no mask is written. If a mask fails, the masks written before it stay on
  // disk.
  if (!WriteExitDialogPicture(folder)) return false;
  try {
    const auto& masks = graphics::TransitionMaskTable();
    for (size_t i = 0; i < masks.size(); ++i) {
      fixture::WriteFileTo(folder, std::string("img/") + masks[i].name,
                           fixture::EncodePngGrey(kWidth, kHeight, MakeTransitionMask(i)));
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
