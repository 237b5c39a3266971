#pragma once
// The one game in progress and the game database read at start-up. The
// Application holds one GameData for the whole run; scenes, state handlers,
// the scenario player and the battle read and change it on the main thread.
// Index arguments outside their range throw std::out_of_range rather than
// reading past a table.
#include <array>
#include <functional>
#include <vector>

#include "engine/platform/csv_text.h"
#include "engine/util/string.h"
#include "game/data/builtin_tables.h"
#include "game/data/character_params.h"
#include "game/data/party_member.h"
#include "game/data/spell_card.h"
#include "game/data/table_rows.h"

namespace data {

// Fetches a named table of the database as split rows; false after it has
// reported the failure itself (platform::LoadCsvText in the game, an
// in-memory source in tests).
using CsvSource = std::function<bool(const utility::String& name, platform::CsvRows& rows)>;

class GameData {
public:
  static constexpr int kCharacters = 34;
  static constexpr int kPartySlots = 6;
  static constexpr int kChapters = 7;
  static constexpr int kParts = 8;
  // Elapsed hours of a chapter never pass this.
  static constexpr int kHourLimit = 72;
  // Hours that one story part takes.
  static constexpr int kStoryPartHours = 8;
  // `hours` plus what the story parts after `part` will take; saturated, so
  // any pair of values gives a sound answer.
  static int HoursAfterLastPart(int hours, int part);

  GameData();

  // ---- Database (filled once at start-up) ----
  // Runs the eight loaders in order and stops at the first failure. Each
  // failure has shown its message box and posted a close request. Call once:
  // the list tables are appended to.
  bool LoadAllTables();
  bool LoadAllTables(const CsvSource& source);
  bool LoadCharacterParamTable(const CsvSource& source);
  bool LoadCommonSpellTable(const CsvSource& source);
  bool LoadEnemySpellTables(const CsvSource& source);
  bool LoadEnemyRoutineTables(const CsvSource& source);
  bool LoadRoleTable(const CsvSource& source);
  bool LoadUniqueSpellTable(const CsvSource& source);
  bool LoadStoryTable(const CsvSource& source);
  bool LoadCorrectionTable(const CsvSource& source);
  // "技量" 0, "魔力" 1, "霊感" 2, "攻撃" 3, "防御" 4; any other text shows
  // "スペルのパラメータ種類が不正です", posts a close request and gives −1.
  static int GetSpellParamKind(const utility::String& text);

  // index = character id − 1 (0 … 33).
  CharacterParams* GetCharacterParams(int index) { return &characterParams_.at(index); }
  // The enemy spell set of an enemy spell id; an unknown id shows
  // "敵スペルデータが存在しません。", posts a close request and gives set 0
  // (an empty set when nothing was loaded).
  const EnemySpellSet& GetEnemySpellSet(int id) const;
  // Table 0 … 5 per chapter, 6 the practice table; a table the file did not give is empty.
  const EnemyRoutineTable& GetEnemyRoutineTable(int index) const;
  // Group min(clear flags, 6); a group the file did not give reads as empty codes.
  const RoleGroup& GetRoleGroup(int index) const;
  const std::vector<UniqueSpellRow>& GetUniqueSpellTable() const { return uniqueSpells_; }
  int GetRoleGroupCount() const { return static_cast<int>(roleGroups_.size()); }
  int GetStoryChapterCount() const { return static_cast<int>(story_.size()); }
  int GetEnemySpellSetCount() const { return static_cast<int>(enemySpells_.size()); }
  int GetEnemyRoutineTableCount() const { return static_cast<int>(enemyRoutines_.size()); }

  // ---- Progress ----
  int GetChapter() const { return chapter_; }
  void SetChapter(int chapter) { chapter_ = chapter; }
  int GetPart() const { return part_; }
  void SetPart(int part) { part_ = part; }
  int GetDisplayChapter() const { return displayChapter_; }
  void SetDisplayChapter(int chapter) { displayChapter_ = chapter; }
  int GetHours() const { return hours_; }
  void SetHours(int hours) { hours_ = hours; }
  int GetHourLimit() const { return hourLimit_; }
  // `hours` pass for the party: the clock up to its limit, the party's hour
  // counters up (their bought items used up), the reserve's up toward 0.
  void PassHours(int hours);
  int GetMoney() const { return money_; }
  void SetMoney(int money) { money_ = money; }
  const utility::String& GetRankName() const { return rankName_; }
  void SetRankName(const utility::String& name) { rankName_ = name; }
  int GetWins() const { return wins_; }
  void SetWins(int wins) { wins_ = wins; }
  int GetBattles() const { return battles_; }
  void SetBattles(int battles) { battles_ = battles; }
  int GetFreeBattles() const { return freeBattles_; }
  void SetFreeBattles(int battles) { freeBattles_ = battles; }
  bool IsPartHeld() const { return partHeld_; }
  void SetPartHeld(bool held) { partHeld_ = held; }
  bool GetClearFlag(int chapter) const { return clearFlags_.at(chapter); }
  void SetClearFlag(int chapter, bool on) { clearFlags_.at(chapter) = on; }
  int CountClearFlags() const;

