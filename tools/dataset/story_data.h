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

struct StorySheet {
  std::string name;  // UTF-8 file name
  std::string csv;   // CP932, CR LF
};
// The side story the map's shop spot starts after part `part` of `chapter`:
// the part's sheet name with "+" before ".csv" ("01_00+.csv").
std::string SideStorySheetName(int chapter, int part);
// Every sheet the game starts: each chapter's parts 0 … 7 (the first part is
// the sheet above), short, each with its opening, pages, a battle where the
// part has one and its end; and the side stories after parts 0 … 6.
std::vector<StorySheet> MakeStorySheets();
// Writes them into <folder>/text/ (loose data sets); false when one cannot be written.
bool WriteStorySheets(const std::filesystem::path& folder);

}  // namespace dataset
