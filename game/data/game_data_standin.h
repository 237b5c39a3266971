#pragma once
// Stand-in for the game data until it is built: the fields the application
// and the state handlers touch so far.
namespace game {

class GameData {
public:
  // Loads the whole CSV game database.
  void LoadAllTables() {}
  int GetChapter() const { return chapter_; }
  void SetChapter(int chapter) { chapter_ = chapter; }
  int GetPart() const { return part_; }
  void SetPart(int part) { part_ = part; }
  int GetRunBattleCount() const { return runBattleCount_; }
  void SetRunBattleCount(int count) { runBattleCount_ = count; }
  int GetBattleMode() const { return battleMode_; }
  void SetBattleMode(int mode) { battleMode_ = mode; }
  // Closes the gaps in the reserve when a camp sub-screen is left.
  void TidyReserve() {}

private:
  int chapter_ = 0;
  int part_ = 0;
  int runBattleCount_ = 0;
  int battleMode_ = 0;
};

}  // namespace game
