#pragma once
// The ".lao" animation description: a CP932 text of Groups blocks, each a
// named animation with one Group block per sprite part and its keyframes.
// ReadAnimationText parses bytes (tests and fuzzers feed it directly);
// LoadAnimationFile fetches the file from the text pack or "./text/",
// reports failures with the game's boxes and compiles what it read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/animation_group.h"

namespace gui {

class Sprite;

// Finds the sprite a Group's Parent names; null when none.
using ParentResolver = std::function<Sprite*(const utility::String& name)>;

// The first non-null sprite of the list with that name (the resolver keeps a copy of the list;
// the sprites are borrowed).
ParentResolver ResolveFromSprites(const std::vector<Sprite*>& sprites);

// Where and why a parse failed.
struct LaoError {
  int line = 0;        // 1-based line of the file (0: the file as a whole)
  std::string key;     // the key of that line (CP932), if any
  std::string reason;  // English, for logs and tests
};

// Parses the text of a ".lao" file. Named Groups blocks enter `table` in
// file order (a name already present keeps its first animation). On failure
// returns false with `error` filled; the animations stored before the
// failing block stay in the table. Nothing is compiled here.
bool ReadAnimationText(std::string_view bytes, AnimationTable& table, const ParentResolver& parents,
                       LaoError* error = nullptr);

// Reads `fileName` ("アニメーション.lao") into `table` and compiles every
// entry. A missing loose file shows "ファイルが開けません" and asks the window
// to close; a bad file shows "アニメーションデータ読込失敗！！" and asks the
// window to close, and the entries read before the bad block are compiled
// and kept; an entry missing from the text pack loads nothing silently.
// True when the whole file was read.
bool LoadAnimationFile(const utility::String& fileName, AnimationTable& table, const ParentResolver& parents);

}  // namespace gui
