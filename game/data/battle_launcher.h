#pragma once

namespace data {
// What GameData::StartLocationBattle needs of the application: the battle
// scene and the game state live there, so the application implements this
// and hands it to GameData::SetBattleLauncher.

class BattleLauncher {
public:
  virtual ~BattleLauncher() = default;
  // Sets game state 18 (battle) with the text skip mode off, prepares the
  // battle scene the application holds for a new battle (ResetBattle) and
  // makes it the active scene.
  virtual void EnterBattle() = 0;
};

}  // namespace data
