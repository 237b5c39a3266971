/*
 * Builds the synthetic database tables, the trial save and the pack or loose files that carry
 * them. Every table is a header row of placeholder names followed by rows whose numbers come from
 * ids through fixed formulas and modulo wraps, so one run gives the same output as the next. Spell
 * rows are taken from the game's built-in spell table and enemy spell ids, and corrections from
 * its built-in coefficients, so they match what the game compiles in. MakeGameDatabase is the
 * single source for both GameDatabaseFiles and WriteGameDatabase.
 */
#include "tools/dataset/database_writer.h"

#include <cstdio>
#include <exception>

#include "engine/platform/codepage.h"
#include "engine/util/sjis.h"
#include "game/data/builtin_tables.h"
#include "game/data/correction_coefficients.h"

namespace dataset {
namespace {

// Character ids run from 1 to this count; owners, parties and guests wrap back to 1 through `%
// kCharacters`.
constexpr int kCharacters = 34;
// Indexed by a card's paramKind values, so those values must stay within 0 to 4.
const char* const kKindWords[] = {"技量", "魔力", "霊感", "攻撃", "防御"};

std::string Num(int n) { return std::to_string(n); }

// %g drops trailing zeros: 1.5 gives "1.5" and 2.0 gives "2".
std::string Real(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

std::string Number2(const char* format, int n) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer;
}

// Unset columns stay empty strings, which leaves nothing between their commas.
CsvCells Blank(size_t count) { return CsvCells(count); }

// Header(3) gives 項目0, 項目1, 項目2.
CsvCells Header(size_t count) {
  CsvCells cells(count);
  for (size_t i = 0; i < count; ++i) cells[i] = "項目" + Num(static_cast<int>(i));
  return cells;
}

// Gives 34 × 3 = 102 rows after the header, and the seven step values fill columns 3 to 9. For
// example, id 2, kind 1, step 6 gives 40 + 2 + 5 + 30 = 77.
CsvTable CharacterParams() {
  CsvTable t{Header(11)};
  for (int id = 1; id <= kCharacters; ++id) {
    for (int kind = 0; kind < 3; ++kind) {
      CsvCells row = Blank(11);
      row[0] = "キャラ" + Num(id);
      row[1] = kKindWords[kind];
      for (int step = 0; step < 7; ++step) row[3 + step] = Num(40 + id + kind * 5 + step * 5);
      t.push_back(row);
    }
  }
  return t;
}

// The stat a card of this category acts on.
std::string EffectOf(const std::string& category) {
  if (category == "技単" || category == "技直" || category == "技補") return "技量";
  if (category == "魔単" || category == "魔直" || category == "魔補") return "魔力";
  if (category == "攻補") return "攻撃";
  if (category == "防補") return "防御";
  return category;  // 回復, 浄化, 気合, 底力
}

CsvTable CommonSpells() {
  const auto builtIn = data::BuiltInSpellTable();
  CsvTable t{Header(23)};
  for (int k = 0; k < data::kSpellCardCount; ++k) {
    const data::SpellCard& card = builtIn[k];
    const std::string category = utility::ToUtf8(card.category);
    CsvCells row = Blank(23);
    row[0] = Num(k + 1);
    row[1] = kKindWords[card.paramKind1];
    row[2] = kKindWords[card.paramKind2];
    row[3] = "スペル" + Num(k + 1);
    row[5] = Num(card.cost);
    row[6] = utility::ToUtf8(card.target);
    const std::string effect = EffectOf(category);
    // The category check comes first for 回復, so a 回復 card with order 0 lands in column 9 and not
    // in the attack columns. A card that is neither attack nor heal goes to the support columns
    // when it has power, and to the state columns when it has none.
    if (card.effectOrder == 0 && category != "回復") {
      row[7] = Num(card.power);  // attack: power and effect
      row[8] = effect;
    } else if (category == "回復") {
      row[9] = Num(card.power);
    } else if (card.power != 0) {
      row[10] = effect;  // support: effect, power, order
      row[11] = Num(card.power);
      row[12] = Num(card.effectOrder);
    } else {
      row[16] = effect;  // state: effect and order only
      row[17] = Num(card.effectOrder);
    }
    row[20] = category;
    // Owners cycle through the characters, so card k = 34 goes back to owner 1, and owner 3 gets
    // 11 in column 22.
    const int owner = k % kCharacters + 1;
    row[21] = Num(owner);
    row[22] = Num((owner - 1) * 5 + 1);
    t.push_back(row);
  }
  return t;
}

// Three rows keyed a, b and c, costing 30, 40 and 50. Only the third hits every target, and only
// the second adds 攻撃 −10 for 3.
CsvTable EnemySpells(int id) {
  CsvTable t{Header(26)};
  const char* const keys[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    CsvCells row = Blank(26);
    row[0] = "敵スペル" + Num(id) + "-" + Num(i + 1);
    row[1] = "enemy.png";
    row[2] = "damage0" + Num(i + 1) + ".wav";
    row[4] = keys[i];
    row[5] = Num(30 + 10 * i);
    row[6] = i == 2 ? "全体" : "単体";
    row[7] = "1.5";
    row[8] = i == 1 ? "魔力" : "技量";
    row[9] = Num(20 + id % 10);
    row[10] = Num(20 + id % 7);
    row[11] = i == 2 ? "2" : "";
    if (i == 1) {
      row[12] = "攻撃";
      row[13] = "-10";
      row[14] = "3";
    }
    row[22] = "spellname.png";  // two columns of sixteen names
    row[23] = Num(i % 2);
    row[24] = Num(id % 16);
    t.push_back(row);
  }
  return t;
}

// 7 gives 敵スペル_07.csv and 12 gives 敵スペル_12.csv.
std::string EnemySpellFileName(int id) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, id <= 9 ? "0%d.csv" : "%d.csv", id);
  return std::string("敵スペル_") + buffer;
}

