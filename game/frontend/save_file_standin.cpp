/*
 * Both calls ignore the file name and return false without reading or writing anything.
 */
#include "game/frontend/save_file_standin.h"

namespace frontend {

bool ReadSaveFile(const utility::String& /*fileName*/) { return false; }
bool WriteSaveFile(const utility::String& /*fileName*/) { return false; }

}  // namespace frontend
