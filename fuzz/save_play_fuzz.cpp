// A decoded save carried on as the game carries it after a load: the map's
// offers and closed free battles, the camp's rest, a free battle's count and
// hours, a story part's hours, and the game saved again, which must load
// again. Every sum on the loaded numbers must stay in range.
#include <cstdlib>
#include <limits>

#include "app/flow/free_battle.h"
#include "fuzz/loaded_save.h"
#include "game/camp/camp_scene.h"
#include "game/map/map_spots.h"
#include "game/party/party_rules.h"

namespace {

// What the camp and the map show and decide from the game as it stands.
void Survey(data::GameData& game, uint32_t seconds) {
  utility::RandomGenerator random;
  (void)map::PlanSpots(game, random, seconds);
  (void)camp::RestAllowed(game.GetHours(), game.GetPart());
  static const data::CharacterParams kParams;
  for (int slot = 0; slot < data::GameData::kPartySlots; ++slot) {
    const int hours = game.GetPartyMember(slot)->GetHourCounter();
    (void)party::StatsAt(kParams, hours);
    (void)party::ConditionBarX(hours);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  data::GameData game;
  if (!fuzzing::LoadSave(fuzzing::Bytes(data, size), game)) return 0;
  Survey(game, 1);
  for (int battle = 0; battle < 3; ++battle) {
    game.PrepareLocationBattle("1");
    game.CountLocationBattle();
    app::CountFreeBattle(game);
    Survey(game, static_cast<uint32_t>(battle + 2));
  }
  if (camp::RestAllowed(game.GetHours(), game.GetPart())) camp::RestParty(game);
  game.PassHours(data::GameData::kStoryPartHours);
  // A story step's card points, as large either way as a table may give.
  game.AddSpellPoints(std::numeric_limits<int>::max());
  game.AddSpellPoints(std::numeric_limits<int>::min());
  Survey(game, 9);

  // Whatever the game made of it saves into a file that loads.
  if (!frontend::DecodeSaveFile(frontend::EncodeSaveFile(frontend::CaptureSaveRecord(game)))) std::abort();
  return 0;
}
