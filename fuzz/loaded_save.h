#pragma once
// The start the save targets share: an input decoded as a save file and, when
// the codec takes it, applied to a fresh game as a load does. The spell table
// and the corrections start over for every input, so inputs do not leak into
// each other.
#include <cstdint>
#include <optional>
#include <span>

#include "fuzz/fuzz_support.h"
#include "game/data/builtin_tables.h"
#include "game/data/correction_coefficients.h"
#include "game/data/game_data.h"
#include "game/frontend/save_codec.h"
#include "game/frontend/save_file.h"

namespace fuzzing {

inline std::optional<frontend::SaveRecord> LoadSave(std::span<const uint8_t> bytes, data::GameData& game) {
  QuietBoxes();
  auto record = frontend::DecodeSaveFile(bytes);
  if (!record) return std::nullopt;
  static const auto spells = data::SpellTable;
  data::SpellTable = spells;
  data::CorrectionCoefficients = data::BuiltInCorrectionCoefficients();
  frontend::ApplySaveRecord(*record, game);
  return record;
}

}  // namespace fuzzing
