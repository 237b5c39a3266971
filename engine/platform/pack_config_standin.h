#pragma once
// Stand-in for the pack configuration reader until it is built: the packs
// keep their names and stay closed, so every kind is read as loose files.
#include "engine/platform/resource_pack.h"

namespace platform {

// Reads "読込先ファイル.ini", logs the six pack names and opens the packs.
bool LoadPackConfig(PackSet& packs);

}  // namespace platform
