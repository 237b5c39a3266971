#pragma once
// A plain ARGB picture for the data set's placeholders: filled boxes and
// lettering, written out as PNG.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dataset/placeholder_text.h"
#include "tools/fixture/image_writer.h"

namespace dataset {

// The text of the confirming strips the guides fade to: the decide and cancel keys.
inline constexpr std::string_view kConfirmGuide = "X:はい　Z:いいえ";

class PlaceholderCanvas {
public:
  PlaceholderCanvas(int width, int height, uint32_t argb = 0)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), argb) {}

  void Fill(int x, int y, int w, int h, uint32_t argb) {
    const int x0 = std::max(x, 0), x1 = std::min(x + w, width_);
    if (x0 >= x1) return;
    for (int py = std::max(y, 0); py < y + h && py < height_; ++py) {
      const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(py) * width_;
      std::fill(row + x0, row + x1, argb);
    }
  }
  void Box(int x, int y, int w, int h, uint32_t fill, uint32_t border) {
    Fill(x, y, w, h, border);
    Fill(x + 1, y + 1, w - 2, h - 2, fill);
  }
  void Text(int x, int y, std::string_view utf8, int cell = 20, uint32_t argb = 0xFFFFFFFFu) {
    DrawPlaceholderText(pixels_, width_, height_, x, y, utf8, argb, cell);
  }
  // A guide strip of 634 x 26 and its text. The strip is opaque: where a
  // scene lays a confirming strip beneath, that one shows only once this
  // one has faded out.
  void Guide(int x, int y, std::string_view utf8) {
    Box(x, y, 634, 26, 0xFF182038u, 0xFF8090B0u);
    Text(x + 10, y + 4, utf8, 18);
  }
  std::string Png() const { return fixture::EncodePngRgba(width_, height_, pixels_); }

private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace dataset
