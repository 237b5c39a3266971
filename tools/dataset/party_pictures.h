#pragma once
// The party formation's pictures, as loose files in "<folder>/img/": the
// interface sheet "data020.png" (frames, cursors, digits, icons, condition
// labels, guide lines, and the route select's pieces), the name plates "data910.png", and per character
// the panel "pm2_NN.png", the profile pages "pm_NN.png" and the portrait
// "chr_NN_01.png" (with the page portraits 35 to 45). Lettered placeholders.
#include <filesystem>
#include <string>

namespace dataset {

// The interface sheet "data020.png", which the route select and the battle
// read as well: every screen's pieces on the one sheet.
std::string MakePartySheet();
std::string MakeNamePlates();
std::string MakeMemberPanel(int character);
std::string MakeProfilePages(int character);
std::string MakePortrait(int number);

// Writes them all; false when a file cannot be written.
bool WritePartyPictures(const std::filesystem::path& folder);

}  // namespace dataset
