// The enemy side's action for a turn: a role code from the role table, a
// spell set from the routine table, and the first row of that set that
// carries the action's key.
#include <algorithm>

#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_rules.h"
#include "game/data/data_errors.h"

namespace battle {

namespace {

constexpr int kPracticeTable = 6;

// The part's entry of a role group: parts 1-2, 3-4, 5-6, anything else.
int PartGroup(int part) {
  if (part == 1 || part == 2) return 0;
  if (part == 3 || part == 4) return 1;
  if (part == 5 || part == 6) return 2;
  return 3;
}

// The named action a one-letter role code stands for, −1 for a plain action key.
int LetterAction(const utility::String& code) {
  static constexpr char kLower[] = "sdkxyz";
  static constexpr char kUpper[] = "SDKXYZ";
  if (code.GetLength() != 1) return -1;
  for (int i = 0; i < 6; ++i) {
    if (code.At(0) == kLower[i] || code.At(0) == kUpper[i]) return i;
  }
  return -1;
}

const utility::String& UnsetLetterMessage(int action) {
  switch (action) {
    case 0: return SJ("S固有値未設定です。");
    case 1: return SJ("D固有値未設定です。");
    case 2: return SJ("K固有値未設定です。");
    case 3: return SJ("X固有値未設定です。");
    case 4: return SJ("Y固有値未設定です。");
    default: return SJ("Z固有値未設定です。");
  }
}

void ReportUnknownAction() { data::ReportDataError(SJ("敵の行動が不明です。")); }

}  // namespace

void BattleRules::ChooseEnemyAction() {
  s_.enemyCount = s_.guardsLeft + 1;

  const int clears = std::min(game_.CountClearFlags(), 6);
  if (clears >= game_.GetRoleGroupCount()) {
    ReportUnknownAction();  // the role table lacks this group
    return;
  }
  const data::RoleRow& roleRow = game_.GetRoleGroup(clears)[static_cast<size_t>(PartGroup(game_.GetPart()))];
  const int column = std::clamp(s_.roleIndex, 0, static_cast<int>(roleRow.codes.size()) - 1);
  utility::String action = roleRow.codes[static_cast<size_t>(column)];
  s_.roleIndex = s_.roleIndex + 1 > s_.roleLast ? s_.roleFirst : s_.roleIndex + 1;

  const bool story = game_.GetBattleMode() == 0;
  const data::EnemyRoutineTable& table = game_.GetEnemyRoutineTable(story ? game_.GetChapter() : kPracticeTable);
  int level = s_.battleLevel;
  if (!story && !table.empty()) level = std::min(level, static_cast<int>(table.size()) - 1);
  if (level < 0 || level >= static_cast<int>(table.size())) {
    ReportUnknownAction();  // no routine row for this battle's strength
    return;
  }
  const data::EnemyRoutineRow routine = table[static_cast<size_t>(level)];

  const int ids[3] = {routine.a, routine.b, routine.c};
  int setId = ids[std::clamp(s_.routineStep, 0, 2)];
  for (int tries = 0; tries < 3; ++tries) {
    s_.routineStep = (s_.routineStep + 1) % 3;
    if (ids[s_.routineStep] != -1) break;
  }

  const int letter = LetterAction(action);
  if (letter >= 0) {
    const data::EnemyRoutineAction& named = routine.actions[static_cast<size_t>(letter)];
    action = named.text;
    setId = named.number;
    if (setId == -1) platform::ShowMessageBox(UnsetLetterMessage(letter).View(), SJ("エラーでございます").View());
  }

  const data::EnemySpellSet& set = game_.GetEnemySpellSet(setId);
  const auto found = std::find_if(set.begin(), set.end(),
                                  [&](const data::EnemySpellRow& row) { return row.key == action; });
  if (found == set.end()) {
    ReportUnknownAction();  // keeps the previous action; the program is closing
    return;
  }
  s_.enemySpell = &*found;
}

}  // namespace battle
