#pragma once
// Save files on disk: the seven slots ".\save\save00.dat" … ".\save\save06.dat"
// (slot 0 is also the autosave) and "trial.dat", the starting state of every
// new game. All calls run on the main thread and finish before they return.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/util/string.h"
#include "game/data/game_data.h"
#include "game/frontend/save_codec.h"

namespace frontend {

inline constexpr int kSaveSlotCount = 7;
inline constexpr const char* kSaveFolder = ".\\save";
inline constexpr const char* kAutosaveFileName = ".\\save\\save00.dat";
inline constexpr const char* kTrialFileName = "trial.dat";

// ".\save\saveNN.dat" for slot 0 … 6.
utility::String SaveSlotFileName(int slot);

// The persistent part of the game. Recomputes the game's rank name first
// (last battle counted), as every save does.
SaveRecord CaptureSaveRecord(data::GameData& game);
// Replaces exactly what a save file holds (the reserve list as a whole;
// party members keep their battle values and lists; spell-table rows 102 to
// 107 are not touched), then recomputes the rank name and the corrections
// from the loaded counts.
void ApplySaveRecord(const SaveRecord& record, data::GameData& game);

// Writes the game to `path`, creating ".\save" when it is missing. The old
// file is replaced only once the new one is complete on disk; false when the
// file could not be written or is read-only (its owner may not write it), and
// then the old file is unchanged.
bool WriteSaveFile(data::GameData& game, const utility::String& path);
// Loads the file at `path` (any version) into the game. False when it is
// missing, unreadable or refused by DecodeSaveFile (reason in `error`); the
// game is unchanged then.
bool ReadSaveFile(data::GameData& game, const utility::String& path, SaveFileError* error = nullptr);
// The whole file for the slot list, or nothing when it is missing or too big to be a save.
std::optional<std::vector<uint8_t>> ReadSaveFileBytes(const utility::String& path);

}  // namespace frontend