// The leader index wraps over the enemy spell ids: table 1, row 0 reads index 6 modulo the count.
// Odd rows add a second id, and columns 4 to 15 pair the leader with keys a, b, c, a, b, c.
CsvTable EnemyRoutine(int table) {
  CsvTable t{Header(18)};
  const char* const keys[] = {"a", "b", "c"};
  for (int r = 0; r < 8; ++r) {
    CsvCells row = Blank(18);
    const int leader = data::EnemySpellIds[static_cast<size_t>((table * 6 + r) % data::kEnemySpellIdCount)];
    row[0] = Num(leader);
    if (r % 2 == 1) row[1] = Num(data::EnemySpellIds[static_cast<size_t>((table + r) % data::kEnemySpellIdCount)]);
    for (int a = 0; a < 6; ++a) {
      row[4 + 2 * a] = Num(leader);
      row[5 + 2 * a] = keys[a % 3];
    }
    t.push_back(row);
  }
  return t;
}

CsvTable Roles() {
  // Gives 7 × 4 = 28 rows numbered 1 to 28. Each row's codes are rotated by group + r, so group 1,
  // row 2 begins at "x".
  const char* const codes[] = {"s", "d", "k", "x", "y", "z", "S", "D", "K", "X", "Y", "Z"};
  CsvTable t{Header(14)};
  for (int group = 0; group < 7; ++group) {
    for (int r = 0; r < 4; ++r) {
      CsvCells row = Blank(14);
      row[0] = Num(group * 4 + r + 1);
      for (int i = 0; i < 12; ++i) row[1 + i] = codes[(group + r + i) % 12];
      t.push_back(row);
    }
  }
  return t;
}

// Five rows per character: three 固有 at cost 40 and two ラスト at cost 60, with power from 80 to 160.
// Id 5 draws bc_05_01.png.
CsvTable UniqueSpells() {
  CsvTable t{Header(36)};
  for (int id = 1; id <= kCharacters; ++id) {
    for (int s = 0; s < 5; ++s) {
      CsvCells row = Blank(36);
      row[0] = (s < 3 ? "固有スペル" : "ラストスペル") + Num(id) + "-" + Num(s + 1);
      row[1] = "kaihuku.wav";
      row[2] = Number2("bc_%02d_01.png", id);
      row[3] = Num(s < 3 ? 40 : 60);
      row[4] = "単体";  // group 0: damage against an enemy
      row[5] = Num(80 + 20 * s);
      row[6] = s % 2 == 0 ? "技量" : "魔力";
      row[18] = "味方";  // group 1: a heal and one raised stat
      row[21] = Num(30);
      row[22] = "攻撃";
      row[23] = Num(10);
      row[24] = Num(3);
      row[32] = "spellname.png";
      row[33] = Num(s % 2);
      row[34] = Num(id % 16);
      t.push_back(row);
    }
  }
  return t;
}

// The cards equipped when the first two routes open (slot by slot).
constexpr int kOpeningCards[2][18] = {
    {0, 1, 77, 30, 31, 95, 64, 66, 67, 78, 79, 94, 84, 85, 86, 99, 100, 101},
    {3, 4, 31, 12, 13, 100, 60, 61, 101, 63, 64, 85, 75, 77, 86, 93, 94, 95},
};

