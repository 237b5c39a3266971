/*
 * Collects the per-screen picture writers into one table and runs them. PictureWriters builds the
 * table once, as a function-local static on first call, and the table's entry order is the order
 * in which the writers run.
 */
#include "tools/dataset/picture_set.h"

#include "tools/dataset/battle_pictures.h"
#include "tools/dataset/camp_pictures.h"
#include "tools/dataset/config_pictures.h"
#include "tools/dataset/equip_pictures.h"
#include "tools/dataset/map_pictures.h"
#include "tools/dataset/party_pictures.h"
#include "tools/dataset/shop_pictures.h"
#include "tools/dataset/story_data.h"
#include "tools/dataset/system_pictures.h"
#include "tools/dataset/title_pictures.h"

namespace dataset {

const std::vector<PictureWriter>& PictureWriters() {
  static const std::vector<PictureWriter> writers{
      {"the engine", WriteSystemPictures},      {"the settings screen", WriteConfigPictures},
      {"the title screen", WriteTitlePictures}, {"the map", WriteMapPictures},
      {"the shop", WriteShopPictures},          {"the camp menu", WriteCampPictures},
      {"the equipment screen", WriteEquipPictures}, {"the battle", WriteBattlePictures},
      {"the party screen", WritePartyPictures}, {"the story", WriteStoryPictures},
  };
  return writers;
}

bool WriteAllPictures(const std::filesystem::path& folder) {
  for (const PictureWriter& writer : PictureWriters()) {
    // Stops at the first writer that fails. The later screens are then not written, and files from
    // earlier writers stay on disk.
    if (!writer.write(folder)) return false;
  }
  return true;
}

}  // namespace dataset
