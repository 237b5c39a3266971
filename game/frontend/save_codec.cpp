/*
 * Converts a SaveRecord to and from a flat byte layout of little-endian 32-bit integers, flags
 * stored as integers, and one fixed-size text field. Writer appends fields and Reader consumes
 * them in the same order, so EncodeSaveFile and DecodeSaveFile must list fields identically.
 * Decoding first checks the file length against the reserve count read at a fixed offset. It then
 * reads every field through Checked, which records only the first out-of-range value and lets
 * reading finish before the record is refused.
 */
#include "game/frontend/save_codec.h"

#include <algorithm>
#include <limits>

#include "game/data/builtin_tables.h"
#include "game/data/game_data.h"

namespace frontend {
namespace {

// Every field before the reserve count has a fixed size. The count can therefore be read straight
// from this offset, and the length it implies checked, before any other field.
constexpr size_t kReserveCountOffset = 246;
constexpr size_t kReserveOffset = 250;

class Writer {
public:
  explicit Writer(size_t size) { bytes_.reserve(size); }
  void I32(int v) {
    const auto u = static_cast<uint32_t>(v);
    // Least significant byte first; -1 is written as four 0xFF bytes.
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(u >> shift));
  }
  void Flag(bool on) { I32(on ? 1 : 0); }
  void Field(const std::string& text, size_t size) {
    // At most size - 1 text bytes are copied and the rest is zero-filled, so a 12-byte text in a
    // 10-byte field keeps 9 bytes and one NUL.
    const size_t used = std::min(text.size(), size - 1);
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(used));
    bytes_.insert(bytes_.end(), size - used, 0);
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
  std::vector<uint8_t> bytes_;
};

// Reads fields in order. The length is checked before reading starts; the
// reader still stops at the end rather than trusting that.
class Reader {
public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t Offset() const { return offset_; }
  int I32() {
    // On a short read the offset jumps to the end and 0 is returned, so every later read also
    // yields 0 or an empty field instead of running past the span.
    if (bytes_.size() - offset_ < 4) {
      offset_ = bytes_.size();
      return 0;
    }
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes_[offset_ + i]) << (8 * i);
    offset_ += 4;
    return static_cast<int>(u);
  }
  bool Flag() { return I32() != 0; }
  // The text runs to the first NUL, or over the whole field when there is none.
  utility::String Field(size_t size) {
    // Always advances by the whole field, or by what remains, whatever the text length, so the
    // next field stays aligned.
    const size_t take = std::min(size, bytes_.size() - offset_);
    auto field = bytes_.subspan(offset_, take);
    offset_ += take;
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return utility::String::FromBytes(
        std::string_view(reinterpret_cast<const char*>(field.data()), static_cast<size_t>(end - field.begin())));
  }

private:
  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

bool Fail(SaveFileError* error, size_t offset, std::string reason) {
  if (error != nullptr) *error = {offset, std::move(reason)};
  return false;
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// Reads one value that indexes a table and checks it.
struct Checked {
  Reader& in;
  SaveFileError* error;
  bool ok = true;

  // The value is returned even when out of range. Only the first failure sets ok and the error, so
  // the reported offset is that of the earliest bad field.
  int Read(int low, int high, const char* what) {
    const size_t at = in.Offset();
    const int v = in.I32();
    if (ok && !InRange(v, low, high)) ok = Fail(error, at, std::string(what) + " out of range: " + std::to_string(v));
    return v;
  }
  int Character() {
    const size_t at = in.Offset();
    const int v = in.I32();
    if (ok && v != -1 && !InRange(v, 1, data::GameData::kCharacters)) {
      ok = Fail(error, at, "character id out of range: " + std::to_string(v));
    }
    return v;
  }
  int Card() { return Read(-1, data::kSpellTableRows - 1, "equipped card"); }
};

// Reserve entries hold three integers; party slots add the status flags and one card per equip
// entry, matching the encoder's layout.
void ReadMember(Checked& c, SavedMember& m, bool partySlot) {
  m.character = c.Character();
  m.joinNumber = c.in.I32();
  m.hourCounter = c.in.I32();
  if (!partySlot) return;
  m.statusFlags = c.in.I32();
  for (int& card : m.equip) card = c.Card();
}

}  // namespace

std::vector<uint8_t> EncodeSaveFile(const SaveRecord& r) {
  Writer out(kSaveFileBaseSize + kReserveEntrySize * r.reserve.size());
  const SaveSummary& h = r.head;
  out.I32(kSaveFileVersion);
  for (int v : {h.chapter, h.part, h.displayChapter, h.hours, h.money}) out.I32(v);
  out.Field(h.rankName.Bytes(), kRankFieldSize);
  for (int v : {h.wins, h.battles, r.freeBattles}) out.I32(v);
  out.Flag(r.partHeld);
  for (bool on : r.clearFlags) out.Flag(on);
  for (const SavedMember& m : r.party) {
    for (int v : {m.character, m.joinNumber, m.hourCounter, m.statusFlags}) out.I32(v);
    for (int card : m.equip) out.I32(card);
  }
  out.I32(static_cast<int>(r.reserve.size()));
  for (const SavedMember& m : r.reserve) {
    for (int v : {m.character, m.joinNumber, m.hourCounter}) out.I32(v);
  }
  for (int spot : r.freeSpots) out.I32(spot);
  out.I32(r.spotRerollAt);
  for (const SavedSpellCard& card : r.cards) {
    out.Flag(card.learned);
    out.Flag(card.isNew);
    out.I32(card.points);
  }
  for (bool on : r.categoryFilters) out.Flag(on);
  return out.Take();
}

std::optional<SaveRecord> DecodeSaveFile(std::span<const uint8_t> bytes, SaveFileError* error) {
  // The reserve count fixes the length; check it before reading anything else.
  if (bytes.size() < kReserveOffset) {
    Fail(error, bytes.size(), "file too short for its head");
    return std::nullopt;
  }
  Reader count(bytes.subspan(kReserveCountOffset));
  const int n = count.I32();
  if (n < 0) {
    Fail(error, kReserveCountOffset, "negative reserve count: " + std::to_string(n));
    return std::nullopt;
  }
  // Bytes after the last field are left unread, as the game always has.
  if (bytes.size() < kSaveFileBaseSize + kReserveEntrySize * static_cast<uint64_t>(n)) {
    Fail(error, bytes.size(), "file too short for the reserve count " + std::to_string(n));
    return std::nullopt;
  }

  SaveRecord r;
  Reader in(bytes);
  Checked c{in, error};
  SaveSummary& h = r.head;
  // The version is read but not checked here; DecodeSaveSummary refuses other versions.
  h.version = in.I32();
  h.chapter = c.Read(0, data::GameData::kChapters - 1, "chapter");
  h.part = c.Read(0, data::GameData::kParts - 1, "part");
  h.displayChapter = c.Read(0, data::GameData::kChapters - 1, "display chapter");
  // The game keeps the clock within the hour limit and never spends money it lacks.
  h.hours = c.Read(0, data::GameData::kHourLimit, "elapsed hours");
  h.money = c.Read(0, std::numeric_limits<int>::max(), "money");
  h.rankName = in.Field(kRankFieldSize);
  const size_t countsAt = in.Offset();
  h.wins = c.Read(0, std::numeric_limits<int>::max(), "battles won");
  h.battles = c.Read(0, std::numeric_limits<int>::max(), "battles fought");
  // A battle is counted when it starts and won only after, so no game writes more wins.
  if (c.ok && h.wins > h.battles) {
    c.ok = Fail(error, countsAt, "more battles won than fought: " + std::to_string(h.wins) + " of " +
                                     std::to_string(h.battles));
  }
  r.freeBattles = c.Read(0, std::numeric_limits<int>::max(), "free battles fought");
  r.partHeld = in.Flag();
  for (bool& on : r.clearFlags) on = in.Flag();
  for (SavedMember& m : r.party) ReadMember(c, m, true);
  // Skips the count field so the reader stays aligned; n from the first read is used instead.
  in.I32();  // the reserve count, checked above
  r.reserve.resize(static_cast<size_t>(n));
  for (SavedMember& m : r.reserve) ReadMember(c, m, false);
  for (int& spot : r.freeSpots) spot = in.I32();
  r.spotRerollAt = in.I32();
  for (SavedSpellCard& card : r.cards) {
    card.learned = in.Flag();
    card.isNew = in.Flag();
    card.points = in.I32();
  }
  for (bool& on : r.categoryFilters) on = in.Flag();
  // Every field is read before this test, so any out-of-range value refuses the whole record.
  if (!c.ok) return std::nullopt;

  // Offers the map cannot show are dropped; it draws new ones at the next visit.
  const bool spotsSound = std::all_of(r.freeSpots.begin(), r.freeSpots.end(),
                                      [](int spot) { return InRange(spot, -1, data::kLocationCount - 1); });
  // A single bad spot resets all four offers and the re-roll mark instead of refusing the file.
  if (!spotsSound) {
    r.freeSpots.fill(-1);
    r.spotRerollAt = 0;
  }
  return r;
}

std::optional<SaveSummary> DecodeSaveSummary(std::span<const uint8_t> bytes, SaveFileError* error) {
  auto record = DecodeSaveFile(bytes, error);
  if (!record) return std::nullopt;
  // DecodeSaveFile accepts any version, so the version test runs here, after full validation, and
  // reports offset 0, where the version field starts.
  if (record->head.version != kSaveFileVersion) {
    Fail(error, 0, "version " + std::to_string(record->head.version) + " is not 1");
    return std::nullopt;
  }
  return record->head;
}

}  // namespace frontend
