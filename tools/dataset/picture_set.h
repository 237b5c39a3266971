#pragma once
// Every picture writer of the data set, one per screen. A picture has one
// writer: a sheet several screens cut from is drawn by one of them with the
// others' pieces.
#include <filesystem>
#include <vector>

namespace dataset {

struct PictureWriter {
  const char* what;  // the screen, for error messages
  bool (*write)(const std::filesystem::path& folder);
};

// In writing order.
const std::vector<PictureWriter>& PictureWriters();
// Runs every writer into <folder>/img/; false when one fails.
bool WriteAllPictures(const std::filesystem::path& folder);

}  // namespace dataset
