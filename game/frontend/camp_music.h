#pragma once
// The camp's music, which the camp plays and a load from the in-game screens changes to.

namespace frontend {

// The camp music for a game at this chapter index and part: "bgm_013.ogg"
// from chapter index 5 part 4 on, else "bgm_012.ogg".
constexpr const char* CampMusicFor(int chapter, int part) {
  return chapter == 6 || (chapter == 5 && part > 3) ? "bgm_013.ogg" : "bgm_012.ogg";
}

}  // namespace frontend
