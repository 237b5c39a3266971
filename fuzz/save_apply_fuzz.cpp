// A decoded save applied to the game: the load itself, the rank and the
// difficulty corrections it recomputes, the slot panel's rate and rank, the
// next battle's count, and the game saved again, which must load again.
#include <cstdlib>

#include "fuzz/loaded_save.h"
#include "game/frontend/save_info_panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  data::GameData game;
  const auto record = fuzzing::LoadSave(fuzzing::Bytes(data, size), game);
  if (!record) return 0;
  (void)frontend::WinPercent(record->head.wins, record->head.battles);
  (void)frontend::SlotRankName(record->head.wins, record->head.battles);
  (void)game.GetTotalCorrection1();
  (void)game.GetTotalCorrection2();
  game.PrepareLocationBattle("1");
  game.CountLocationBattle();
  game.UpdateCorrection(true, utility::String());

  // Whatever loads saves back into a file that loads.
  if (!frontend::DecodeSaveFile(frontend::EncodeSaveFile(frontend::CaptureSaveRecord(game)))) std::abort();
  return 0;
}
