/*
 * Carries out the game's progress and party rules over the tables the loaders filled: lookups that
 * fall back to shared empty entries, the hour clock, reserve ordering, the story row's party
 * changes, and spell card learning and points. Counter arithmetic goes through the platform's
 * saturating helpers, so loaded values at the top of their range do not wrap. ApplyStoryParty
 * reads the story table and the clear flags, and changes the party, the reserve and the shared
 * SpellTable.
 */
#include "game/data/game_data.h"

#include <algorithm>
#include <utility>

#include "engine/platform/saturate.h"
#include "engine/util/sjis.h"
#include "game/data/data_errors.h"

namespace data {

// Every spell category starts shown in the filter.
GameData::GameData() { categoryFilter_.fill(true); }

int GameData::CountClearFlags() const {
  return static_cast<int>(std::count(clearFlags_.begin(), clearFlags_.end(), true));
}

const EnemySpellSet& GameData::GetEnemySpellSet(int id) const {
  static const EnemySpellSet kNone;
  // The id's position here is the index of its set. For example, id 107 sits at position 38, so it
  // selects set 38. An unknown id reports the error and falls back to set 0.
  const auto found = std::find(EnemySpellIds.begin(), EnemySpellIds.end(), id);
  size_t n = 0;
  if (found != EnemySpellIds.end()) {
    n = static_cast<size_t>(found - EnemySpellIds.begin());
  } else {
    ReportDataError(SJ("敵スペルデータが存在しません。"));
  }
  // The function-local empty set lets a caller always get a lasting reference, even when no sets
  // were loaded.
  return n < enemySpells_.size() ? enemySpells_[n] : kNone;
}

const EnemyRoutineTable& GameData::GetEnemyRoutineTable(int index) const {
  static const EnemyRoutineTable kNone;
  // Any index out of range, negative ones included, returns the shared empty table, so callers
  // need not check the count first.
  if (index < 0 || index >= static_cast<int>(enemyRoutines_.size())) return kNone;
  return enemyRoutines_[static_cast<size_t>(index)];
}

const RoleGroup& GameData::GetRoleGroup(int index) const {
  static const RoleGroup kNone{};
  if (index < 0 || index >= static_cast<int>(roleGroups_.size())) return kNone;
  return roleGroups_[static_cast<size_t>(index)];
}

int GameData::HoursAfterLastPart(int hours, int part) {
  using platform::SaturatingMul, platform::SaturatingSub;
  // For example, 10 hours at part 5 gives 10 + 8 × (7 − 5) = 26. At part 7 the hours stay as they
  // are.
  return platform::SaturatingAdd(hours, SaturatingMul(kStoryPartHours, SaturatingSub(kParts - 1, part)));
}

void GameData::PassHours(int hours) {
  // Party counters only rise, and their status flags are cleared. Reserve counters rise but stop
  // at 0: −10 after 4 hours becomes −6, and after 20 hours it becomes 0.
  hours_ = platform::SaturatingAddUpTo(hours_, hours, hourLimit_);
  for (PartyMember& member : party_) {
    member.SetHourCounter(platform::SaturatingAdd(member.GetHourCounter(), hours));
    member.SetStatusFlags(0);
  }
  for (PartyMember& member : reserve_) member.SetHourCounter(platform::SaturatingAddUpTo(member.GetHourCounter(), hours, 0));
}

void GameData::SetPartyMember(int slot, int character) {
  PartyMember& member = party_.at(slot);
  member.SetCharacter(character);
  member.SetHourCounter(0);
}

void GameData::TidyReserve() {
  // Empty entries are removed first, so they take no part in the ordering.
  std::erase_if(reserve_, [](const PartyMember& m) { return m.GetCharacter() == -1; });
  for (size_t i = 0; i < reserve_.size(); ++i) {
    for (size_t j = i + 1; j < reserve_.size(); ++j) {
      PartyMember& a = reserve_[i];
      PartyMember& b = reserve_[j];
      // This is a pairwise exchange sort. Counters 3 and 5 swap so that 5 comes first, and equal
      // counters put the smaller join number first.
      const bool swap = a.GetHourCounter() < b.GetHourCounter() ||
                        (a.GetHourCounter() == b.GetHourCounter() && a.GetJoinNumber() > b.GetJoinNumber());
      if (swap) {
        // Entries change places without their status flags or equipment.
        PartyMember held;
        held.Assign(a, false);
        a.Assign(b, false);
        b.Assign(held, false);
      }
    }
  }
}

namespace {

// Starting equipment of a chapter's opening, slot by slot.
using StartingEquipment = std::array<std::array<int, 3>, 6>;
constexpr StartingEquipment kChapter0Equipment = {{
    {0, 1, 77}, {30, 31, 95}, {64, 66, 67}, {78, 79, 94}, {84, 85, 86}, {99, 100, 101},
}};
constexpr StartingEquipment kChapter1Equipment = {{
    {3, 4, 31}, {12, 13, 100}, {60, 61, 101}, {63, 64, 85}, {75, 77, 86}, {93, 94, 95},
}};

}  // namespace

void GameData::ApplyStoryParty() {
  if (chapter_ < 0 || chapter_ >= static_cast<int>(story_.size()) || part_ < 0 || part_ >= kParts) {
    // No story row for this step: the table lacks it.
    ReportBadRow(SJ("ストーリー.csv"), chapter_ * kParts + part_);
    return;
  }
  const StoryRow& row = story_[static_cast<size_t>(chapter_)][static_cast<size_t>(part_)];

  if (part_ == 0) {
    reserve_.clear();
    // Part 0 opens a chapter: the reserve is emptied, and the six slots take join numbers 1 to 6.
    for (int i = 0; i < kPartySlots; ++i) party_[i].SetJoinNumber(i + 1);
  }
  int nextJoin = 7;
  // New joiners number on from 7, or from one past the highest reserve number. Reserve numbers 7
  // and 9 give 10.
  for (const PartyMember& m : reserve_) nextJoin = std::max(nextJoin, platform::SaturatingAdd(m.GetJoinNumber(), 1));

  auto addJoiner = [&](const utility::String& column) {
    if (column.IsEmpty()) return;
    PartyMember joiner;
    joiner.SetCharacter(column.ToInt());
    joiner.SetJoinNumber(nextJoin);
    nextJoin = platform::SaturatingAdd(nextJoin, 1);
    reserve_.push_back(std::move(joiner));
  };
  if (part_ != 0) {
    // Points are added before the leavers are cleared, so cards equipped by leaving members still
    // gain them.
    AddSpellPoints(row.cardPoints);
    for (const utility::String& column : row.party) addJoiner(column);
  } else {
    for (int i = 0; i < kPartySlots; ++i) {
      const utility::String& column = row.party[static_cast<size_t>(i)];
      // An empty column gives −1, an empty slot. SetPartyMember also resets the slot's hour
      // counter to 0.
      SetPartyMember(i, column.IsEmpty() ? -1 : column.ToInt());
    }
    addJoiner(row.party[6]);
    addJoiner(row.party[7]);
  }

  // Each leaver is removed from the reserve, and any party slot holding that character is cleared.
  for (const utility::String& column : row.leavers) {
    if (column.IsEmpty()) continue;
    const int leaver = column.ToInt();
    std::erase_if(reserve_, [leaver](const PartyMember& m) { return m.GetCharacter() == leaver; });
    for (PartyMember& m : party_) {
      if (m.GetCharacter() == leaver) m.Clear();
    }
  }

  for (const utility::String& column : row.cards) {
    // Columns number cards from 1. A number outside the table makes SpellTable.at throw
    // std::out_of_range.
    if (!column.IsEmpty()) LearnSpellCard(column.ToInt() - 1);
  }

  if (part_ == 0) {
    const StartingEquipment* equipment = nullptr;
    // Chapter 0 gets its equipment only without clear flag 1, and chapter 1 only without clear
    // flag 0. The set then overwrites every equip slot of all six members.
    if (chapter_ == 0 && !clearFlags_[1]) equipment = &kChapter0Equipment;
    if (chapter_ == 1 && !clearFlags_[0]) equipment = &kChapter1Equipment;
    if (equipment != nullptr) {
      for (int i = 0; i < kPartySlots; ++i) {
        for (int s = 0; s < PartyMember::kEquipSlots; ++s) party_[i].SetEquip(s, (*equipment)[i][s]);
      }
    }
  }
}

void GameData::LearnSpellCard(int index) {
  SpellCard& card = SpellTable.at(index);
  // NEW is set only on the first learning; learning a card again leaves its NEW flag as it is.
  if (!card.learned) card.isNew = true;
  card.learned = true;
}

void GameData::ClearNewFlags() {
  // Only card rows 0 to 101 are cleared; rows 102 to 107 are left untouched.
  for (int i = 0; i < kSpellCardCount; ++i) SpellTable[i].isNew = false;
}

void GameData::AddSpellPoints(int points) {
  for (const PartyMember& member : party_) {
    for (int s = 0; s < PartyMember::kEquipSlots; ++s) {
      // −1 is an empty slot; a value outside the table (a damaged save) is skipped too.
      const int card = member.GetEquip(s);
      // A card equipped in two slots gains the points twice.
      if (card >= 0 && card < kSpellTableRows) {
        SpellTable[card].points = platform::SaturatingAdd(SpellTable[card].points, points);
      }
    }
  }
}

int GameData::GetSpellCategory(int index) const {
  const utility::String& category = SpellTable.at(index).category;
  for (int i = 0; i < kSpellCategoryCount; ++i) {
    // This is an exact text comparison against the twelve names; when none matches, the result is
    // −1.
    if (SpellCategoryNames[i] == category) return i;
  }
  return -1;
}

bool GameData::PrepareLocationBattle(const utility::String& locationNumber) {
  // The battle tag's location numbers "1" … "15" and their location rows.
  static constexpr int kRows[kLocationCount] = {7, 13, 6, 9, 12, 2, 8, 3, 1, 11, 5, 4, 10, 0, 14};
  int row = -1;
  for (int n = 1; n <= kLocationCount; ++n) {
    // Only the exact text "1" to "15" matches, so "02" or " 2" gives false. At most one n can
    // match.
    if (locationNumber == utility::FormatString("%d", n)) row = kRows[n - 1];
  }
  if (row < 0) return false;
  battleLocation_ = row;
  return true;
}

void GameData::CountLocationBattle() {
  battles_ = platform::SaturatingAdd(battles_, 1);  // a loaded count may be at the top already
  // The empty text makes the correction use the game's own rank, with this battle left out.
  UpdateCorrection(true, utility::String());
}

}  // namespace data
