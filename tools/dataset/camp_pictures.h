#pragma once
// The camp menu's own pictures, as loose files in "<folder>/img/": the
// background "cg101.png", the portrait sheet "data900.png" (a lettered cell
// per character), the caption sheet "data030.png" (entries, rest window,
// guide strip, faces' backing, and the map's pieces), and the
// encyclopedia's sheet and pages "help<tab>_<topic>_<page>.png".
// The menu parts it shares with the slot screens come with the title's pictures.
#include <filesystem>
#include <string>

namespace dataset {

std::string MakeCampBackground();
// 1024 x 640: 128-pixel cells, eight to a row, for characters 1-40.
std::string MakePortraitSheet();
std::string MakeCampCaptionSheet();
// The encyclopedia's sheet "help_data.png" and its 432 x 404 pages.
std::string MakeBookSheet();
std::string MakeBookPage(int tab, int topic, int page);

// Writes them; false when a file cannot be written.
bool WriteCampPictures(const std::filesystem::path& folder);

}  // namespace dataset
