#pragma once
// The data set's pictures of the spell-card equipment screen, as loose files
// in "<folder>/img/": the parts sheet, the faces, the card sheets of the six
// pages and the card detail sheets. Placeholders lettered with what they show.
#include <filesystem>
#include <string>

namespace dataset {

// The sheets the battle reads as well: the parts sheet "data040.png", the
// faces "data920.png" and the card detail sheets "data880_0S_0P.png" (sheet
// 0-2 and page 0-5 give S and P less one), each the one version of its file.
std::string MakeEquipPartsSheet();
std::string MakeFaceSheet();
std::string MakeCardDetailSheet(int sheet, int page);

// False when a file cannot be written.
bool WriteEquipPictures(const std::filesystem::path& folder);

}  // namespace dataset
