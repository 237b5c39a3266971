// Writes the synthetic data set the game runs on: make_dataset <folder>.
// Text files (CSV tables, scenarios, the animation file) go into a
// compressed "text.dat" pack; the other kinds are loose files in their
// folders, as "読込先ファイル.ini" says.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/codepage.h"
#include "tools/dataset/animation_writer.h"
#include "tools/dataset/database_writer.h"
#include "tools/dataset/picture_set.h"
#include "tools/dataset/sound_data.h"
#include "tools/dataset/story_data.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/save_writer.h"

namespace {

struct Dataset {
  std::filesystem::path folder;
  std::vector<fixture::PackFile> textFiles;  // CP932 names, packed into "text.dat"
};

void WritePackConfig(const Dataset& d) {
  fixture::WriteFileTo(d.folder, "読込先ファイル.ini",
                       fixture::MakeTextLines({"text=text.dat", "img=", "se=", "voice=", "bgm=", "movie="}));
}

void WriteLooseFolders(const Dataset& d) {
  for (const char* kind : {"img", "se", "voice", "bgm", "movie"}) {
    std::filesystem::create_directories(d.folder / kind);
  }
}

void WriteTextPack(const Dataset& d) {
  fixture::WriteFileTo(d.folder, "text.dat", fixture::MakeResourcePack(d.textFiles, fixture::Compression::Zlib));
}

}  // namespace


int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_dataset <folder>\n");
    return 2;
  }
  try {
    Dataset d;
    d.folder = argv[1];
    std::filesystem::create_directories(d.folder);
    WritePackConfig(d);
    WriteLooseFolders(d);
    for (const dataset::PictureWriter& writer : dataset::PictureWriters()) {
      if (!writer.write(d.folder)) throw std::runtime_error(std::string("cannot write the pictures of ") + writer.what);
    }
    // The game's tables and scenarios join d.textFiles here as they are built.
    for (auto& file : dataset::GameDatabaseFiles()) d.textFiles.push_back(std::move(file));
    for (const dataset::StorySheet& sheet : dataset::MakeStorySheets()) {
      d.textFiles.push_back({platform::Utf8ToCp932(sheet.name), sheet.csv});
    }
    d.textFiles.push_back({platform::Utf8ToCp932("アニメーション.lao"), dataset::MakeAnimationFile(dataset::LocationBattleBackgrounds())});
    WriteTextPack(d);
    fixture::WriteFileTo(d.folder, "trial.dat", fixture::MakeSaveFile(dataset::MakeTrialSave()));
    if (!dataset::WriteSoundData(d.folder)) throw std::runtime_error("the sounds could not be written");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_dataset: %s\n", e.what());
    return 1;
  }
  return 0;
}
