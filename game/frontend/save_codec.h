#pragma once
// The save-file codec: bytes to SaveRecord and back, with no file access.
// The decoder checks the whole file before it returns anything, so a short,
// damaged or hostile file is refused as a whole and never read past its end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/frontend/save_record.h"

namespace frontend {

// Why a file was refused.
struct SaveFileError {
  size_t offset = 0;   // where the faulty field starts (the file's length when it is short)
  std::string reason;  // English, for logs and tests
};

// The file's bytes: 1542 + 12 × reserve size. The rank name is cut to 9 bytes
// so the field always ends in a NUL.
std::vector<uint8_t> EncodeSaveFile(const SaveRecord& record);

// Decodes a whole file of any version; bytes after the last field are
// ignored. Refused (nullopt, reason in `error`): a file shorter than the
// length the reserve count implies, a negative reserve
// count, a chapter or display chapter outside 0-6, a part outside 0-7,
// elapsed hours outside 0-72, negative money, a negative count of battles
// won, fought or free battles fought, more battles won than fought, a
// character other than -1 or 1-34, an equipped card other than -1 or 0-107.
// Values with no such range (hour counters, join numbers, spell points) load
// as stored; the arithmetic on them saturates.
// An offered free-battle spot that is no location row (-1 or 0-14) is not
// refused: all four spots become -1 and the re-roll mark 0, so the map draws
// new offers.
std::optional<SaveRecord> DecodeSaveFile(std::span<const uint8_t> bytes, SaveFileError* error = nullptr);

// The head of a file for the slot list: only a version-1 file that
// DecodeSaveFile accepts has one, so every slot shown as valid can be loaded.
std::optional<SaveSummary> DecodeSaveSummary(std::span<const uint8_t> bytes, SaveFileError* error = nullptr);

}  // namespace frontend
