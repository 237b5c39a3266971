/*
 * Builds the source rectangles and one-track looks for the progress read-outs: digit cells from
 * kDigitX, chapter title strips from kTitleStrips, the four rank words and the percent sign. Each
 * look is a single track of Cut keys placed back to back. A key's start frame is its index times
 * its length, and its label is what callers pass to show that cell.
 */
#include "game/frontend/progress_looks.h"

#include <array>
#include <cstdio>

#include "engine/gui/layout_keys.h"

namespace frontend {
namespace {

using namespace gui::layout;

// Source x of the digit cells: "1" at 558 stepping by 16, except "8" at 671; "0" follows "9".
constexpr std::array<int, 10> kDigitX = {702, 558, 574, 590, 606, 622, 638, 654, 671, 686};

// One title strip's source x, y and width; ChapterTitleStrip adds the shared height of 15.
struct Strip {
  int x, y, width;
};
// [chapter][part] of "data930.png".
constexpr Strip kTitleStrips[kChapterCount][kPartCount] = {
    {{16, 1, 156}, {16, 33, 124}, {16, 65, 188}, {16, 97, 188}, {16, 128, 268}, {16, 161, 156}, {16, 193, 188}, {16, 225, 204}},
    {{16, 1, 156}, {384, 33, 348}, {384, 65, 348}, {384, 97, 300}, {384, 129, 300}, {384, 160, 373}, {384, 193, 316}, {384, 225, 316}},
    {{16, 273, 188}, {16, 305, 140}, {16, 337, 76}, {16, 369, 156}, {16, 401, 172}, {16, 432, 140}, {16, 464, 348}, {16, 497, 188}},
    {{16, 273, 188}, {384, 305, 188}, {384, 337, 188}, {384, 369, 252}, {384, 401, 220}, {384, 432, 108}, {384, 465, 124}, {384, 497, 300}},
    {{16, 273, 188}, {16, 529, 236}, {16, 560, 140}, {16, 592, 172}, {16, 624, 188}, {16, 656, 172}, {16, 688, 220}, {16, 720, 204}},
    {{16, 753, 188}, {16, 785, 124}, {16, 817, 188}, {16, 849, 156}, {16, 881, 108}, {16, 913, 204}, {16, 945, 188}, {16, 977, 124}},
    {{384, 753, 220}, {384, 785, 188}, {384, 817, 156}, {384, 849, 220}, {384, 881, 172}, {384, 913, 204}, {384, 945, 204}, {384, 977, 204}},
};

}  // namespace

// kDigitX is indexed by the digit itself, and .at throws std::out_of_range for a digit outside 0
// to 9.
platform::Rect DigitCell(int digit) { return {kDigitX.at(static_cast<size_t>(digit)), 143, 14, 16}; }

platform::Rect ChapterTitleStrip(int chapter, int part) {
  const Strip& s = kTitleStrips[chapter][part];
  return {s.x, s.y, s.width, 15};
}

utility::String ChapterTitleLabel(int chapter, int part) {
  char text[16];
  // Chapter 0, part 7 gives "01_07": the chapter is shifted by one but the part is not.
  std::snprintf(text, sizeof text, "%02d_%02d", chapter + 1, part);
  return text;
}

gui::LookLayout DigitLook() {
  std::vector<gui::AnimationData> keys;
  for (int d = 0; d <= 9; ++d) {
    const char label[2] = {static_cast<char>('0' + d), '\0'};
    // Digit d starts at frame 5 × d and lasts 5 frames, so "7" starts at frame 35.
    keys.push_back(Cut(label, 5 * d, 5, DigitCell(d), kOpaque, kNot, kStop));
  }
  return OneTrack(50, std::move(keys));
}

gui::LookLayout ChapterTitleLook() {
  std::vector<gui::AnimationData> keys;
  for (int c = 0; c < kChapterCount; ++c) {
    for (int p = 0; p < kPartCount; ++p) {
      // Keys run chapter by chapter: chapter 2, part 3 is key 8 × 2 + 3 = 19 and starts at frame
      // 95. The label is taken from ChapterTitleLabel after the key is cut.
      gui::AnimationData key = Cut("", 5 * (kPartCount * c + p), 5, ChapterTitleStrip(c, p), kOpaque, kNot, kStop);
      key.label = ChapterTitleLabel(c, p);
      keys.push_back(key);
    }
  }
  return OneTrack(280, std::move(keys));
}

gui::LookLayout RankLook() {
  return OneTrack(40, {Cut("Easy", 0, 10, {560, 161, 76, 14}), Cut("Normal", 10, 10, {640, 161, 106, 13}),
                       Cut("Haed", 20, 10, {560, 177, 76, 13}), Cut("Lunatic", 30, 10, {640, 177, 106, 13})});
}

gui::LookLayout PercentLook() { return OneTrack(0, {Cut("", 0, 0, {719, 144, 16, 16})}); }

}  // namespace frontend
