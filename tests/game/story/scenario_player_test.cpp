// Scenario sheets and lines, the player's defaults, script variables, the
// expression column's error path and the tag column's blocking protocol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/close_request.h"
#include "engine/platform/log.h"
#include "game/story/command_registry.h"
#include "game/story/scenario_player.h"
#include "tests/game/story/story_test_support.h"
#include "tests/support/test_support.h"

namespace story {
namespace {

using testsupport::Sjis;

// A sheet row of `cells` cells, cell c reading "c<c>".
std::vector<std::string> Row(int cells) {
  // Cells are named by their own index, so a test can tell which sheet column ended up in which
  // accessor; Row(3) gives {"c0","c1","c2"}.
  std::vector<std::string> row;
  for (int c = 0; c < cells; ++c) row.push_back("c" + std::to_string(c));
  return row;
}

// The file bytes of a sheet: CR LF rows, cells joined by ','.
std::string SheetBytes(const std::vector<std::vector<std::string>>& rows) {
  std::string bytes;
  for (const auto& row : rows) {
    // The first cell gets no leading comma, so {"a","b"} becomes "a,b".
    for (size_t c = 0; c < row.size(); ++c) bytes += (c ? "," : "") + row[c];
    // Rows end in CR LF, so a bare LF written into a cell stays part of that cell's text.
    bytes += "\r\n";
  }
  return bytes;
}

// Each test gets a fresh temporary game folder and player; ScenarioLines is shared between tests,
// so it is emptied on both ends.
class ScenarioPlayerTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    // Drops any close request left by earlier code, so the EXPECT_TRUE in TakeFatalBox sees only a
    // request raised in this test.
    platform::TakeCloseRequest();
    ScenarioLines.clear();
  }
  void TearDown() override {
    ScenarioLines.clear();
    testsupport::HeadlessTest::TearDown();
  }
  // Loads `bytes` as the sheet "01_00.csv" through the game's loose text folder.
  bool Load(const std::string& bytes) {
    // Every call rewrites the same file, so the cases in a test reload one sheet over and over.
    dir.Write("text/01_00.csv", bytes);
    return player.LoadScript("01_00.csv");
  }
  // The one fatal box shown, and its close request.
  std::string TakeFatalBox() {
    // Take() empties the box queue, so the next call sees only new boxes; exactly one box and a
    // raised close request are expected.
    const auto boxes = testsupport::MessageBoxes().Take();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(platform::TakeCloseRequest());
    // Returning early keeps boxes[0] from being read when the expectation above already failed.
    if (boxes.empty()) return "";
    EXPECT_EQ(boxes[0].title, Sjis("エラーでございます"));
    return boxes[0].text;
  }

  testsupport::TempDir dir;
  ScenarioPlayer player;
};

// The player starts idle; Idle also converts to 13 through ToInt, and no line is current yet
// (index -1).
TEST_F(ScenarioPlayerTest, StartsIdleWithItsDefaults) {
  EXPECT_EQ(player.GetLineState(), LineState::Idle);
  EXPECT_EQ(ToInt(player.GetLineState()), 13);
  EXPECT_TRUE(player.GetAnimWait());
  EXPECT_FALSE(player.GetWaitForAnimations());
  EXPECT_EQ(player.GetBlockingAnimation(), nullptr);
  EXPECT_EQ(player.GetWaitTime(), 0);
  EXPECT_EQ(player.GetLineIndex(), -1);
  EXPECT_EQ(player.GetTagPhase(), TagPhase::NotParsed);
  EXPECT_EQ(player.GetLayerAnimation(0), nullptr);
  EXPECT_EQ(player.GetLayerAnimation(2), nullptr);
  EXPECT_TRUE(player.GlobalVariables().empty());
  EXPECT_FALSE(player.IsLineRead());
}

