#pragma once
// The data set's engine pictures, as loose files in "<folder>/img/": the exit
// dialog's "終了確認.png" and the 59 transition masks (640 x 480 grey).
// Placeholders of the right sizes: plain shapes with their lettering.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dataset {

// The dialog picture: the 213 x 121 window above its two choices (Yes at
// x 0, No at x 88; 88 x 21 each, from row 121).
std::string MakeExitDialogPicture();
// Mask `index` of the transition table: a grey pattern of its own kind
// (sweeps, blinds, circles, checks), 640 x 480 grey levels.
std::vector<uint8_t> MakeTransitionMask(size_t index);

// Writes <folder>/img/終了確認.png; false when it cannot be written.
bool WriteExitDialogPicture(const std::filesystem::path& folder);
// Writes the dialog picture and every mask; false when a file cannot be written.
bool WriteSystemPictures(const std::filesystem::path& folder);

}  // namespace dataset
