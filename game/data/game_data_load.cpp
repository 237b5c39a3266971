// The loaders of the CSV game database. Row 0 of every file is a header; data
// row k is file row k + 1. Index values read here (character ids, card
// numbers, table positions) are checked before they are used, so a bad row
// ends the load with its data error. A bad parameter kind is the exception:
// its box asks to close, and the remaining tables still load.
//
// Every number of the database (stats, powers, costs, turns, points,
// defences, coefficients, ids, cells) is a figure in the hundreds or
// thousands; one past a million in either direction is a damaged table, and
// its row is refused with the same error as a row without its fields. So is
// a number too large for its type, which the conversion would read as 0. The
// battle's sums still saturate, so values inside the bound never wrap.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/util/sjis.h"
#include "game/data/correction_coefficients.h"
#include "game/data/data_errors.h"
#include "game/data/game_data.h"

namespace data {

namespace {

using platform::CsvRow;
using platform::CsvRows;
using utility::String;

// Reads the number fields of one row and remembers whether any lies past
// the bound that no table of the game comes near.
class RowNumbers {
public:
  static constexpr int kLimit = 1'000'000;

  // A number too large for an int reads as 0: it is read wider for the check.
  int Int(const String& field) {
    const int64_t v = field.ToInt64Saturated();
    if (v >= -kLimit && v <= kLimit) return static_cast<int>(v);
    good_ = false;
    return field.ToInt();
  }
  // A number field whose empty text gives `empty`.
  int IntOr(const String& field, int empty) { return field.IsEmpty() ? empty : Int(field); }
  double Real(const String& field) {
    const double v = field.ToDoubleSaturated();
    if (std::isfinite(v) && std::fabs(v) <= kLimit) return v;
    good_ = false;
    return field.ToDouble();
  }
  bool Good() const { return good_; }

private:
  bool good_ = true;
};

// The bad row error when `numbers` met a number past the bound.
bool NumbersGood(const RowNumbers& numbers, const String& file, int row) {
  if (numbers.Good()) return true;
  ReportBadRow(file, row);
  return false;
}

// True when the row has `minFields`; otherwise the field mismatch error.
bool HasFields(const CsvRow& row, size_t minFields, const String& file) {
  if (row.size() >= minFields) return true;
  ReportFieldMismatch(file);
  return false;
}

// Fetches a file; false after the source has reported the failure.
bool Fetch(const CsvSource& source, const String& file, CsvRows& rows) {
  rows.clear();
  return source(file, rows);
}

// A number naming an entry 1 … count; other texts are no entry.
bool InRange(const String& field, int first, int last) {
  const int n = field.ToInt();
  return n >= first && n <= last;
}

}  // namespace

bool GameData::LoadAllTables() { return LoadAllTables(platform::LoadCsvText); }

bool GameData::LoadAllTables(const CsvSource& source) {
  return LoadCharacterParamTable(source) && LoadCommonSpellTable(source) && LoadEnemySpellTables(source) &&
         LoadEnemyRoutineTables(source) && LoadRoleTable(source) && LoadUniqueSpellTable(source) &&
         LoadStoryTable(source) && LoadCorrectionTable(source);
}

int GameData::GetSpellParamKind(const String& text) {
  static const char* const kKinds[] = {"技量", "魔力", "霊感", "攻撃", "防御"};
  for (int i = 0; i < 5; ++i) {
    if (text == utility::FromUtf8(kKinds[i])) return i;
  }
  ReportDataError(SJ("スペルのパラメータ種類が不正です"));
  return -1;
}

bool GameData::LoadCharacterParamTable(const CsvSource& source) {
  const String& file = SJ("パラメータ[キャラクタ].csv");
  for (CharacterParams& params : characterParams_) params.Clear();
  CsvRows rows;
  if (!Fetch(source, file, rows)) return false;
  for (size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    const int k = static_cast<int>(r - 1);
    if (!HasFields(row, 11, file)) return false;
    if (k / 3 >= kCharacters) {
      ReportBadRow(file, k);
      return false;
    }
    RowNumbers n;
    std::array<int, CharacterParams::kSteps> values{};
    for (int step = 0; step < CharacterParams::kSteps; ++step) values[step] = n.Int(row[3 + step]);
    if (!NumbersGood(n, file, k)) return false;
    for (int step = 0; step < CharacterParams::kSteps; ++step) characterParams_[k / 3].Set(k % 3, step, values[step]);
  }
  return true;
}

bool GameData::LoadCommonSpellTable(const CsvSource& source) {
  const String& file = SJ("汎用スペルデータ.csv");
  CsvRows rows;
  if (!Fetch(source, file, rows)) return false;
  if (rows.size() < 1 + kSpellCardCount) {
    ReportFieldMismatch(file);
    return false;
  }
  for (size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    const int k = static_cast<int>(r - 1);
    if (!HasFields(row, 23, file)) return false;
    if (k >= kSpellTableRows) {
      ReportBadRow(file, k);
      return false;
    }
    SpellCard card = SpellTable[k];
    RowNumbers n;
    // A bad kind has shown its box and asked to close; the card keeps -1,
    // which adds to no parameter, and the load goes on to its end.
    card.paramKind1 = GetSpellParamKind(row[1]);
    card.paramKind2 = GetSpellParamKind(row[2]);
    card.name = row[3];
    card.cost = n.Int(row[5]);
    card.target = row[6];
    card.category = row[20];
    card.affinityCharacter = n.Int(row[21]);
    card.affinityValue = n.Int(row[22]);
    // The battle reads an attack's damage kind ("技量" or "魔力") and every
    // card's value; the table holds them as the attack's effect and the power.
    card.damageKind = utility::String();
    card.soundName = utility::String();  // a card plays no sound of its own
    if (!row[7].IsEmpty()) {
      card.effect = row[8];
      card.damageKind = row[8];
      card.power = n.Int(row[7]);
      card.effectOrder = 0;
    } else if (!row[9].IsEmpty()) {
      card.effect = SJ("回復");
      card.power = n.Int(row[9]);
      card.effectOrder = 0;
    } else if (!row[10].IsEmpty()) {
      card.effect = row[10];
      card.power = n.Int(row[11]);
      card.effectOrder = n.Int(row[12]);
    } else if (!row[16].IsEmpty()) {
      card.effect = row[16];
      card.power = 0;
      card.effectOrder = n.Int(row[17]);
    } else {
      ReportBadRow(file, k);
      return false;
    }
    if (!NumbersGood(n, file, k)) return false;
    card.value = card.power;
    SpellTable[k] = card;
  }
  return true;
}

bool GameData::LoadEnemySpellTables(const CsvSource& source) {
  for (const int id : EnemySpellIds) {
    const String file = SJ("敵スペル_") + (id <= 9 ? utility::FormatString("0%d.csv", id)
                                                  : utility::FormatString("%d.csv", id));
    CsvRows rows;
    if (!Fetch(source, file, rows)) return false;
    EnemySpellSet set;
    for (size_t r = 1; r < rows.size(); ++r) {
      const CsvRow& f = rows[r];
      if (!HasFields(f, 26, file)) return false;
      if (f[0].IsEmpty() && f[4].IsEmpty()) continue;
      EnemySpellRow s;
      RowNumbers n;
      s.name = f[0];
      s.picture = f[1];
      s.sound = f[2];
      s.movie = f[3];
      s.key = f[4];
      s.power = n.Int(f[5]);
      s.target = f[6];
      s.coefficient = n.Real(f[7]);
      s.attackKind = f[8];
      s.skillDefence = n.Int(f[9]);
      s.magicDefence = n.Int(f[10]);
      s.effectLimit = n.IntOr(f[11], 0);
      s.extra3Name = f[12];
      s.extra3Value = n.Int(f[13]);
      s.extra3Turns = n.Int(f[14]);
      s.extra4Name = f[15];
      s.extra4Value = n.Int(f[16]);
      s.extra4Turns = n.Int(f[17]);
      s.extra1Name = f[18];
      s.extra1Turns = n.Int(f[19]);
      s.extra2Name = f[20];
      s.extra2Turns = n.Int(f[21]);
      s.namePicture = f[22];
      s.nameColumn = n.Int(f[23]);
      s.nameRow = n.Int(f[24]);
      if (!NumbersGood(n, file, static_cast<int>(r - 1))) return false;
      set.push_back(std::move(s));
    }
    enemySpells_.push_back(std::move(set));
  }
  return true;
}

bool GameData::LoadEnemyRoutineTables(const CsvSource& source) {
  static const char* const kFiles[] = {
      "敵ルーチン_01.csv", "敵ルーチン_02.csv", "敵ルーチン_03.csv",        "敵ルーチン_04.csv",
      "敵ルーチン_05.csv", "敵ルーチン_06.csv", "敵ルーチン_プラクティス.csv",
  };
  for (const char* name : kFiles) {
    const String file = utility::FromUtf8(name);
    CsvRows rows;
    if (!Fetch(source, file, rows)) return false;
    EnemyRoutineTable table;
    for (size_t r = 1; r < rows.size(); ++r) {
      const CsvRow& f = rows[r];
      if (!HasFields(f, 18, file)) return false;
      EnemyRoutineRow routine;
      RowNumbers n;
      routine.a = n.Int(f[0]);
      routine.b = n.IntOr(f[1], -1);
      routine.c = n.IntOr(f[2], -1);
      for (size_t i = 0; i < routine.actions.size(); ++i) {
        routine.actions[i].number = n.IntOr(f[4 + 2 * i], -1);
        routine.actions[i].text = f[5 + 2 * i];
      }
      if (!NumbersGood(n, file, static_cast<int>(r - 1))) return false;
      table.push_back(std::move(routine));
    }
    enemyRoutines_.push_back(std::move(table));
  }
  return true;
}

bool GameData::LoadRoleTable(const CsvSource& source) {
  const String& file = SJ("ロール.csv");
  CsvRows rows;
  if (!Fetch(source, file, rows)) return false;
  RoleGroup group;
  size_t filled = 0;
  for (size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& f = rows[r];
    if (!HasFields(f, 14, file)) return false;
    for (size_t i = 0; i < 12; ++i) group[filled].codes[i] = f[1 + i];
    if (++filled == group.size()) {
      roleGroups_.push_back(group);
      filled = 0;
    }
  }
  return true;
}

bool GameData::LoadUniqueSpellTable(const CsvSource& source) {
  const String& file = SJ("固有・ラストスペルデータ.csv");
  CsvRows rows;
  if (!Fetch(source, file, rows)) return false;
  for (size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& f = rows[r];
    if (!HasFields(f, 36, file)) return false;
    UniqueSpellRow u;
    RowNumbers n;
    u.name = f[0];
    u.sound = f[1];
    u.cutIn = f[2];
    u.turnOrder = n.Int(f[3]);
    for (size_t g = 0; g < 2; ++g) {
      const size_t o = 4 + 14 * g;  // group 0 at fields 4 … 17, group 1 at 18 … 31
      UniqueSpellGroup& e = u.groups[g];
      e.target = f[o];
      e.damage = n.IntOr(f[o + 1], 0);
      e.damageEffect = f[o + 2];
      e.heal = n.IntOr(f[o + 3], 0);
      e.statusA = f[o + 4];
      e.statusAValue = n.IntOr(f[o + 5], 0);
      e.statusATurns = n.IntOr(f[o + 6], 0);
      e.statusB = f[o + 7];
      e.statusBValue = n.IntOr(f[o + 8], 0);
      e.statusBTurns = n.IntOr(f[o + 9], 0);
      e.statusC = f[o + 10];
      e.statusCTurns = n.IntOr(f[o + 11], 0);
      e.statusD = f[o + 12];
      e.statusDTurns = n.IntOr(f[o + 13], 0);
    }
    u.namePicture = f[32];
    u.nameColumn = n.Int(f[33]);
    u.nameRow = n.Int(f[34]);
    if (!NumbersGood(n, file, static_cast<int>(r - 1))) return false;
    uniqueSpells_.push_back(std::move(u));
  }
  return true;
}

bool GameData::LoadStoryTable(const CsvSource& source) {
  const String& file = SJ("ストーリー.csv");
  CsvRows rows;
  if (!Fetch(source, file, rows)) return false;
  StoryChapter chapter;
  size_t filled = 0;
  for (size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& f = rows[r];
    const int k = static_cast<int>(r - 1);
    if (!HasFields(f, 37, file)) return false;
    StoryRow& row = chapter[filled];
    bool good = true;
    for (size_t i = 0; i < row.party.size(); ++i) {
      row.party[i] = f[1 + i];
      good = good && (row.party[i].IsEmpty() || InRange(row.party[i], 1, kCharacters));
    }
    RowNumbers n;
    for (size_t i = 0; i < row.leavers.size(); ++i) {
      row.leavers[i] = f[9 + i];
      n.IntOr(row.leavers[i], 0);  // only bounded: an id of no character makes nobody leave
    }
    for (size_t i = 0; i < row.cards.size(); ++i) {
      row.cards[i] = f[15 + i];
      good = good && (row.cards[i].IsEmpty() || InRange(row.cards[i], 1, kSpellCardCount));
    }
    row.cardPoints = n.IntOr(f[35], 0);
    if (!good || !n.Good()) {
      ReportBadRow(file, k);
      return false;
    }
    if (++filled == chapter.size()) {
      story_.push_back(chapter);
      filled = 0;
    }
  }
  return true;
}

bool GameData::LoadCorrectionTable(const CsvSource& source) {
  const String& file = SJ("補正.csv");
  CsvRows rows;
  if (!Fetch(source, file, rows)) return false;
  for (size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& f = rows[r];
    const size_t k = r - 1;
    if (!HasFields(f, 8, file)) return false;
    if (k >= 8) continue;
    RowNumbers n;
    std::array<double, 6> values{};
    for (size_t i = 0; i < values.size(); ++i) values[i] = n.Real(f[1 + i]);
    if (!NumbersGood(n, file, static_cast<int>(k))) return false;
    for (size_t i = 0; i < values.size(); ++i) CorrectionCoefficients[k / 4][i][k % 4] = values[i];
  }
  return true;
}

}  // namespace data
