#pragma once
// The data set's own battle pictures, as loose files in "<folder>/img/": every
// sheet the battle screen alone cuts cells from (the sheets it shares come with
// the party, equipment, camp and title pictures), at its size, each cell drawn
// as a lettered placeholder in the place the screen looks for it.
#include <filesystem>
#include <string>
#include <vector>

namespace dataset {

struct NamedPicture {
  std::string name;  // UTF-8 file name under img/
  std::string png;
};

// Every battle picture, in no particular order.
std::vector<NamedPicture> MakeBattlePictures();
// Writes them; false when a file cannot be written.
bool WriteBattlePictures(const std::filesystem::path& folder);

}  // namespace dataset
