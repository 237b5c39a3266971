/*
 * Moves game state between data::GameData and disk by way of SaveRecord. CaptureSaveRecord and
 * EncodeSaveFile produce the bytes for WriteSaveFile, and ReadSaveFileBytes, DecodeSaveFile and
 * ApplySaveRecord take them back. Loading decodes and validates the whole file before
 * ApplySaveRecord touches the game. Both file calls turn std::bad_alloc into a false result.
 */
#include "game/frontend/save_file.h"

#include <new>

#include "engine/platform/files.h"

namespace frontend {
namespace {

// Far above any real save (a few hundred reserve entries at most); a bigger
// file is not read into memory at all.
constexpr int64_t kMaxSaveFileBytes = 1 << 20;

// Copies a party slot's saved values, including the status flags and all three equip entries.
SavedMember Capture(const data::PartyMember& m) {
  SavedMember s;
  s.character = m.GetCharacter();
  s.joinNumber = m.GetJoinNumber();
  s.hourCounter = m.GetHourCounter();
  s.statusFlags = m.GetStatusFlags();
  for (int i = 0; i < 3; ++i) s.equip[static_cast<size_t>(i)] = m.GetEquip(i);
  return s;
}

}  // namespace

// Slot 3 gives .\save\save03.dat through the %02d pad.
utility::String SaveSlotFileName(int slot) { return utility::FormatString(".\\save\\save%02d.dat", slot); }

SaveRecord CaptureSaveRecord(data::GameData& game) {
  SaveRecord r;
  SaveSummary& h = r.head;
  h.chapter = game.GetChapter();
  h.part = game.GetPart();
  h.displayChapter = game.GetDisplayChapter();
  h.hours = game.GetHours();
  h.money = game.GetMoney();
  // The stored name is the one UpdateGameRank returns at capture time.
  h.rankName = game.UpdateGameRank(false);
  h.wins = game.GetWins();
  h.battles = game.GetBattles();
  r.freeBattles = game.GetFreeBattles();
  r.partHeld = game.IsPartHeld();
  for (int i = 0; i < kSavedClearFlags; ++i) r.clearFlags[static_cast<size_t>(i)] = game.GetClearFlag(i);
  for (int i = 0; i < kSavedPartySlots; ++i) r.party[static_cast<size_t>(i)] = Capture(*game.GetPartyMember(i));
  for (const data::PartyMember& m : game.GetReserve()) {
    // Reserve members keep only character, join number and hour counter. Status 0 and empty equip
    // (-1) fill the rest, and the encoder never writes those fields.
    r.reserve.push_back({m.GetCharacter(), m.GetJoinNumber(), m.GetHourCounter(), 0, {-1, -1, -1}});
  }
  r.freeSpots = {game.GetFreeSpot1(), game.GetFreeSpot2(), game.GetFreeSpot3(), game.GetFreeSpot4()};
  r.spotRerollAt = game.GetSpotRerollAt();
  for (int i = 0; i < kSavedSpellCards; ++i) {
    const data::SpellCard& card = *game.GetSpellCard(i);
    r.cards[static_cast<size_t>(i)] = {card.learned, card.isNew, card.points};
  }
  for (int i = 0; i < kSavedCategoryFilters; ++i) r.categoryFilters[static_cast<size_t>(i)] = game.GetCategoryFilter(i);
  return r;
}

void ApplySaveRecord(const SaveRecord& r, data::GameData& game) {
  // Built first: the only step that can fail (memory) happens before any change.
  std::vector<data::PartyMember> reserve(r.reserve.size());
  for (size_t i = 0; i < reserve.size(); ++i) {
    reserve[i].SetCharacter(r.reserve[i].character);
    reserve[i].SetJoinNumber(r.reserve[i].joinNumber);
    reserve[i].SetHourCounter(r.reserve[i].hourCounter);
  }

  const SaveSummary& h = r.head;
  game.SetChapter(h.chapter);
  game.SetPart(h.part);
  game.SetDisplayChapter(h.displayChapter);
  game.SetHours(h.hours);
  game.SetMoney(h.money);
  game.SetRankName(h.rankName);
  game.SetWins(h.wins);
  game.SetBattles(h.battles);
  game.SetFreeBattles(r.freeBattles);
  game.SetPartHeld(r.partHeld);
  for (int i = 0; i < kSavedClearFlags; ++i) game.SetClearFlag(i, r.clearFlags[static_cast<size_t>(i)]);
  for (int i = 0; i < kSavedPartySlots; ++i) {
    const SavedMember& s = r.party[static_cast<size_t>(i)];
    data::PartyMember& m = *game.GetPartyMember(i);
    m.SetCharacter(s.character);
    m.SetJoinNumber(s.joinNumber);
    m.SetHourCounter(s.hourCounter);
    m.SetStatusFlags(s.statusFlags);
    for (int e = 0; e < 3; ++e) m.SetEquip(e, s.equip[static_cast<size_t>(e)]);
  }
  // The whole reserve list is replaced by move, dropping whatever members it held.
  game.GetReserve() = std::move(reserve);
  game.SetFreeSpot1(r.freeSpots[0]);
  game.SetFreeSpot2(r.freeSpots[1]);
  game.SetFreeSpot3(r.freeSpots[2]);
  game.SetFreeSpot4(r.freeSpots[3]);
  game.SetSpotRerollAt(r.spotRerollAt);
  for (int i = 0; i < kSavedSpellCards; ++i) {
    data::SpellCard& card = *game.GetSpellCard(i);
    const SavedSpellCard& s = r.cards[static_cast<size_t>(i)];
    card.learned = s.learned;
    card.isNew = s.isNew;
    card.points = s.points;
  }
  for (int i = 0; i < kSavedCategoryFilters; ++i) game.SetCategoryFilter(i, r.categoryFilters[static_cast<size_t>(i)]);
  // The rank follows the loaded counts; the stored name only serves the slot list.
  game.UpdateCorrection(false, utility::String());
}

bool WriteSaveFile(data::GameData& game, const utility::String& path) {
  try {
    // Whatever the path, as the slots need it; a failure shows in the write.
    platform::MakeDirectory(kSaveFolder);
    // A read-only slot is refused, not replaced: the rename would not ask.
    if (platform::IsReadOnlyFile(path.View())) return false;
    const std::vector<uint8_t> bytes = EncodeSaveFile(CaptureSaveRecord(game));
    // Returns whatever WriteFileReplacing reports; the encoded bytes are passed as a string_view
    // over the vector.
    return platform::WriteFileReplacing(
        path.View(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::optional<std::vector<uint8_t>> ReadSaveFileBytes(const utility::String& path) {
  auto file = platform::File::Open(path.View());
  // A missing file and one over kMaxSaveFileBytes (1,048,576 bytes) both give nullopt before any
  // memory is allocated.
  if (!file || file->Size() > kMaxSaveFileBytes) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(file->Size()));
  // An empty file skips the read and returns an empty vector, which DecodeSaveFile then refuses as
  // too short. A short read gives nullopt.
  if (!bytes.empty() && file->ReadAt(0, bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
  return bytes;
}

bool ReadSaveFile(data::GameData& game, const utility::String& path, SaveFileError* error) {
  try {
    const auto bytes = ReadSaveFileBytes(path);
    if (!bytes) {
      // Offset 0 is used since no byte was read.
      if (error != nullptr) *error = {0, "cannot open or read the file"};
      return false;
    }
    const auto record = DecodeSaveFile(*bytes, error);
    // DecodeSaveFile has already filled error, and the game is not touched on any failure before
    // ApplySaveRecord.
    if (!record) return false;
    ApplySaveRecord(*record, game);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace frontend
