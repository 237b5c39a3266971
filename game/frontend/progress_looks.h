#pragma once
// The looks of the progress read-outs that the slot screens and the camp's
// record panel share: digit cells 0-9 and the percent sign of "data010.png",
// the rank words of "data010.png" and the 56 chapter title strips of
// "data930.png". Each look is one track whose keys carry their labels.
#include "engine/gui/layout_kit.h"
#include "engine/platform/geometry.h"
#include "engine/util/string.h"

namespace frontend {

inline constexpr int kChapterCount = 7;
inline constexpr int kPartCount = 8;

// The digit cell of d (0-9) in "data010.png": 14 x 16 at y 143.
platform::Rect DigitCell(int digit);
// The strip of a chapter title: chapter index 0-6, part 0-7; 15 pixels high.
platform::Rect ChapterTitleStrip(int chapter, int part);
// "CC_PP": chapter index + 1 and the part, two digits each ("03_05").
utility::String ChapterTitleLabel(int chapter, int part);

// "0" … "9", each held by a stop, five frames apart.
gui::LookLayout DigitLook();
// "01_00" … "07_07", each held by a stop, five frames apart.
gui::LookLayout ChapterTitleLook();
// "Easy", "Normal", "Haed", "Lunatic", ten frames apart.
gui::LookLayout RankLook();
// The percent sign (one unlabelled key).
gui::LookLayout PercentLook();

}  // namespace frontend
