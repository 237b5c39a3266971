#pragma once
// The data set's pictures of the spell-card equipment screen, as loose files
// in "<folder>/img/": the parts sheet, the faces, the card sheets of the six
// pages and the card detail sheets. Placeholders lettered with what they show.
#include <filesystem>

namespace dataset {

// False when a file cannot be written.
bool WriteEquipPictures(const std::filesystem::path& folder);

}  // namespace dataset
