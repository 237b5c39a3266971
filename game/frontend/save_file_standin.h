#pragma once
// Stand-in for the save files until they are built: nothing is read or written.
#include "engine/util/string.h"

namespace frontend {

// Reads a save file into the game data; false when it cannot be opened.
bool ReadSaveFile(const utility::String& fileName);
// Writes the whole persistent game state; false on failure.
bool WriteSaveFile(const utility::String& fileName);

}  // namespace frontend
