#pragma once
// The pack configuration "読込先ファイル.ini": lines "key=value" whose keys
// text, img, se, voice, bgm and movie rename that pack; an empty value means
// loose files in the kind's folder. Other lines are ignored.
#include <string_view>

#include "engine/platform/resource_pack.h"

namespace platform {

// Sets the pack names the configuration's bytes give; nothing is opened.
void ParsePackConfig(std::string_view bytes, PackSet& packs);

// Reads "読込先ファイル.ini" from the working folder when it exists (names not
// set there stay as they are in `packs`, normally MakeDefaultPackSet()),
// logs "Text=", "Img=", "SE=", "Voice=", "Bgm=" and "Movie=" with each name,
// and opens every pack whose name is not empty. A pack that fails to open
// keeps no open file; nothing is reported.
void LoadPackConfig(PackSet& packs);

}  // namespace platform
