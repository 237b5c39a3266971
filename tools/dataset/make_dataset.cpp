// Writes the synthetic data set the game runs on: make_dataset <folder>.
#include <cstdio>
#include <filesystem>

#include "tools/dataset/sound_data.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_dataset <folder>\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  if (!dataset::WriteSoundData(argv[1])) {
    std::fprintf(stderr, "make_dataset: the sounds could not be written\n");
    return 1;
  }
  return 0;
}
