// Game rank and difficulty corrections.
#include <algorithm>
#include <array>

#include "engine/platform/saturate.h"
#include "engine/util/sjis.h"
#include "game/data/correction_coefficients.h"
#include "game/data/data_errors.h"
#include "game/data/game_data.h"

namespace data {

namespace {

// The rank words by rank index. The third is spelt "Haed" everywhere.
const std::array<utility::String, 4>& RankWords() {
  static const std::array<utility::String, 4> words = {"Easy", "Normal", "Haed", "Lunatic"};
  return words;
}

constexpr int kHaed = 2;
constexpr int kBattleLimit = 138;

}  // namespace

// Up to six counted battles give rank 2. After that the truncated win percentage picks the rank: 8
// wins in 10 battles is 80, rank 2. The word is kept in rankName_ and returned by reference.
const utility::String& GameData::UpdateGameRank(bool excludeLast) {
  const int n = platform::SaturatingSub(battles_, excludeLast ? 1 : 0);
  int rank = kHaed;
  if (n > 6) {
    // Clamped before the conversion: counts from a damaged file must not overflow it.
    const double share = std::clamp(static_cast<double>(wins_) / n, 0.0, 1.0);
    const int percent = static_cast<int>(share * 100.0);
    rank = percent >= 90 ? 3 : percent >= 70 ? 2 : percent >= 50 ? 1 : 0;
  }
  rankName_ = RankWords()[rank];
  return rankName_;
}

void GameData::UpdateCorrection(bool excludeLast, const utility::String& rankText) {
  const utility::String word = rankText.IsEmpty() ? UpdateGameRank(excludeLast) : rankText;
  const auto& words = RankWords();
  const auto found = std::find(words.begin(), words.end(), word);
  // An unknown rank word reports the error and falls back to rank 0.
  int r = 0;
  if (found != words.end()) {
    r = static_cast<int>(found - words.begin());
  } else {
    ReportDataError(SJ("ゲームランクが異常"));
  }

  const int k = CountClearFlags();
  // Battles past 138 count as 138 and are split into three bands, each with its own coefficient
  // row: 75 battles give a 30, b 30, c 15.
  const int m = std::min(battles_, kBattleLimit);
  for (int i = 1; i < 4; ++i) correction1_[i] = correction2_[i] = 0;
  const int a = std::min(m, 30);
  const int b = m > 30 ? std::min(m - 30, 30) : 0;
  const int c = m > 60 ? m - 60 : 0;
  // With a computed rank, no clear flags and seven battles or fewer, rank 2 is used whatever the
  // win share.
  if (rankText.IsEmpty() && k == 0 && battles_ <= 7) r = kHaed;

  const CorrectionTable& t1 = CorrectionCoefficients[0];
  const CorrectionTable& t2 = CorrectionCoefficients[1];
  correction1_[0] = platform::TruncateToInt(a * t1[0][r] + b * t1[1][r] + c * t1[2][r]);
  correction2_[0] = platform::TruncateToInt(a * t2[0][r] + b * t2[1][r] + c * t2[2][r]);
  // With k clear flags, rows 3 to 2 + min(k + 1, 3) are used: none gives only row 3, two or more
  // give rows 3 to 5. The other entries stay 0 from the reset above.
  const int q = std::min(k + 1, 3);
  for (int i = 0; i < q; ++i) {
    correction1_[i + 1] = platform::TruncateToInt(t1[3 + i][r]);
    correction2_[i + 1] = platform::TruncateToInt(t2[3 + i][r]);
  }
}

double GameData::GetTotalCorrection1() const {
  return correction1_[0] + correction1_[1] + correction1_[2] + correction1_[3];
}

double GameData::GetTotalCorrection2() const {
  return correction2_[0] + correction2_[1] + correction2_[2] + correction2_[3];
}

}  // namespace data
