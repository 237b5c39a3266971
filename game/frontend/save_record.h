#pragma once
// The contents of a save file as plain values: what the codec decodes into
// and encodes from. A record that DecodeSaveFile returned is sound: every
// value that indexes a table is in range, so applying it cannot fail.
//
// File layout (little-endian int32 unless said otherwise; n = reserve count):
//    0 version (1)            4 chapter               8 part
//   12 display chapter       16 hours                20 money
//   24 rank name, 10 bytes NUL-padded                34 battles won
//   38 battles fought        42 free battles         46 part-held flag
//   50 clear flags 0-6       78 party slots 0-5, 28 bytes each:
//        character, join number, hour counter, status flags, 3 equipped cards
//  246 reserve count n      250 n reserve entries, 12 bytes each:
//        character, join number, hour counter
//  250+12n free spots 1-4    266+12n spot re-roll mark
//  270+12n spell cards 0-101, 12 bytes each: learned, NEW, points
// 1494+12n category filter flags 0-11; the file ends at 1542+12n.
// A flag is written as 0 or 1 and read as set when it is not 0.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/util/string.h"

namespace frontend {

inline constexpr int kSaveFileVersion = 1;
inline constexpr size_t kSaveFileBaseSize = 1542;  // the size with an empty reserve
inline constexpr size_t kReserveEntrySize = 12;
inline constexpr size_t kRankFieldSize = 10;
inline constexpr int kSavedSpellCards = 102;
inline constexpr int kSavedCategoryFilters = 12;
inline constexpr int kSavedClearFlags = 7;
inline constexpr int kSavedPartySlots = 6;
inline constexpr int kFreeSpots = 4;

// A party slot; a reserve entry holds only character, join number and hour
// counter (status flags 0, no cards).
struct SavedMember {
  int character = -1;  // -1 empty, else 1 … 34
  int joinNumber = 0;
  int hourCounter = 0;
  int statusFlags = 0;
  std::array<int, 3> equip{-1, -1, -1};  // spell-table rows, -1 empty

  bool operator==(const SavedMember&) const = default;
};

struct SavedSpellCard {
  bool learned = false;
  bool isNew = false;
  int points = 0;

  bool operator==(const SavedSpellCard&) const = default;
};

// The head of a save file: what a slot of the save/load screen shows.
struct SaveSummary {
  int version = kSaveFileVersion;
  int chapter = 0;
  int part = 0;
  int displayChapter = 0;
  int hours = 0;
  int money = 0;
  utility::String rankName = "Easy";  // as stored: up to the first NUL of the field
  int wins = 0;
  int battles = 0;

  bool operator==(const SaveSummary&) const = default;
};

struct SaveRecord {
  SaveSummary head;
  int freeBattles = 0;
  bool partHeld = false;
  std::array<bool, kSavedClearFlags> clearFlags{};
  std::array<SavedMember, kSavedPartySlots> party{};
  std::vector<SavedMember> reserve;
  std::array<int, kFreeSpots> freeSpots{-1, -1, -1, -1};  // location rows, -1 none
  int spotRerollAt = 0;
  std::array<SavedSpellCard, kSavedSpellCards> cards{};
  std::array<bool, kSavedCategoryFilters> categoryFilters{};

  bool operator==(const SaveRecord&) const = default;
};

}  // namespace frontend
