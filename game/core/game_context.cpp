/*
 * Keeps the one installed game context as a borrowed pointer. GetContext throws std::logic_error
 * instead of handing back null when none is installed.
 */
#include "game/core/game_context.h"

#include <stdexcept>

namespace core {
namespace {
GameContext* installed = nullptr;
}

void SetContext(GameContext* context) { installed = context; }
bool HasContext() { return installed != nullptr; }
GameContext* FindContext() { return installed; }

GameContext& GetContext() {
  if (installed == nullptr) throw std::logic_error("no game context installed");
  return *installed;
}

}  // namespace core
