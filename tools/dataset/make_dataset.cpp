// Writes the synthetic data set the game runs on: make_dataset <folder>.
// Text files (CSV tables, scenarios, the animation file) go into a
// compressed "text.dat" pack; the other kinds are loose files in their
// folders, as "読込先ファイル.ini" says.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/platform/codepage.h"
#include "tools/dataset/animation_writer.h"
#include "tools/dataset/battle_pictures.h"
#include "tools/dataset/config_pictures.h"
#include "tools/dataset/equip_pictures.h"
#include "tools/dataset/database_writer.h"
#include "tools/dataset/system_pictures.h"
#include "tools/dataset/party_pictures.h"
#include "tools/dataset/shop_pictures.h"
#include "tools/dataset/map_pictures.h"
#include "tools/dataset/title_pictures.h"
#include "tools/dataset/camp_pictures.h"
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
    if (!dataset::WriteSystemPictures(d.folder)) throw std::runtime_error("cannot write the engine's pictures");
    if (!dataset::WriteConfigPictures(d.folder)) throw std::runtime_error("cannot write the settings screen's pictures");
    if (!dataset::WriteTitlePictures(d.folder)) throw std::runtime_error("cannot write the title screen's pictures");
    // The map writes pictures the camp and the party also make: theirs, written later, are kept.
    if (!dataset::WriteMapPictures(d.folder)) throw std::runtime_error("cannot write the map's pictures");
    if (!dataset::WriteShopPictures(d.folder)) throw std::runtime_error("cannot write the shop's pictures");
    if (!dataset::WriteCampPictures(d.folder)) throw std::runtime_error("cannot write the camp menu's pictures");
    if (!dataset::WriteEquipPictures(d.folder)) throw std::runtime_error("cannot write the equipment screen's pictures");
    if (!dataset::WriteBattlePictures(d.folder)) throw std::runtime_error("cannot write the battle's pictures");
    if (!dataset::WritePartyPictures(d.folder)) throw std::runtime_error("cannot write the party screen's pictures");
    // The game's tables and scenarios join d.textFiles here as they are built.
    for (auto& file : dataset::GameDatabaseFiles()) d.textFiles.push_back(std::move(file));
    d.textFiles.push_back({dataset::FirstStorySheetName(), dataset::MakeFirstStorySheet()});
    if (!dataset::WriteStoryPictures(d.folder)) throw std::runtime_error("cannot write the story's pictures");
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
