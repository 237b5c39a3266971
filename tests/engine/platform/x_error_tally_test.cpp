#include "engine/platform/x_error_tally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

constexpr XErrorKind kPutImage{9, 72, 0};     // BadDrawable on X_PutImage
constexpr XErrorKind kGetGeometry{9, 14, 0};  // BadDrawable on X_GetGeometry
constexpr XErrorKind kShmPut{9, 130, 3};      // BadDrawable on an extension's request
constexpr XErrorKind kShmOther{9, 130, 4};    // the same extension, another request

// Counts `kinds` in order; the ones told are described by their request numbers.
std::vector<bool> CountAll(XErrorTally& tally, const std::vector<XErrorKind>& kinds) {
  std::vector<bool> told;
  for (const XErrorKind& kind : kinds) {
    told.push_back(tally.Count(kind));
    if (told.back()) tally.Describe(kind, "E" + std::to_string(kind.major) + "." + std::to_string(kind.minor));
  }
  return told;
}

// The first error of each kind (its code and request, with the minor code
// for an extension's) is told; the same error once a frame only counts, and
// the summary says how many more times each came.
TEST(XErrorTally, EachKindIsToldOnceAndItsRepeatsCounted) {
  XErrorTally tally;
  const std::vector<bool> told = CountAll(tally, {kPutImage, kPutImage, kGetGeometry, kPutImage, kShmPut, kShmOther, kShmPut});
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false, true, true, false}));
  EXPECT_EQ(tally.TakeSummary(),
            (std::vector<std::string>{"E72.0 came 2 more times", "E130.3 came 1 more time"}));
  // The summary empties the tally: a kind is told again afterwards.
  EXPECT_TRUE(tally.TakeSummary().empty());
  EXPECT_EQ(CountAll(tally, {kPutImage, kPutImage}), (std::vector<bool>{true, false}));
}

// Memory stays bounded however many kinds come: beyond the capacity, kinds
// are neither told nor kept, only counted together, and a repeat of a kind
// already kept is still counted as its own.
TEST(XErrorTally, KindsBeyondTheCapacityAreCountedTogether) {
  XErrorTally tally(2);
  const std::vector<bool> told = CountAll(tally, {kPutImage, kGetGeometry, kShmPut, kShmOther, kShmPut, kPutImage});
  EXPECT_EQ(told, (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_EQ(tally.TakeSummary(), (std::vector<std::string>{"E72.0 came 1 more time",
                                                           "3 X errors of further kinds came; only the first 2 kinds are told"}));
}

}  // namespace
}  // namespace platform
