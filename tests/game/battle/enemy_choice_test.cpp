/*
 * Tests rules.ChooseEnemyAction against role, enemy routine and enemy spell tables loaded from CSV
 * rows built in place. The role code at S().roleIndex names a key, and the letters "s" and "S"
 * take the routine row's own id and key. The routine step walks the row's non-empty set columns,
 * and the chosen set is searched for the first spell row with the key. The role index wraps after
 * the last column, and which routine table is used depends on the battle mode, chapter and level.
 * Failures raise message boxes; the fatal ones also request a close and keep the previous action
 * in S().enemySpell.
 */
#include "game/battle/battle_rules.h"

#include "tests/game/battle/battle_test_support.h"

namespace battle::battletest {
namespace {

// A routine row: three spell-set ids (−1 empty) and the "s" action.
platform::CsvRow Routine(int a, int b, int c, int sId = -1, const char* sKey = "") {
  // Column 0 is written even for −1, so "−1" reaches the rules as a set id. Columns 1 and 2 are
  // left empty when negative.
  std::map<size_t, std::string> cells{{0, std::to_string(a)}, {4, sId < 0 ? "" : std::to_string(sId)}, {5, sKey}};
  if (b >= 0) cells[1] = std::to_string(b);
  if (c >= 0) cells[2] = std::to_string(c);
  return Row(18, cells);
}

// A spell row of 26 cells, with its name in column 0 and its key in column 4.
platform::CsvRow Spell(const char* name, const char* key) { return Row(26, {{0, name}, {4, key}}); }

class EnemyChoiceTest : public BattleTest {
protected:
  // The role row of clear count 0 and part 0 holds `codes`; story chapter 0
  // uses `story`, free battles `practice`.
  void LoadTables(const std::vector<std::string>& codes, const std::vector<platform::CsvRow>& story,
                  const std::vector<platform::CsvRow>& practice = {}) {
    std::map<size_t, std::string> cells;
    // Code i lands in column i + 1, so twelve codes fill columns 1 to 12 and role index 0 reads
    // column 1.
    for (size_t i = 0; i < codes.size(); ++i) cells[1 + i] = codes[i];
    Load(&data::GameData::LoadRoleTable, {{"ロール.csv", {Row(14, {}), Row(14, {}), Row(14, {}), Row(14, cells)}}});
    Load(&data::GameData::LoadEnemyRoutineTables,
         {{"敵ルーチン_01.csv", story}, {"敵ルーチン_プラクティス.csv", practice}});
    // Set 5 holds two rows with key "a", so the tests can tell that the first matching row is
    // taken.
    Load(&data::GameData::LoadEnemySpellTables,
         {{"敵スペル_01.csv", {Spell("one-a", "a"), Spell("one-fire", "fire")}},
          {"敵スペル_05.csv", {Spell("five-a", "a"), Spell("five-a2", "a"), Spell("five-fire", "fire")}},
          {"敵スペル_07.csv", {Spell("seven-a", "a"), Spell("seven-fire", "fire")}}});
  }

  // A failed choice leaves the pointer from the last success, so the name repeats; "none" appears
  // only when no choice has ever succeeded.
  std::string Choose() {
    rules.ChooseEnemyAction();
    return S().enemySpell ? S().enemySpell->name.Bytes() : "none";
  }
};

TEST_F(EnemyChoiceTest, RoleLettersSelectNamedActions) {
  // Role index 0 holds "s" and index 1 holds "S". Both take the routine row's id 7 with key
  // "fire", and the index then moves on to "ss" and " s".
  LoadTables({"s", "S", "ss", " s", "a", "a", "a", "a", "a", "a", "a", "a"}, {Routine(5, -1, -1, 7, "fire")});
  S().roleIndex = 0;
  EXPECT_EQ(Choose(), "seven-fire");
  EXPECT_EQ(Choose(), "seven-fire");
  // Two letters, or a letter with a space, are plain keys: set 5 has no such row,
  // so the choice fails and the previous action stays.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Choose(), "seven-fire");
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"敵の行動が不明です。"});
    EXPECT_TRUE(platform::TakeCloseRequest());
  }
}

// From index 11 the choice reads "fire" and wraps the index to 0. The next call reads "a" at index
// 0.
TEST_F(EnemyChoiceTest, RoleColumnWrapsAfterTheLast) {
  std::vector<std::string> codes(12, "a");
  codes[11] = "fire";
  LoadTables(codes, {Routine(5, -1, -1)});
  S().roleIndex = 11;
  EXPECT_EQ(Choose(), "five-fire");
  EXPECT_EQ(S().roleIndex, 0);
  EXPECT_EQ(Choose(), "five-a");  // the first row with the key
  EXPECT_EQ(S().roleIndex, 1);
}

