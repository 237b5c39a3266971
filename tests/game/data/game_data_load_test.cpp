/*
 * Checks how GameData reads the CSV database. Each test fills a MemoryDatabase, or writes a full
 * generated one to a temporary folder. It then hands the data to one loader or to LoadAllTables,
 * and inspects the getters, the global SpellTable and CorrectionCoefficients, and the message
 * boxes the load raised. A failed load is expected to show exactly one error box and leave a close
 * request, which TakeFatalBox consumes and checks. The fixture restores both globals around every
 * test because the loaders write into them, and a later case would otherwise start from an earlier
 * test's data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/close_request.h"
#include "game/data/correction_coefficients.h"
#include "game/data/game_data.h"
#include "tools/dataset/memory_database.h"
#include "tests/support/test_support.h"

namespace data {

namespace {

using dataset::MemoryDatabase;
using testsupport::Sjis;
using utility::ToUtf8;

// The common spell file used by most tests; data row i of it becomes card i, so table index 4 is
// card 3.
const char kCommon[] = "汎用スペルデータ.csv";

class DatabaseLoadTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    SpellTable = BuiltInSpellTable();
    CorrectionCoefficients = BuiltInCorrectionCoefficients();
    // Drops any close request left by an earlier test, so HasCloseRequest and TakeCloseRequest see
    // only this test's load.
    platform::TakeCloseRequest();
  }
  void TearDown() override {
    // Restored again on the way out so the next suite reading these globals does not see the
    // values this test loaded.
    SpellTable = BuiltInSpellTable();
    CorrectionCoefficients = BuiltInCorrectionCoefficients();
    testsupport::HeadlessTest::TearDown();
  }

  // The one fatal box the load showed, with its close request.
  std::string TakeFatalBox() {
    // Take() empties the recorded list, so each call sees only the boxes raised since the last
    // one.
    const auto boxes = testsupport::MessageBoxes().Take();
    EXPECT_EQ(boxes.size(), 1u);
    // Returning early keeps boxes[0] from being read when the load showed nothing; the size check
    // has already failed the test.
    if (boxes.empty()) return "";
    EXPECT_EQ(boxes[0].title, Sjis("エラーでございます"));
    EXPECT_TRUE(platform::TakeCloseRequest());
    // Boxes hold CP932 text; it is turned into UTF-8 so it can be compared with the literals in
    // this file.
    return platform::Cp932ToUtf8(boxes[0].text);
  }

  GameData data_;
  MemoryDatabase db_;
};

TEST_F(DatabaseLoadTest, GeneratedDatabaseLoadsFromTheTextFolder) {
  testsupport::TempDir dir;
  // The no-argument LoadAllTables reads from the text folder, as the ./text/ path in the
  // missing-file message shows.
  ASSERT_TRUE(dataset::WriteGameDatabase(dir.Path()));
  ASSERT_TRUE(data_.LoadAllTables());
  // A successful load must leave no close request behind.
  EXPECT_FALSE(platform::HasCloseRequest());

  EXPECT_EQ(data_.GetEnemySpellSetCount(), kEnemySpellIdCount);
  EXPECT_EQ(data_.GetEnemyRoutineTableCount(), 7);
  EXPECT_EQ(data_.GetRoleGroupCount(), 7);
  EXPECT_EQ(data_.GetStoryChapterCount(), 7);
  EXPECT_EQ(data_.GetUniqueSpellTable().size(), 170u);
  EXPECT_EQ(data_.GetCharacterParams(0)->GetSkill(0), 41);
  EXPECT_EQ(data_.GetCharacterParams(33)->GetSpirit(6), 40 + 34 + 10 + 30);
  EXPECT_EQ(ToUtf8(data_.GetSpellCard(0)->name), "スペル1");
  EXPECT_EQ(ToUtf8(data_.GetSpellCard(0)->effect), "防御");
  EXPECT_EQ(ToUtf8(data_.GetEnemySpellSet(107).at(0).name), "敵スペル107-1");
  EXPECT_EQ(ToUtf8(data_.GetRoleGroup(6)[3].codes[11]), "K");
  // Every step of the story applies; the opening equipment is among the learned cards.
  data_.ApplyStoryParty();
  // Six party slots with three equip slots each; every card the opening step equips must already
  // be marked learned.
  for (int slot = 0; slot < 6; ++slot) {
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(data_.GetSpellCard(data_.GetPartyMember(slot)->GetEquip(s))->learned);
  }
  // Walks all 7 chapters and the 8 parts of each, applying every story row in turn.
  for (int c = 0; c < 7; ++c) {
    data_.SetChapter(c);
    for (int p = 0; p < 8; ++p) {
      data_.SetPart(p);
      data_.ApplyStoryParty();
    }
  }
  EXPECT_EQ(data_.GetReserve().size(), 0u);  // the guest of each chapter has left again
}

TEST_F(DatabaseLoadTest, GeneratedCardsMatchTheBuiltInNumbers) {
  // Loads only the common file; its numbers are expected to match BuiltInSpellTable row for row.
  ASSERT_TRUE(data_.LoadCommonSpellTable(db_.Source()));
  const auto builtIn = BuiltInSpellTable();
  for (int i = 0; i < kSpellTableRows; ++i) {
    const SpellCard& card = *data_.GetSpellCard(i);
    EXPECT_EQ(card.category, builtIn[i].category) << i;
    EXPECT_EQ(card.target, builtIn[i].target) << i;
    EXPECT_EQ(card.paramKind1, builtIn[i].paramKind1) << i;
    EXPECT_EQ(card.paramKind2, builtIn[i].paramKind2) << i;
    EXPECT_EQ(card.cost, builtIn[i].cost) << i;
    EXPECT_EQ(card.power, builtIn[i].power) << i;
    EXPECT_EQ(card.effectOrder, builtIn[i].effectOrder) << i;
  }
  // 101 % 34 = 33, so card 101 should read 33 × 5 + 1 = 166.
  EXPECT_EQ(data_.GetSpellCard(101)->affinityValue, (101 % 34) * 5 + 1);  // the line's CR is ignored
}

TEST_F(DatabaseLoadTest, MissingFileStopsTheLoad) {
  testsupport::TempDir dir;
  ASSERT_TRUE(dataset::WriteGameDatabase(dir.Path()));
  // LoadAllTables stops at the first file it cannot open and names it by its ./text/ path in the
  // box.
  std::filesystem::remove(dir.Path() / "text" / "ロール.csv");
  EXPECT_FALSE(data_.LoadAllTables());
  EXPECT_EQ(TakeFatalBox(), "ファイルが開けませんでしたので終了します。\n./text/ロール.csv");
  EXPECT_EQ(data_.GetEnemyRoutineTableCount(), 7);  // the loaders before it ran
  EXPECT_EQ(data_.GetUniqueSpellTable().size(), 0u);  // the ones after it did not
}

TEST_F(DatabaseLoadTest, ShortRowOfEveryFile) {
  struct Case {
    std::string file;
    size_t fields;
  };
  const Case cases[] = {
      {"パラメータ[キャラクタ].csv", 11}, {kCommon, 23},          {"敵スペル_07.csv", 26},
      {"敵スペル_107.csv", 26},            {"敵ルーチン_プラクティス.csv", 18}, {"ロール.csv", 14},
      {"固有・ラストスペルデータ.csv", 36}, {"ストーリー.csv", 37}, {"補正.csv", 8},
  };
  for (const Case& c : cases) {
    MemoryDatabase db;
    dataset::CsvTable& table = db.Table(c.file);
    // Row 1 is the first data row; its size is the field count every row of that file must have.
    ASSERT_EQ(table[1].size(), c.fields) << c.file;
    // Only the last row is shortened, so the check must cover every row and not just the first.
    table[table.size() - 1].resize(c.fields - 1);  // the last row one field short
    GameData data;
    // Each case uses a fresh GameData and database, so one file's failure cannot hide another's;
    // the message names the file with the wrong field count.
    EXPECT_FALSE(data.LoadAllTables(db.Source())) << c.file;
    EXPECT_EQ(TakeFatalBox(), "ファイル項目が一致しません\n" + c.file);
  }
}

TEST_F(DatabaseLoadTest, CommonSpellFileNeedsAllCards) {
  db_.Table(kCommon).pop_back();  // 102 rows with the header
  // Too few card rows gives the same field-mismatch message as a short row, not a row error.
  EXPECT_FALSE(data_.LoadCommonSpellTable(db_.Source()));
  EXPECT_EQ(TakeFatalBox(), std::string("ファイル項目が一致しません\n") + kCommon);
}

TEST_F(DatabaseLoadTest, BadRowsGiveTheRowError) {
  struct Case {
    const char* name;
    std::string file;
    int row;             // file row (1 is the first data row)
    size_t field;
    const char* value;
  };
  // Story character numbers 0 and 35 are both refused, and so are card 103 and non-numeric text in
  // the card column.
  const Case cases[] = {
      {"no effect case", kCommon, 5, 7, ""},
      {"story character 0", "ストーリー.csv", 1, 1, "0"},
      {"story character 35", "ストーリー.csv", 3, 1, "35"},
      {"story card 103", "ストーリー.csv", 9, 15, "103"},
      {"story card not a number", "ストーリー.csv", 2, 15, "x"},
  };
  for (const Case& c : cases) {
    MemoryDatabase db;
    dataset::CsvTable& table = db.Table(c.file);
    table[c.row][c.field] = c.value;
    if (c.file == kCommon) {  // empty every field the effect could come from
      for (size_t f : {7u, 8u, 9u, 10u, 16u}) table[c.row][f] = "";
    }
    GameData data;
    EXPECT_FALSE(data.LoadAllTables(db.Source())) << c.name;
    // c.row - 1 turns the table index into the zero-based data row the message uses; e.g. story
    // card 103 at index 9 is reported as ストーリー.csv 8行目.
    EXPECT_EQ(TakeFatalBox(), c.file + " " + std::to_string(c.row - 1) + "行目 データが不正です\n") << c.name;
  }
}

// Every number field of the database: a value past a million either way, or
// one too large for its type, is refused with the row error; the bound itself
// and −1 load as written, and text with no number loads as 0.
TEST_F(DatabaseLoadTest, NumbersPastTheBoundAreRefused) {
  using Read = std::function<double(GameData&)>;
  // One numeric cell under test: where it sits, which neighbouring cells steer the loader into
  // reading it, and how to read the stored value back.
  struct Field {
    const char* name;
    std::string file;
    int row;  // file row (1 is the first data row)
    size_t field;
    std::vector<std::pair<size_t, const char*>> around;  // cells that pick the field's case
    // Null for the story fields, whose values are only checked to load or be refused.
    Read read;
    bool typeCases = false;  // also takes the texts too large for its type
  };
  // Reads a member of global SpellTable entry k, where loading the common file stores the cards.
  const auto card = [](int k, int SpellCard::*member) {
    return Read([k, member](const GameData&) { return SpellTable[static_cast<size_t>(k)].*member; });
  };
  // Reads the first row of enemy spell set 1, which the cases fill through 敵スペル_01.csv.
  const auto enemy = [](auto member) {
    return Read([member](const GameData& d) { return d.GetEnemySpellSet(1).at(0).*member; });
  };
  // Reads the first group of the first unique spell row.
  const auto unique = [](auto member) {
    return Read([member](const GameData& d) { return d.GetUniqueSpellTable().at(0).groups[0].*member; });
  };
  const std::string params = "パラメータ[キャラクタ].csv";
  const std::string spell = "敵スペル_01.csv";
  const std::string uniques = "固有・ラストスペルデータ.csv";
  // The around cells choose the effect case. For "power, field 11", fields 7 and 9 are emptied and
  // field 10 is given, so power comes from field 11 rather than from 7 or 9.
  const Field fields[] = {
      {"skill step 0", params, 1, 3, {}, [](GameData& d) { return d.GetCharacterParams(0)->GetSkill(0); }, true},
      {"spirit step 6", params, 3, 9, {}, [](GameData& d) { return d.GetCharacterParams(0)->GetSpirit(6); }},
      {"cost", kCommon, 1, 5, {}, card(0, &SpellCard::cost)},
      {"power, field 7", kCommon, 2, 7, {{8, "技量"}}, card(1, &SpellCard::power)},
      {"power, field 9", kCommon, 3, 9, {{7, ""}}, card(2, &SpellCard::power)},
      {"power, field 11", kCommon, 4, 11, {{7, ""}, {9, ""}, {10, "技量"}}, card(3, &SpellCard::power), true},
      {"turns, field 12", kCommon, 4, 12, {{7, ""}, {9, ""}, {10, "技量"}}, card(3, &SpellCard::effectOrder)},
      {"turns, field 17", kCommon, 5, 17, {{7, ""}, {9, ""}, {10, ""}, {16, "浄化"}}, card(4, &SpellCard::effectOrder)},
      {"affinity character", kCommon, 6, 21, {}, card(5, &SpellCard::affinityCharacter)},
      {"affinity value", kCommon, 6, 22, {}, card(5, &SpellCard::affinityValue)},
      {"enemy power", spell, 1, 5, {}, enemy(&EnemySpellRow::power)},
      {"enemy coefficient", spell, 1, 7, {}, enemy(&EnemySpellRow::coefficient), true},
      {"enemy 技量 defence", spell, 1, 9, {}, enemy(&EnemySpellRow::skillDefence)},
      {"enemy 魔力 defence", spell, 1, 10, {}, enemy(&EnemySpellRow::magicDefence)},
      {"enemy effect limit", spell, 1, 11, {}, enemy(&EnemySpellRow::effectLimit), true},
      {"enemy extra 3 value", spell, 1, 13, {}, enemy(&EnemySpellRow::extra3Value)},
      {"enemy extra 3 turns", spell, 1, 14, {}, enemy(&EnemySpellRow::extra3Turns)},
      {"enemy extra 4 value", spell, 1, 16, {}, enemy(&EnemySpellRow::extra4Value)},
      {"enemy extra 1 turns", spell, 1, 19, {}, enemy(&EnemySpellRow::extra1Turns)},
      {"enemy name column", spell, 1, 23, {}, enemy(&EnemySpellRow::nameColumn)},
      {"routine set a", "敵ルーチン_01.csv", 1, 0, {}, [](const GameData& d) { return d.GetEnemyRoutineTable(0).at(0).a; }},
      {"routine action", "敵ルーチン_01.csv", 1, 4, {},
       [](const GameData& d) { return d.GetEnemyRoutineTable(0).at(0).actions[0].number; }, true},
      {"unique turn order", uniques, 1, 3, {}, [](const GameData& d) { return d.GetUniqueSpellTable().at(0).turnOrder; }},
      {"unique damage", uniques, 1, 5, {}, unique(&UniqueSpellGroup::damage), true},
      {"unique heal", uniques, 1, 7, {}, unique(&UniqueSpellGroup::heal)},
      {"unique status A value", uniques, 1, 9, {}, unique(&UniqueSpellGroup::statusAValue)},
      {"unique status D turns", uniques, 1, 17, {}, unique(&UniqueSpellGroup::statusDTurns)},
      {"unique name row", uniques, 1, 34, {}, [](const GameData& d) { return d.GetUniqueSpellTable().at(0).nameRow; }},
      {"story card points", "ストーリー.csv", 2, 35, {}, nullptr, true},
      {"story leaver, field 9", "ストーリー.csv", 2, 9, {}, nullptr, true},
      {"story leaver, field 14", "ストーリー.csv", 2, 14, {}, nullptr, true},
      {"correction weight", "補正.csv", 1, 1, {}, [](const GameData&) { return CorrectionCoefficients[0][0][0]; }, true},
  };
  struct Value {
    const char* text;
    bool loads;
    double reads = 0;  // when it loads
  };
  // The bound is a magnitude of 1000000: it loads as written, 1000001 either way is refused, and
  // int's own limits fall in the refused range too.
  const std::vector<Value> boundValues = {
      {"2147483647", false}, {"-2147483648", false}, {"1000001", false}, {"-1000001", false}, {"1e300", false},
      {"1000000", true, 1e6}, {"-1000000", true, -1e6}, {"-1", true, -1},
  };
  // Every field reads through the same checks, so these go to a few of each kind.
  const std::vector<Value> typeValues = {
      // Too large for an int (or a double): the conversion alone gives 0.
      {"2147483648", false}, {"-2147483649", false}, {"99999999999", false}, {"1e400", false},
      {" +2147483648 HP", false},  // read as a number prefix, as the conversion reads it
      {"x99999999999", true, 0},   // no number at all
  };
  for (const Field& f : fields) {
    std::vector<Value> values = boundValues;
    if (f.typeCases) values.insert(values.end(), typeValues.begin(), typeValues.end());
    for (const Value& v : values) {
      // Only the correction file and the enemy coefficient in field 7 of the spell file are read
      // as real numbers; every other field is an int.
      const bool real = f.file == "補正.csv" || (f.field == 7u && f.file == spell);
      if (!real && std::string(v.text).starts_with("1e")) continue;  // an int field reads the 1 of it
      // A value that loads writes into the globals, so each value starts again from the built-in
      // tables.
      SpellTable = BuiltInSpellTable();
      CorrectionCoefficients = BuiltInCorrectionCoefficients();
      MemoryDatabase db;
      dataset::CsvTable& table = db.Table(f.file);
      // The steering cells go in first so the loader picks this field's case before reading the
      // value.
      for (const auto& [cell, text] : f.around) table[f.row][cell] = text;
      table[f.row][f.field] = v.text;
      GameData data;
      const std::string what = std::string(f.name) + " = " + v.text;
      if (v.loads) {
        EXPECT_TRUE(data.LoadAllTables(db.Source())) << what;
        // A value that loads must also raise no message box, so a warning after a successful load
        // fails here.
        EXPECT_TRUE(testsupport::MessageBoxes().Take().empty()) << what;
        if (f.read) {
          EXPECT_EQ(f.read(data), v.reads) << what;
        }
      } else {
        EXPECT_FALSE(data.LoadAllTables(db.Source())) << what;
        // Same row error as in BadRowsGiveTheRowError: the table index less one.
        EXPECT_EQ(TakeFatalBox(), f.file + " " + std::to_string(f.row - 1) + "行目 データが不正です\n") << what;
      }
    }
  }
}

TEST_F(DatabaseLoadTest, RowsBeyondTheTablesAreRejected) {
  dataset::CsvTable& params = db_.Table("パラメータ[キャラクタ].csv");
  params.push_back(params.back());  // data row 102: a 35th character
  // The message counts data rows from 0, the same way as in the row tests.
  EXPECT_FALSE(data_.LoadCharacterParamTable(db_.Source()));
  EXPECT_EQ(TakeFatalBox(), "パラメータ[キャラクタ].csv 102行目 データが不正です\n");

  dataset::CsvTable& common = db_.Table(kCommon);
  // Six copies of the last card row take the file up to zero-based data row 107, the last index
  // GetSpellCard accepts.
  for (int i = 0; i < 6; ++i) common.push_back(common.back());
  ASSERT_TRUE(data_.LoadCommonSpellTable(db_.Source()));  // rows 102 … 107 may be given
  common.push_back(common.back());
  // A seventh extra row, zero-based 108, lies past the card table and is refused.
  EXPECT_FALSE(data_.LoadCommonSpellTable(db_.Source()));
  EXPECT_EQ(TakeFatalBox(), std::string(kCommon) + " 108行目 データが不正です\n");
}

TEST_F(DatabaseLoadTest, BadParameterKindAsksToCloseAfterTheWholeLoad) {
  // Field 2 of card 3's row is its second parameter kind, and 体力 is not a kind the lookup knows.
  db_.Table(kCommon)[4][2] = "体力";
  // A bad parameter kind does not fail the load. Loading continues through every table, and only
  // afterwards the box and close request appear.
  EXPECT_TRUE(data_.LoadAllTables(db_.Source()));
  EXPECT_EQ(TakeFatalBox(), "スペルのパラメータ種類が不正です");
  EXPECT_EQ(data_.GetSpellCard(3)->paramKind2, -1);  // stored as the lookup gave it
  EXPECT_EQ(ToUtf8(data_.GetSpellCard(3)->name), "スペル4");
  EXPECT_EQ(ToUtf8(data_.GetSpellCard(101)->name), "スペル102");  // rows after it were read
  EXPECT_EQ(data_.GetStoryChapterCount(), 7);  // and so were the tables after it
  EXPECT_EQ(data_.GetUniqueSpellTable().size(), 170u);
  // A known kind is found by the same lookup that gave -1 above.
  EXPECT_EQ(GameData::GetSpellParamKind(utility::FromUtf8("防御")), 4);
}

TEST_F(DatabaseLoadTest, CommonSpellEffectCases) {
  dataset::CsvTable& common = db_.Table(kCommon);
  common[1][7] = "70";  // fields 7 and 10 both given: the field 7 case
  common[1][8] = "魔力";
  common[1][10] = "技量";
  // In the field 7 case this 3 is ignored: effectOrder is still expected to be 0.
  common[1][12] = "3";
  // With fields 7, 8 and 10 empty, field 9 alone decides card 1's case: a heal with field 9 as its
  // power.
  common[2][7] = common[2][8] = common[2][10] = "";
  common[2][9] = "150";  // a heal
  ASSERT_TRUE(data_.LoadCommonSpellTable(db_.Source()));
  EXPECT_EQ(ToUtf8(data_.GetSpellCard(0)->effect), "魔力");
  EXPECT_EQ(data_.GetSpellCard(0)->power, 70);
  EXPECT_EQ(data_.GetSpellCard(0)->effectOrder, 0);
  EXPECT_EQ(ToUtf8(data_.GetSpellCard(1)->effect), "回復");
  EXPECT_EQ(data_.GetSpellCard(1)->power, 150);
  // What the battle reads under other names: an attack's damage kind and every card's value.
  EXPECT_EQ(ToUtf8(data_.GetSpellCard(0)->damageKind), "魔力");
  EXPECT_EQ(data_.GetSpellCard(0)->value, 70);
  EXPECT_TRUE(data_.GetSpellCard(1)->damageKind.IsEmpty());
  EXPECT_EQ(data_.GetSpellCard(1)->value, 150);
  // value mirrors power and soundName stays empty for all kSpellCardCount cards.
  for (int k = 0; k < kSpellCardCount; ++k) {
    EXPECT_EQ(data_.GetSpellCard(k)->value, data_.GetSpellCard(k)->power) << k;
    EXPECT_TRUE(data_.GetSpellCard(k)->soundName.IsEmpty()) << k;
  }
  // Loading keeps what the game made of the cards.
  data_.LearnSpellCard(5);
  data_.GetSpellCard(5)->points = 12;
  // The reload rewrites the file's fields but must keep learned and points, which come from play
  // and not from the file.
  ASSERT_TRUE(data_.LoadCommonSpellTable(db_.Source()));
  EXPECT_TRUE(data_.GetSpellCard(5)->learned);
  EXPECT_EQ(data_.GetSpellCard(5)->points, 12);
}

TEST_F(DatabaseLoadTest, GroupsDropAnIncompleteLastGroup) {
  dataset::CsvTable& roles = db_.Table("ロール.csv");
  // A header and 9 data rows give two full groups of 4 and one leftover row, which is dropped.
  roles.resize(1 + 9);
  ASSERT_TRUE(data_.LoadRoleTable(db_.Source()));
  EXPECT_EQ(data_.GetRoleGroupCount(), 2);
  EXPECT_EQ(data_.GetRoleGroup(2)[0].codes[0].View(), "");  // a group the file lacks reads empty

  dataset::CsvTable& story = db_.Table("ストーリー.csv");
  // With 8 rows per chapter, 29 data rows give 3 full chapters and 5 leftover rows, which are
  // dropped.
  story.resize(1 + 8 * 3 + 5);
  ASSERT_TRUE(data_.LoadStoryTable(db_.Source()));
  EXPECT_EQ(data_.GetStoryChapterCount(), 3);
}

TEST_F(DatabaseLoadTest, EmptyFieldsAndSkippedEnemyRows) {
  dataset::CsvTable& spells = db_.Table("敵スペル_02.csv");
  // Keeps the header and one data row, then replaces that row with 26 empty cells.
  spells.resize(2);
  spells[1] = dataset::CsvCells(26);  // fields 0 and 4 empty: skipped
  dataset::CsvTable& spells3 = db_.Table("敵スペル_03.csv");
  // An empty effect limit loads as 0, while a given one loads as written.
  spells3[1][11] = "";
  spells3[3][11] = "5";
  dataset::CsvTable& routine = db_.Table("敵ルーチン_01.csv");
  // Empty routine numbers load as -1 rather than 0; field 6 is the second action's number.
  routine[1][1] = "";
  routine[1][6] = "";
  routine[2][1] = "9";
  ASSERT_TRUE(data_.LoadEnemySpellTables(db_.Source()));
  ASSERT_TRUE(data_.LoadEnemyRoutineTables(db_.Source()));
  EXPECT_EQ(data_.GetEnemySpellSetCount(), kEnemySpellIdCount);
  EXPECT_TRUE(data_.GetEnemySpellSet(2).empty());
  const EnemySpellSet& set3 = data_.GetEnemySpellSet(3);
  ASSERT_EQ(set3.size(), 3u);
  EXPECT_EQ(set3[0].effectLimit, 0);
  EXPECT_EQ(set3[2].effectLimit, 5);
  EXPECT_DOUBLE_EQ(set3[0].coefficient, 1.5);
  EXPECT_EQ(set3[1].key.View(), "b");
  EXPECT_EQ(ToUtf8(set3[1].extra3Name), "攻撃");
  EXPECT_EQ(set3[1].extra3Value, -10);
  const EnemyRoutineRow& first = data_.GetEnemyRoutineTable(0).at(0);
  EXPECT_EQ(first.b, -1);
  EXPECT_EQ(first.c, -1);
  EXPECT_EQ(first.actions[1].number, -1);
  EXPECT_EQ(first.actions[1].text.View(), "b");
  EXPECT_EQ(data_.GetEnemyRoutineTable(0).at(1).b, 9);
  EXPECT_TRUE(data_.GetEnemyRoutineTable(7).empty());
}

TEST_F(DatabaseLoadTest, UniqueSpellGroups) {
  dataset::CsvTable& unique = db_.Table("固有・ラストスペルデータ.csv");
  // Each of fields 4 to 31 holds its own index, so each group member shows its source field: group
  // 0 starts at field 4 and group 1 at field 18, 14 fields each.
  for (size_t f = 4; f < 32; ++f) unique[1][f] = std::to_string(f);
  // Field 5 is group 0's damage; left empty, it loads as 0.
  unique[1][5] = "";
  ASSERT_TRUE(data_.LoadUniqueSpellTable(db_.Source()));
  const UniqueSpellRow& row = data_.GetUniqueSpellTable().at(0);
  EXPECT_EQ(row.groups[0].target.View(), "4");
  EXPECT_EQ(row.groups[0].damage, 0);  // empty
  EXPECT_EQ(row.groups[0].statusDTurns, 17);
  EXPECT_EQ(row.groups[1].target.View(), "18");
  EXPECT_EQ(row.groups[1].heal, 21);
  EXPECT_EQ(row.groups[1].statusBValue, 26);
  EXPECT_EQ(row.groups[1].statusDTurns, 31);
  EXPECT_EQ(row.turnOrder, 40);
  EXPECT_EQ(row.nameRow, 1);
}

TEST_F(DatabaseLoadTest, CorrectionFileOverwritesTheRowsItGives) {
  dataset::CsvTable& corrections = db_.Table("補正.csv");
  // Data row r, field f lands in CorrectionCoefficients[0][f - 1][r]; e.g. table index 2 is data
  // row 1, so its field 6 goes to [0][5][1].
  corrections.resize(1 + 4);
  corrections[2][1] = "0.5";
  corrections[2][6] = "-3";
  ASSERT_TRUE(data_.LoadCorrectionTable(db_.Source()));
  EXPECT_DOUBLE_EQ(CorrectionCoefficients[0][0][1], 0.5);
  EXPECT_DOUBLE_EQ(CorrectionCoefficients[0][5][1], -3);
  // These rows never reach the second table, which keeps its built-in values.
  EXPECT_EQ(CorrectionCoefficients[1], BuiltInCorrectionCoefficients()[1]);

  // A ninth data row is only checked for its fields.
  MemoryDatabase fresh;
  dataset::CsvTable& full = fresh.Table("補正.csv");
  full.push_back({"x", "9", "9", "9", "9", "9", "9", ""});
  ASSERT_TRUE(data_.LoadCorrectionTable(fresh.Source()));
  // The 9s are not stored: the coefficients still equal the built-in set.
  EXPECT_EQ(CorrectionCoefficients, BuiltInCorrectionCoefficients());
  // One field short, the same row now fails the field-count check.
  full.back().resize(7);
  EXPECT_FALSE(data_.LoadCorrectionTable(fresh.Source()));
  EXPECT_EQ(TakeFatalBox(), "ファイル項目が一致しません\n補正.csv");
}

}  // namespace

}  // namespace data
