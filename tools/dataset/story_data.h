#pragma once
// The data set's first story part: the scenario sheet "01_00.csv" and the
// pictures it names, with the message box "mesbox.png", as placeholders of
// the right sizes lettered with their names.
#include <filesystem>
#include <string>
#include <vector>

namespace dataset {

// The sheet (CP932, CR LF): music and a background, the message box sliding
// in, ruby text with "@" and a voice, a timed wait with an effect sound, a
// transition, a bgm tag, automatic mode, a battle line and "<clear>".
std::string MakeFirstStorySheet();
// The file name of the first story part's sheet ("01_00.csv", UTF-8).
const char* FirstStorySheetName();
// Every picture the sheet and the story scene name, under <folder>/img/; false when one cannot be written.
bool WriteStoryPictures(const std::filesystem::path& folder);
// Writes the sheet as <folder>/text/01_00.csv (loose data sets); false when it cannot be written.
bool WriteFirstStorySheet(const std::filesystem::path& folder);

}  // namespace dataset
