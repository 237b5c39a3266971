#pragma once
// The rules of the map and battle handlers (UpdateMapState and
// UpdateBattleState, declared with the other handlers) that read as tables.
#include <optional>

#include "engine/util/string.h"
#include "game/data/game_data.h"
#include "game/story/scenario_line.h"

namespace app {

// The line that lays out a free battle's background: the location's scroll
// ("背景スクロール", its battle background and "3") over its eight map
// pictures, the late ones from 48 hours on. None for a location outside the table.
std::optional<story::ScenarioLine> FreeBattleBackgroundLine(int location, int hours);

// A free battle's music on stream channel 0; loopEnd 0: no loop points.
struct BattleMusic {
  const char* name;
  double loopStart;
  double loopEnd;
};
BattleMusic FreeBattleMusic(int chapter);

// A free battle is over: it counts as one more fought (saturated), the
// corrections follow the counts, and four hours pass (data::GameData::PassHours).
void CountFreeBattle(data::GameData& game);

}  // namespace app
