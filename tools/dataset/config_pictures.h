#pragma once
// The data set's pictures of the start-up settings screen, as loose files in
// "<folder>/img/": the settings sheet every widget draws from. Placeholders lettered with what each region shows.
#include <filesystem>
#include <string>

namespace dataset {

// The sheet (600 x 400): rows, radio ticks, gauge, key binding panel pieces
// and the start button's caption, glow and frame at the places the screen's
// layout reads them from.
std::string MakeConfigSheet();

// Writes the sheet (the background "edcg018.png" is the title screen's);
// false when a file cannot be written.
bool WriteConfigPictures(const std::filesystem::path& folder);

}  // namespace dataset