// Chapter c opens with six characters, gains a joiner at part 2 who leaves at
// part 5, and learns one card in every part.
CsvTable Story() {
  // Seven chapters of eight parts give 56 rows keyed "chapter_part", for example "1_0".
  CsvTable t{Header(37)};
  for (int c = 0; c < 7; ++c) {
    for (int p = 0; p < 8; ++p) {
      CsvCells row = Blank(37);
      row[0] = Num(c + 1) + "_" + Num(p);
      std::vector<int> cards;
      if (p == 0) {
        // The opening six are consecutive ids from (c × 3) % 34 + 1, so chapter 0 opens with 1 to
        // 6.
        for (int i = 0; i < 6; ++i) row[1 + i] = Num((c * 3 + i) % kCharacters + 1);
        for (int i = 0; i < 18; ++i) {
          // The first two routes open with the cards the game equips on them.
          cards.push_back(c < 2 ? kOpeningCards[c][i] : ((c * 18 + i) * 7) % data::kSpellCardCount);
        }
      } else {
        // Each later part learns one card, wrapped by the card count.
        cards.push_back((c * 14 + p * 3) % data::kSpellCardCount);
        row[35] = Num(3);
      }
      // For chapter 0 the guest is 7, the id just past the opening six. The guest goes into column
      // 1 at part 2 and column 9 at part 5.
      const int guest = (c * 3 + 6) % kCharacters + 1;
      if (p == 2) row[1] = Num(guest);
      if (p == 5) row[9] = Num(guest);
      // Card columns are 15 to 34, and the + 1 turns a zero-based table index into a one-based
      // card number.
      for (size_t i = 0; i < cards.size() && i < 20; ++i) row[15 + i] = Num(cards[i] + 1);
      t.push_back(row);
    }
  }
  return t;
}

CsvTable Corrections() {
  // Rows 0 to 3 read the first table and rows 4 to 7 the second, with rank k % 4. For example, k =
  // 5 is 補正2 Normal, read from tables[1][i][1].
  const data::CorrectionTables tables = data::BuiltInCorrectionCoefficients();
  CsvTable t{Header(8)};
  const char* const ranks[] = {"Easy", "Normal", "Haed", "Lunatic"};
  for (int k = 0; k < 8; ++k) {
    CsvCells row = Blank(8);
    row[0] = std::string(k < 4 ? "補正1 " : "補正2 ") + ranks[k % 4];
    for (int i = 0; i < 6; ++i) row[1 + i] = Real(tables[k / 4][i][k % 4]);
    t.push_back(row);
  }
  return t;
}

}  // namespace

// Enemy spell files follow the order of data::EnemySpellIds. Routine tables 0 to 5 become 敵ルーチン_01
// to _06, and table 6 becomes the practice routine.
std::vector<NamedCsvTable> MakeGameDatabase() {
  std::vector<NamedCsvTable> files;
  files.push_back({"パラメータ[キャラクタ].csv", CharacterParams()});
  files.push_back({"汎用スペルデータ.csv", CommonSpells()});
  for (const int id : data::EnemySpellIds) files.push_back({EnemySpellFileName(id), EnemySpells(id)});
  for (int i = 0; i < 6; ++i) files.push_back({"敵ルーチン_0" + Num(i + 1) + ".csv", EnemyRoutine(i)});
  files.push_back({"敵ルーチン_プラクティス.csv", EnemyRoutine(6)});
  files.push_back({"ロール.csv", Roles()});
  files.push_back({"固有・ラストスペルデータ.csv", UniqueSpells()});
  files.push_back({"ストーリー.csv", Story()});
  files.push_back({"補正.csv", Corrections()});
  return files;
}

// Member i is character i + 1 and takes slots i × 3 to i × 3 + 2 of the first opening list, so
// every equipped card is also marked learned.
fixture::SaveImage MakeTrialSave() {
  // The party and cards of the first route's opening: a new game can go to
  // the camp or the map before the story has set anything.
  fixture::SaveImage save;
  save.money = 1000;
  save.rank = "Haed";  // the rank of a game with no battles yet
  for (int i = 0; i < 6; ++i) {
    fixture::SaveMember& member = save.party[static_cast<size_t>(i)];
    member.character = i % kCharacters + 1;
    member.joinNumber = i + 1;
    for (int s = 0; s < 3; ++s) {
      const int card = kOpeningCards[0][i * 3 + s];
      member.equip[static_cast<size_t>(s)] = card;
      save.cards[static_cast<size_t>(card)].learned = 1;
    }
  }
  return save;
}

// Only the names are converted to CP932 here; the table bytes come from fixture::MakeCsv.
std::vector<fixture::PackFile> GameDatabaseFiles() {
  std::vector<fixture::PackFile> files;
  for (const NamedCsvTable& file : MakeGameDatabase()) {
    files.push_back({platform::Utf8ToCp932(file.name), fixture::MakeCsv(file.table)});
  }
  return files;
}

// Names stay UTF-8 for loose files. The first exception stops the loop and returns false, and
// files already written are left in place.
bool WriteGameDatabase(const std::filesystem::path& folder) {
  try {
    for (const NamedCsvTable& file : MakeGameDatabase()) {
      fixture::WriteFileTo(folder / "text", file.name, fixture::MakeCsv(file.table));
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace dataset