TEST_F(ScenarioPlayerTest, SheetsLoadByRowWidth) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    bool loads;
    int lines;
  };
  const std::vector<std::string> header = {"01_00", "1", "2"};
  // The first row is the header and never counts as a line. Rows of 30 or more cells load, and a
  // 29-cell row stops the load with rows before it kept: header, 30, 29, 30 gives one line and a
  // failed load.
  const Case cases[] = {
      {"30 cells", {header, Row(30), Row(30)}, true, 2},
      {"31 cells", {header, Row(31), Row(40)}, true, 2},
      {"header only", {header}, true, 0},
      {"short header", {{"x"}, Row(30)}, true, 1},
      {"29 cells stop the load", {header, Row(30), Row(29), Row(30)}, false, 1},
  };
  // Each load replaces the previous lines instead of adding to them, since the line counts never
  // add up across cases.
  for (const Case& c : cases) {
    EXPECT_EQ(Load(SheetBytes(c.rows)), c.loads) << c.name;
    EXPECT_EQ(player.GetLineCount(), c.lines) << c.name;
    EXPECT_EQ(static_cast<int>(ScenarioLines.size()), c.lines) << c.name;
    EXPECT_EQ(player.GetSheetFileName(), "01_00.csv") << c.name;
    if (!c.loads) {
      EXPECT_EQ(TakeFatalBox(), Sjis("ファイル項目が一致しません\n01_00.csv")) << c.name;
    }
  }
  // An empty file reads as an empty header with no lines, and it still loads.
  EXPECT_TRUE(Load(""));  // an empty file is an empty header
  EXPECT_EQ(player.GetLineCount(), 0);
}

// A failed load keeps both the previous sheet's line and its file name; only the loader's box
// (path under ./text/) and a close request result.
TEST_F(ScenarioPlayerTest, AMissingSheetIsReportedByTheLoaderAndKeepsTheLines) {
  ASSERT_TRUE(Load(SheetBytes({{"h"}, Row(30)})));
  EXPECT_FALSE(player.LoadScript("02_00.csv"));
  EXPECT_EQ(TakeFatalBox(), Sjis("ファイルが開けませんでしたので終了します。\n./text/02_00.csv"));
  EXPECT_EQ(ScenarioLines.size(), 1u);
  EXPECT_EQ(player.GetSheetFileName(), "01_00.csv");
}

TEST_F(ScenarioPlayerTest, LinesKeepTheirCellsInRecordOrder) {
  std::vector<std::string> row = Row(31);
  // Cell 7 is the text column; its LF survives because the row separator is CR LF.
  row[7] = Sjis("一行目\n二行目");  // a bare LF stays inside the cell
  ASSERT_TRUE(Load(SheetBytes({{"h", "0", "0"}, row})));
  ASSERT_EQ(ScenarioLines.size(), 1u);
  const ScenarioLine& line = ScenarioLines[0];

  // The record order differs from the column order. For example, cell 11 holds column 16 and cell
  // 19 holds column 11, so layer pictures 0 to 7 come before 8 and 9.
  const int expected[ScenarioLine::kCells] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16, 17, 18, 19,
                                              20, 21, 22, 23, 11, 12, 24, 25, 26, 27, 28, 29, 13, 14, 15};
  for (int cell = 0; cell < ScenarioLine::kCells; ++cell) {
    EXPECT_EQ(ScenarioLine::ColumnOfCell(cell), expected[cell]);
    // Cell 7's text was replaced above, so its "c7" check is skipped.
    if (expected[cell] != 7) {
      EXPECT_EQ(line.GetCell(cell).Bytes(), "c" + std::to_string(expected[cell])) << cell;
    }
    EXPECT_EQ(line.GetColumn(expected[cell]), line.GetCell(cell));
  }
  EXPECT_EQ(line.GetText().Bytes(), Sjis("一行目\n二行目"));
  EXPECT_EQ(line.GetTag(), "c1");
  EXPECT_EQ(line.GetExpression(), "c5");
  EXPECT_EQ(line.GetAnimationName(), "c9");
  EXPECT_EQ(line.GetAnimationLabel(), "c10");
  EXPECT_EQ(line.GetLayerPicture(0), "c16");
  EXPECT_EQ(line.GetLayerPicture(7), "c23");
  EXPECT_EQ(line.GetLayerPicture(8), "c11");
  EXPECT_EQ(line.GetLayerPicture(9), "c12");
  EXPECT_EQ(line.GetLayerPicture(10), "c24");
  EXPECT_EQ(line.GetLayerPicture(14), "c28");
  EXPECT_EQ(line.GetSoundEffect(), "c13");
  EXPECT_EQ(line.GetVoice(), "c14");
  EXPECT_EQ(line.GetMusic(), "c15");
  // Layers run 0 to 14 and cells 0 to 29; one past either end throws out_of_range.
  EXPECT_THROW(line.GetLayerPicture(15), std::out_of_range);
  EXPECT_THROW(line.GetCell(30), std::out_of_range);

  // A default-built line has every cell empty.
  const ScenarioLine blank;
  for (int cell = 0; cell < ScenarioLine::kCells; ++cell) EXPECT_TRUE(blank.GetCell(cell).IsEmpty());
}

