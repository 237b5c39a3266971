#pragma once
// One entry of the slot list of the title and save/load screens: a sprite
// with its slot's file name, a valid flag and the summary of the file's head.
// The title scene builds eight: slots 0 … 6 and the new-game entry, which
// keeps an empty file name and is never summarised.
#include "engine/gui/sprite.h"
#include "engine/util/string.h"

namespace frontend {

class SaveSlotPanel : public gui::Sprite {
public:
  SaveSlotPanel() = default;

  // Reads the head of the file into the summary fields: true when the file is
  // a version-1 save that would load. A failure leaves the earlier summary in
  // place; only the valid flag tells whether it belongs to the file.
  bool ReadSummary();

  void SetFileName(const utility::String& name) { fileName_ = name; }
  const utility::String& GetFileName() const { return fileName_; }
  void SetValid(bool valid) { valid_ = valid; }
  bool IsValid() const { return valid_; }

  int GetChapter() const { return chapter_; }
  int GetPart() const { return part_; }
  int GetDisplayChapter() const { return displayChapter_; }
  int GetHours() const { return hours_; }
  int GetHourLimit() const { return hourLimit_; }
  int GetMoney() const { return money_; }
  // The rank name as the file stores it (a load recomputes the game's own).
  const utility::String& GetRankName() const { return rankName_; }
  int GetWins() const { return wins_; }
  int GetBattles() const { return battles_; }

private:
  utility::String fileName_;
  bool valid_ = false;
  int chapter_ = 0;
  int part_ = 0;
  int displayChapter_ = 0;
  int hours_ = 0;
  int hourLimit_ = 72;  // not in the file
  int money_ = 0;
  utility::String rankName_ = "Easy";
  int wins_ = 0;
  int battles_ = 0;
};

}  // namespace frontend