TEST_F(EnemyChoiceTest, RoutineStepSkipsEmptyColumns) {
  // Sets 5 and 7 sit in columns 0 and 2. The step skips the empty column 1, so the turns alternate
  // between the two sets.
  LoadTables(std::vector<std::string>(12, "a"), {Routine(5, -1, 7)});
  std::vector<std::string> picks;
  for (int turn = 0; turn < 4; ++turn) picks.push_back(Choose());
  EXPECT_EQ(picks, (std::vector<std::string>{"five-a", "seven-a", "five-a", "seven-a"}));
}

TEST_F(EnemyChoiceTest, FirstTurnTakesColumnZeroEvenWhenEmpty) {
  LoadTables(std::vector<std::string>(12, "a"), {Routine(-1, 5, 7)});
  EXPECT_EQ(Choose(), "one-a");  // set −1 is unknown: reported, and the first set answers
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"敵スペルデータが存在しません。"});
  platform::TakeCloseRequest();
  EXPECT_EQ(S().routineStep, 1);
  EXPECT_EQ(Choose(), "five-a");
}

// The step is left alone when every set column is empty. The boxes raised are taken without
// checking their text.
TEST_F(EnemyChoiceTest, AllIdsEmptyLeavesTheStep) {
  LoadTables(std::vector<std::string>(12, "a"), {Routine(-1, -1, -1)});
  S().routineStep = 1;
  Choose();
  EXPECT_EQ(S().routineStep, 1);
  TakeBoxes();
}

TEST_F(EnemyChoiceTest, LetterTakesItsIdAndTheStepStillMoves) {
  // The letter takes id 7 from the "s" columns instead of the set columns, yet the routine step
  // still moves to 1.
  LoadTables(std::vector<std::string>(12, "S"), {Routine(5, 1, -1, 7, "a")});
  EXPECT_EQ(Choose(), "seven-a");
  EXPECT_EQ(S().routineStep, 1);
}

TEST_F(EnemyChoiceTest, UnsetLetterShowsItsBoxThenAsksForTheMissingSet) {
  // A lowercase "s" with no id shows its own box first. The missing set then gives the second box,
  // and set 1 answers.
  LoadTables(std::vector<std::string>(12, "s"), {Routine(5, -1, -1, -1, "a")});
  EXPECT_EQ(Choose(), "one-a");
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"S固有値未設定です。", "敵スペルデータが存在しません。"}));
}

TEST_F(EnemyChoiceTest, TablesByBattleKind) {
  // Free battles use the practice table whatever the chapter; a level past it takes its last row.
  LoadTables(std::vector<std::string>(12, "a"), {Routine(5, -1, -1)}, {Routine(1, -1, -1), Routine(7, -1, -1)});
  // Mode 2 uses the practice table even in chapter 3. Level 40 is past its two rows, so the last
  // row's set 7 answers.
  game.SetBattleMode(2);
  game.SetChapter(3);
  S().battleLevel = 40;
  EXPECT_EQ(Choose(), "seven-a");
  game.SetBattleMode(0);
  game.SetChapter(0);
  S().battleLevel = 0;
  EXPECT_EQ(Choose(), "five-a");
  // enemyCount follows guardsLeft: with guardsLeft at 2 the next choice gives 3.
  EXPECT_EQ(S().enemyCount, 6);
  S().guardsLeft = 2;
  Choose();
  EXPECT_EQ(S().enemyCount, 3);
}

TEST_F(EnemyChoiceTest, MissingRowsAreFatalAndKeepThePreviousAction) {
  LoadTables(std::vector<std::string>(12, "a"), {Routine(5, -1, -1)});
  EXPECT_EQ(Choose(), "five-a");
  const struct {
    const char* what;
    int battleLevel, clearFlags;
  } cases[] = {{"story level past the routine table", 1, 0}, {"no role group for the clear count", 0, 1}};
  for (const auto& c : cases) {
    S().battleLevel = c.battleLevel;
    game.SetClearFlag(0, c.clearFlags > 0);
    EXPECT_EQ(Choose(), "five-a") << c.what;
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"敵の行動が不明です。"}) << c.what;
    EXPECT_TRUE(platform::TakeCloseRequest()) << c.what;
  }
}

// Every role code is a key that no spell row has, so even the first choice fails and
// S().enemySpell stays empty.
TEST_F(EnemyChoiceTest, FailedFirstChoiceLeavesNoAction) {
  LoadTables(std::vector<std::string>(12, "nothing"), {Routine(5, -1, -1)});
  EXPECT_EQ(Choose(), "none");
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"敵の行動が不明です。"});
  // The enemy's attacks are skipped while the program closes.
  rules.ApplyEnemyHit(0, 0, 2, true);
  EXPECT_EQ(M(2).GetHp(), 1000);
  EXPECT_TRUE(view.numbers.empty());
}

}  // namespace
}  // namespace battle::battletest