TEST_F(ScenarioPlayerTest, HeaderCellsAreReadWhenPresent) {
  std::vector<ScenarioLine> lines;
  // The header's name and its two numbers are parsed; in this case they are "title", 3 and 4.
  const ScenarioSheetResult full = ReadScenarioSheet(SheetBytes({{"title", "3", "4"}}) + "x", lines);
  EXPECT_TRUE(full.ok);
  EXPECT_EQ(full.header.name, "title");
  EXPECT_EQ(full.header.first, 3);
  EXPECT_EQ(full.header.second, 4);
  // A header with only a name still reads ok, and its missing numbers read as 0.
  const ScenarioSheetResult shortHeader = ReadScenarioSheet("title\r\n", lines);
  EXPECT_TRUE(shortHeader.ok);
  EXPECT_EQ(shortHeader.header.second, 0);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ScenarioPlayerTest, ClearEntryIsExactlyThatText) {
  struct Case {
    const char* cell;
    bool clear;
  };
  // Only the exact lowercase text matches; a different case, a leading space, a trailing CR and
  // the empty string all fail.
  const Case cases[] = {{"<clear>", true}, {"<CLEAR>", false}, {" <clear>", false}, {"<clear>\r", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(ScenarioPlayer::IsClearEntry(c.cell), c.clear) << c.cell;
}

TEST_F(ScenarioPlayerTest, VariablesAreFoundLocalFirstAndNeverAdded) {
  // Both lists hold "shared" so the lookup order shows: the local one wins. Lookups are
  // case-sensitive ("Seen" is not found).
  player.LocalVariables() = {{"shared", 1}};
  player.GlobalVariables() = {{"shared", 2}, {"seen", 3}};
  EXPECT_EQ(player.FindVariable("shared"), &player.LocalVariables()[0]);
  EXPECT_EQ(player.FindVariable("seen"), &player.GlobalVariables()[1]);
  EXPECT_EQ(player.FindVariable("Seen"), nullptr);
  // SetVariable returns 0 when it finds the name and 1 when it does not; neither list ever grows.
  EXPECT_EQ(player.SetVariable("seen", 7.5), 0);
  EXPECT_EQ(player.GlobalVariables()[1].value, 7.5);
  EXPECT_EQ(player.SetVariable("missing", 1), 1);
  EXPECT_EQ(player.LocalVariables().size(), 1u);
  EXPECT_EQ(player.GlobalVariables().size(), 2u);
}

TEST_F(ScenarioPlayerTest, AnExpressionStoresItsValueOrEndsTheGameThroughTheBox) {
  platform::OpenLog("system.log");
  player.GlobalVariables() = {{"count", 4}};
  // Worked example: count is 4, so 4 * 2 + 1 gives 9, which is stored back into the global
  // variable.
  EXPECT_EQ(player.EvaluateAssignment("count = count * 2 + 1"), 0);
  EXPECT_EQ(player.GlobalVariables()[0].value, 9.0);

  struct Case {
    const char* text;
    const char* logged;  // nullptr: nothing logged
  };
  // Every failure returns 1 and shows one box. Only errors raised by the interpreter reach the
  // log, with a "line N:" prefix; an unknown name and an IF with no assignment log nothing.
  const Case cases[] = {
      {"missing = 1", nullptr},                                              // no variable of that name
      {"IF count > 1 THEN", nullptr},                                        // IF assigns no name
      {"count = count / 0", "line 1: 0で除算（/）することはできません"},   // the interpreter's error
      {"count = 1\ncount = other", "line 2: 変数管理が不正です"},
  };
  for (const Case& c : cases) {
    // The log is reopened for each case, so each read below sees only that case's output.
    platform::OpenLog("system.log");
    EXPECT_EQ(player.EvaluateAssignment(c.text), 1) << c.text;
    // The box text is the fixed message followed by the whole expression and a newline.
    EXPECT_EQ(TakeFatalBox(), Sjis("変数管理が不正です。") + c.text + "\n") << c.text;
    const std::string log = dir.Exists("system.log") ? dir.Read("system.log") : "";
    if (c.logged) {
      EXPECT_NE(log.find(Sjis(c.logged) + "\r\n"), std::string::npos) << c.text << ": " << log;
    } else {
      EXPECT_EQ(log, "") << c.text;
    }
  }
  // Even "count = 1\ncount = other", whose first line alone would set 1, leaves count at 9.
  EXPECT_EQ(player.GlobalVariables()[0].value, 9.0);  // a failed run stores nothing
  platform::CloseLog();
}

TEST_F(ScenarioPlayerTest, ABlockingCommandRunsOnceAcrossTheLinesReruns) {
  // The recording command's body decides what "hold" does, so the test can choose between blocking
  // and going on.
  ScriptCommands.Register("hold", storytest::RecordingFactory());
  int runs = 0;
  storytest::RecordingCommand::Body() = [&](const tesk::STagScope& tag) {
    ++runs;
    if (tag.attributes.count("go")) return false;
    // Stepping the index back makes the caller's next +1 rerun the same line, as a blocking tag
    // would.
    player.SetLineIndex(player.GetLineIndex() - 1);  // as the blocking tags do
    return true;
  };
  struct Case {
    const char* column;
    int executions;  // until the line gets past its tag column
  };
  // The expected counts: "time" blocks once, so the line runs twice. "go" does not block. An empty
  // column has no tag. "<hold" never closes, so it fails to parse and runs nothing.
  for (const Case& c : {Case{"<hold time='1'/>", 2}, Case{"<hold go='1'/>", 1}, Case{"", 1}, Case{"<hold", 1}}) {
    runs = 0;
    player.SetLineIndex(-1);
    player.SetTagPhase(TagPhase::NotParsed);
    int executions = 0;
    bool blocked = true;
    // The cap of 5 stops the loop if the column kept blocking forever.
    while (blocked && executions < 5) {
      player.SetLineIndex(player.GetLineIndex() + 1);  // each execution takes the next line
      ++executions;
      // On the rerun, the phase left by the first run makes RunTagColumn go past the column
      // without running the body again.
      blocked = player.RunTagColumn(c.column);
    }
    EXPECT_EQ(executions, c.executions) << c.column;
    EXPECT_EQ(player.GetLineIndex(), 0) << c.column;
    // The body runs only for the well-formed "<hold " columns, and then only once.
    EXPECT_EQ(runs, std::string(c.column).find("<hold ") == 0 ? 1 : 0) << c.column;
    EXPECT_EQ(player.GetTagPhase(), TagPhase::Done) << c.column;
    EXPECT_EQ(ScriptCommands.QueuedParsers(), 0u) << c.column;
    testsupport::MessageBoxes().Take();  // the unclosed tag's parse-error box
  }
  // The static body captures this test's locals, so it is cleared before they go out of scope.
  storytest::RecordingCommand::Body() = nullptr;
}

}  // namespace
}  // namespace story
