/*
 * Checks how GameData turns its battle and win counts into a rank name and into two corrections of
 * four elements each. UpdateGameRank stores the rank it derives. UpdateCorrection derives the
 * corrections from a rank, the battle count, the clear flags and the global
 * CorrectionCoefficients. The fixture restores the coefficients before each test, since one test
 * edits them, and clears any pending close request.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "engine/platform/close_request.h"
#include "game/data/correction_coefficients.h"
#include "game/data/game_data.h"
#include "tests/support/test_support.h"

namespace data {

namespace {

class GameRankTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    CorrectionCoefficients = BuiltInCorrectionCoefficients();
    platform::TakeCloseRequest();
  }
  GameData data_;
};

TEST_F(GameRankTest, RankThresholds) {
  struct Case {
    int battles, wins;
    bool excludeLast;
    const char* rank;
  };
  // The cases put the cut-offs at win rates 0.9, 0.7 and 0.5 once 7 battles count, e.g. 10/7 is
  // Haed and 100/69 Normal. With excludeLast one battle fewer counts, so 7/7 drops to 6 battles
  // and stays Haed.
  const Case cases[] = {
      {0, 0, false, "Haed"},  {0, 0, true, "Haed"},     {6, 0, false, "Haed"},   {7, 0, false, "Easy"},
      {7, 7, false, "Lunatic"}, {7, 7, true, "Haed"},   {10, 9, false, "Lunatic"}, {10, 7, false, "Haed"},
      {10, 5, false, "Normal"}, {10, 4, false, "Easy"}, {100, 29, false, "Easy"}, {100, 89, false, "Haed"},
      {100, 69, false, "Normal"}, {100, 49, false, "Easy"}, {11, 10, true, "Lunatic"},
      // Counts no game reaches: the rate is bounded before it becomes a whole number.
      {10, 2000000000, false, "Lunatic"}, {10, -2000000000, false, "Easy"}, {8, 2147483647, true, "Lunatic"},
      {-2147483647 - 1, 0, true, "Haed"}, {2147483647, 2147483647, false, "Lunatic"},
  };
  for (const Case& c : cases) {
    data_.SetBattles(c.battles);
    data_.SetWins(c.wins);
    EXPECT_EQ(data_.UpdateGameRank(c.excludeLast).View(), c.rank) << c.battles << "/" << c.wins;
    // UpdateGameRank also stores the name it returns.
    EXPECT_EQ(data_.GetRankName().View(), c.rank);
  }
}

// One parameter set: the counts, how many clear flags to set, the rank text for UpdateCorrection,
// and the four expected elements of each correction.
struct CorrectionCase {
  const char* name;
  int battles, wins, clearFlags;
  const char* rankText;
  std::array<double, 4> correction1, correction2;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }

class CorrectionBands : public GameRankTest, public ::testing::WithParamInterface<CorrectionCase> {};

TEST_P(CorrectionBands, ValuesFromRankBattlesAndPlaythroughs) {
  const CorrectionCase& c = GetParam();
  data_.SetBattles(c.battles);
  data_.SetWins(c.wins);
  // Sets clear flags 0 up to clearFlags - 1, one for each earlier playthrough.
  for (int i = 0; i < c.clearFlags; ++i) data_.SetClearFlag(i, true);
  data_.UpdateCorrection(false, c.rankText);
  double total1 = 0, total2 = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(data_.GetCorrection1(i), c.correction1[i]) << "correction 1, element " << i;
    EXPECT_EQ(data_.GetCorrection2(i), c.correction2[i]) << "correction 2, element " << i;
    total1 += c.correction1[i];
    total2 += c.correction2[i];
  }
  // The totals are the plain sums of the four elements.
  EXPECT_EQ(data_.GetTotalCorrection1(), total1);
  EXPECT_EQ(data_.GetTotalCorrection2(), total2);
}

INSTANTIATE_TEST_SUITE_P(
    GameRank, CorrectionBands,
    ::testing::Values(
        // Few battles on a first run count as "Haed" whatever the wins.
        CorrectionCase{"early", 3, 0, 0, "", {0, 0, 0, 0}, {1, 40, 0, 0}},
        CorrectionCase{"sevenBattlesAllLost", 7, 0, 0, "", {1, 0, 0, 0}, {2, 40, 0, 0}},
        CorrectionCase{"eightBattlesAllLost", 8, 0, 0, "", {2, -20, 0, 0}, {2, 20, 0, 0}},
        // A free battle names its rank: bands 30 + 15.
        CorrectionCase{"freeNormal", 45, 0, 0, "Normal", {12, -10, 0, 0}, {15, 30, 0, 0}},
        // 200 battles count as 138: bands 30, 30, 78.
        CorrectionCase{"capped", 200, 200, 0, "", {37, 10, 0, 0}, {47, 50, 0, 0}},
        CorrectionCase{"oneClear", 20, 20, 1, "", {5, 10, 10, 0}, {6, 50, 10, 0}},
        CorrectionCase{"threeClears", 20, 20, 3, "", {5, 10, 10, 15}, {6, 50, 10, 25}},
        CorrectionCase{"sevenClears", 3, 0, 7, "", {0, 0, 5, 10}, {1, 40, 5, 20}}),
    [](const ::testing::TestParamInfo<CorrectionCase>& info) { return std::string(info.param.name); });

TEST_F(GameRankTest, NamedRankLeavesTheStoredRank) {
  data_.SetBattles(20);
  data_.SetWins(0);
  data_.SetRankName("Normal");
  // A non-empty rank text drives the correction without replacing the stored rank name.
  data_.UpdateCorrection(false, "Lunatic");
  EXPECT_EQ(data_.GetRankName().View(), "Normal");
  EXPECT_EQ(data_.GetCorrection1(1), 10);  // Lunatic's first playthrough
}

TEST_F(GameRankTest, EmptyRankTextStoresTheGameRank) {
  data_.SetBattles(10);
  data_.SetWins(5);
  // 10 battles with 5 wins rate Normal, which is stored and gives -10.
  data_.UpdateCorrection(false, "");
  EXPECT_EQ(data_.GetRankName().View(), "Normal");
  EXPECT_EQ(data_.GetCorrection1(1), -10);
}

TEST_F(GameRankTest, UnknownRankWordIsReportedAndCountsAsEasy) {
  data_.SetBattles(20);
  // Hard is not one of the four rank words.
  data_.UpdateCorrection(false, "Hard");
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, testsupport::Sjis("ゲームランクが異常"));
  EXPECT_EQ(boxes[0].title, testsupport::Sjis("エラーでございます"));
  EXPECT_TRUE(platform::TakeCloseRequest());
  // Easy's values, the same as in the eightBattlesAllLost case.
  EXPECT_EQ(data_.GetCorrection1(1), -20);
  EXPECT_EQ(data_.GetCorrection2(1), 20);
}

TEST_F(GameRankTest, CoefficientsComeFromTheTables) {
  // With 4 battles at Haed, 1.5 gives element 0 = 4 × 1.5 = 6, and the 7.9 entry reaches element 1
  // truncated to 7.
  CorrectionCoefficients[1][0][2] = 1.5;
  CorrectionCoefficients[1][3][2] = 7.9;
  data_.SetBattles(4);
  data_.UpdateCorrection(false, "");  // "Haed" on a first run
  EXPECT_EQ(data_.GetCorrection2(0), 6);
  EXPECT_EQ(data_.GetCorrection2(1), 7);  // truncated
}

}  // namespace

}  // namespace data
