#pragma once
// Lettering for the data set's placeholder pictures, so a player can tell
// the placeholders apart. Drawn with the installed Japanese font; without
// one the pictures simply stay plain.
#include <cstdint>
#include <string_view>
#include <vector>

namespace dataset {

// Letters `utf8` into the ARGB picture `pixels` (`width` x `height`, rows back
// to back) with the text's cell top-left at (x, y), blended over what is there.
// `cellHeight` is the full character cell in pixels.
void DrawPlaceholderText(std::vector<uint32_t>& pixels, int width, int height, int x, int y, std::string_view utf8,
                         uint32_t argb, int cellHeight);

}  // namespace dataset
