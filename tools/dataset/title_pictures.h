#pragma once
// The title screen's pictures, as loose files in "<folder>/img/": the
// background "edcg018.png" and "black.png" (640 x 480), the menu sheet
// "data010.png" (slot entries, cursor, plates, guide texts, digits, rank
// words, information plates) and the chapter title sheet "data930.png".
// Placeholders lettered with what each piece stands for.
#include <filesystem>
#include <string>

namespace dataset {

std::string MakeTitleBackground();
std::string MakeBlackPicture();
// 976 x 480: every piece at the place the title screen's layouts cut it from.
std::string MakeTitleMenuSheet();
// 768 x 1000: the 56 chapter title strips and the title suffix.
std::string MakeChapterTitleSheet();

// Writes the four; false when a file cannot be written.
bool WriteTitlePictures(const std::filesystem::path& folder);

}  // namespace dataset
