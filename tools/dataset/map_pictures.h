#pragma once
// The route select's and the map's pictures, as loose files in "<folder>/img/":
// the interface sheet "data020.png" (the party screen's, which holds the
// route select's pieces too), the name plates "data910.png", the face icons
// "data900.png", the portraits "chr_NN_01.png", the map backgrounds
// "cg101.png" to "cg103.png" and the camp's parts sheet "data030.png" (the map
// cuts its spots, cursor and boxes from it). Lettered placeholders.
#include <filesystem>

namespace dataset {

// Writes them all; false when a file cannot be written.
bool WriteMapPictures(const std::filesystem::path& folder);

}  // namespace dataset
