/*
 * Copies a save file's decoded head into the slot's summary fields, and only once both the read
 * and the decode have succeeded; otherwise it returns false.
 */
#include "game/frontend/save_slot_panel.h"

#include <new>

#include "game/frontend/save_file.h"

namespace frontend {

bool SaveSlotPanel::ReadSummary() {
  try {
    const auto bytes = ReadSaveFileBytes(fileName_);
    if (!bytes) return false;
    const auto head = DecodeSaveSummary(*bytes);
    if (!head) return false;
    chapter_ = head->chapter;
    part_ = head->part;
    displayChapter_ = head->displayChapter;
    hours_ = head->hours;
    money_ = head->money;
    rankName_ = head->rankName;
    wins_ = head->wins;
    battles_ = head->battles;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace frontend