  // ---- Party ----
  PartyMember* GetPartyMember(int slot) { return &party_.at(slot); }
  const PartyMember* GetPartyMember(int slot) const { return &party_.at(slot); }
  std::vector<PartyMember>& GetReserve() { return reserve_; }
  const std::vector<PartyMember>& GetReserve() const { return reserve_; }
  PartyMember* GetReserveMember(int index) { return &reserve_.at(index); }
  // The slot's character := id and its hour counter := 0; nothing else changes.
  void SetPartyMember(int slot, int character);
  // Drops empty reserve entries, then orders by hour counter descending and
  // join number ascending (entries change places without their status flags).
  void TidyReserve();
  // Applies the story row of the current chapter and part to the party, the
  // reserve and the spell cards.
  void ApplyStoryParty();

  // ---- Free-battle spots on the map (location rows, −1 none) ----
  int GetFreeSpot1() const { return freeSpots_[0]; }
  int GetFreeSpot2() const { return freeSpots_[1]; }
  int GetFreeSpot3() const { return freeSpots_[2]; }
  int GetFreeSpot4() const { return freeSpots_[3]; }
  void SetFreeSpot1(int row) { freeSpots_[0] = row; }
  void SetFreeSpot2(int row) { freeSpots_[1] = row; }
  void SetFreeSpot3(int row) { freeSpots_[2] = row; }
  void SetFreeSpot4(int row) { freeSpots_[3] = row; }
  int GetSpotRerollAt() const { return spotRerollAt_; }
  void SetSpotRerollAt(int count) { spotRerollAt_ = count; }

  // ---- Spell cards ----
  // Row 0 … 107 of the spell table (0 … 101 are cards).
  SpellCard* GetSpellCard(int index) { return &SpellTable.at(index); }
  // Sets NEW when the card was not learned yet, then learned.
  void LearnSpellCard(int index);
  void ClearNewFlags();
  // Adds `points` to every card equipped in the six party slots.
  void AddSpellPoints(int points);
  // Index 0 … 11 of the card's category in SpellCategoryNames, −1 when none.
  int GetSpellCategory(int index) const;
  bool GetCategoryFilter(int category) const { return categoryFilter_.at(category); }
  void SetCategoryFilter(int category, bool shown) { categoryFilter_.at(category) = shown; }

  // ---- Rank and corrections ----
  // Recomputes the rank word from wins and battles (less the last battle
  // with `excludeLast`), stores it and returns the stored word.
  const utility::String& UpdateGameRank(bool excludeLast);
  // Recomputes both correction sets; an empty `rankText` takes the game's own
  // rank (UpdateGameRank with `excludeLast`), another text names the rank.
  void UpdateCorrection(bool excludeLast, const utility::String& rankText);
  double GetCorrection1(int i) const { return correction1_.at(i); }
  double GetCorrection2(int i) const { return correction2_.at(i); }
  double GetTotalCorrection1() const;
  double GetTotalCorrection2() const;

  // ---- The battle picked on the map ----
  int GetBattleMode() const { return battleMode_; }  // 0 main, 1 … 4 free, 5 side story
  void SetBattleMode(int mode) { battleMode_ = mode; }
  int GetBattleLocation() const { return battleLocation_; }  // a LocationTable row
  void SetBattleLocation(int row) { battleLocation_ = row; }
  int GetRunBattleCount() const { return runBattleCount_; }
  void SetRunBattleCount(int count) { runBattleCount_ = count; }
  bool IsStoryPartyApplied() const { return storyPartyApplied_; }
  void SetStoryPartyApplied(bool applied) { storyPartyApplied_ = applied; }

  // The battle tag's location: "1" … "15" select a location row, stored as
  // the battle location. Any other text: false, nothing changed. The flow
  // then enters the battle and counts it (CountLocationBattle).
  bool PrepareLocationBattle(const utility::String& locationNumber);
  // Counts the battle just entered and updates the correction (the rank leaves it out).
  void CountLocationBattle();

private:
  std::array<CharacterParams, kCharacters> characterParams_{};
  std::vector<EnemySpellSet> enemySpells_;
  std::vector<EnemyRoutineTable> enemyRoutines_;
  std::vector<RoleGroup> roleGroups_;
  std::vector<UniqueSpellRow> uniqueSpells_;
  std::vector<StoryChapter> story_;
  std::array<bool, kChapters> clearFlags_{};
  int chapter_ = 0;
  int part_ = 0;
  int displayChapter_ = 0;
  int hours_ = 0;
  int hourLimit_ = kHourLimit;
  int money_ = 0;
  utility::String rankName_ = "Easy";
  int wins_ = 0;
  int battles_ = 0;
  int freeBattles_ = 0;
  bool partHeld_ = false;
  std::array<PartyMember, kPartySlots> party_;
  std::vector<PartyMember> reserve_;
  std::array<int, 4> freeSpots_{-1, -1, -1, -1};
  int spotRerollAt_ = 0;
  std::array<bool, kSpellCategoryCount> categoryFilter_;
  std::array<double, 4> correction1_{};
  std::array<double, 4> correction2_{};
  int battleMode_ = 0;
  int battleLocation_ = 0;
  int runBattleCount_ = 0;
  bool storyPartyApplied_ = false;
};

}  // namespace data
