// Writes the synthetic data set the game runs on: make_dataset <folder>.
#include <cstdio>
#include <filesystem>

#include "tools/dataset/animation_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_dataset <folder>\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  if (!dataset::WriteAnimationFile(argv[1])) return 1;
  return 0;
}
