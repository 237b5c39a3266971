#pragma once
// The shop's pictures, as loose files in "<folder>/img/": the background
// "cg105.png", the shop sheet "data145.png" (goods rows, descriptions, money
// panel and digits, item cursor, message window, guide) and the shopkeeper
// "chr_49_01.png"; the members' status pictures "pm2_NN.png" come with the party's.
// Placeholders lettered with what each piece stands for.
#include <filesystem>
#include <string>

namespace dataset {

std::string MakeShopBackground();
// 640 x 480: every piece at the place the shop's layout cuts it from.
std::string MakeShopSheet();
std::string MakeShopKeeper();

// Writes the shop's pictures; false when a file cannot be written.
bool WriteShopPictures(const std::filesystem::path& folder);

}  // namespace dataset
