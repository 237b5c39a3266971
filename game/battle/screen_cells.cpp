/*
 * Turns game values into picture cells by plain arithmetic, with no state kept between calls.
 * Numbers are split into digit rows that hide leading zeros, and digits map to cells of a number
 * style. Effect names, values and turns become popup cell offsets. Card ids become plate and art
 * cells across pages, and character ids become plate, portrait and face-icon grid positions. The
 * panel and popup code add these offsets to their tracks' first keys, so each result is relative
 * to where a strip starts.
 */
#include "game/battle/screen_cells.h"

#include <algorithm>
#include <cstdlib>

#include "engine/util/sjis.h"

namespace battle {
namespace {

template <int N>
DigitRow<N> SplitDigits(int value) {
  // The limit is 10^N, so N = 5 clamps to 99999 and negatives become 0.
  int limit = 1;
  for (int i = 0; i < N; ++i) limit *= 10;
  value = std::clamp(value, 0, limit - 1);
  DigitRow<N> row;
  bool leading = true;
  // Digits are filled right to left: 407 with N = 4 gives 0, 4, 0, 7.
  for (int i = N - 1; i >= 0; --i) {
    row.digit[static_cast<size_t>(i)] = value % 10;
    value /= 10;
  }
  for (size_t i = 0; i < static_cast<size_t>(N); ++i) {
    // The flag stays true only across zeros before the last digit. 0407 shows false, true, true,
    // true, the inner zero showing because the flag has already dropped. For 0 only the units
    // digit shows.
    leading = leading && row.digit[i] == 0 && i + 1 < static_cast<size_t>(N);
    row.shown[i] = !leading;
  }
  return row;
}

// Character ids are 1-based; 0 or a negative id falls to cell 0.
int CharacterIndex(int character) { return std::max(character, 1) - 1; }

}  // namespace

DigitRow<4> NumberDigits(int n) { return SplitDigits<4>(n); }
DigitRow<5> LifeDigits(int hp) { return SplitDigits<5>(hp); }
DigitRow<3> StatDigits(int value) { return SplitDigits<3>(value); }

platform::Point NumberCell(int style, int digit) {
  static constexpr platform::Point kOrigin[] = {{336, 327}, {336, 391}, {336, 455}, {672, 327}};
  // Style 1, digit 7 gives (336 + 224, 391) = (560, 391).
  const platform::Point o = kOrigin[style >= 0 && style < 4 ? style : 0];
  return {o.x + 32 * std::clamp(digit, 0, 9), o.y};
}

// Stat names are looked up before state names. On no match the outputs still get column 0 and row
// y 192, so callers can lay out a cell either way.
bool EffectNameCell(const utility::String& name, int& column, int& rowY) {
  static const utility::String* const kStats[] = {&SJ("技量"), &SJ("魔力"), &SJ("霊感"), &SJ("攻撃"), &SJ("防御")};
  static const utility::String* const kStates[] = {&SJ("疲労"), &SJ("封印"), &SJ("暴走"), &SJ("恐怖"), &SJ("幻覚"),
                                                   &SJ("災厄"), &SJ("復活"), &SJ("気合"), &SJ("底力"), &SJ("浄化")};
  for (int c = 0; c < 5; ++c) {
    if (*kStats[c] == name) {
      column = c;
      rowY = 192;
      return true;
    }
  }
  for (int c = 0; c < 10; ++c) {
    if (*kStates[c] == name) {
      column = c;
      rowY = 288;
      return true;
    }
  }
  column = 0;
  rowY = 192;
  return false;
}

EffectPopupCells LayoutEffectCells(const utility::String& name, int value, int turns, bool purgeable) {
  EffectPopupCells cells;
  const int v = std::clamp(value, -99, 99);  // two digit cells
  if (v != 0) {
    // Integer division truncates toward zero, so for −37 both parts come out negative and abs
    // gives tens 3 and units 7: x offsets 48 and 112, y 32, sign 48.
    const int tens = std::abs(v / 10);
    const int units = std::abs(v % 10);
    cells.showNumber = true;
    cells.showTens = tens != 0;
    cells.tensX = 16 * tens;
    cells.unitsX = 16 * units;
    cells.digitY = v > 0 ? 0 : 32;
    cells.signX = v > 0 ? 0 : 48;
  }
  // Three turns give 128; zero or negative turns use the first cell.
  cells.turnsX = 64 * (std::clamp(turns, 1, kPopupTurnCells) - 1);
  cells.turnsY = purgeable ? 32 : 0;
  int column = 0;
  cells.nameKnown = EffectNameCell(name, column, cells.nameY);
  cells.nameX = 64 * column;
  return cells;
}

// A page holds 18 cards, with the page capped at 5 while the cell keeps cycling. A page has three
// groups of six, each two columns of three. Card 25 is page 1, cell 7, group 1, within 1, which
// gives x 0 and y 140.
PlateCell CardPlate(int card) {
  card = std::max(card, 0);
  const int cell = card % 18;
  const int group = cell / 6;
  const int within = cell % 6;
  return {std::min(card / 18, 5), (within / 3) * 192, (group * 3 + within % 3) * 35};
}

// Card 25 gives cell 7 on page 1, so the file is "data880_02_02.png" with offset x 0, y 288.
CardArt CardArtCell(int card) {
  card = std::max(card, 0);
  const int page = std::min(card / 18, 5);
  const int cell = card % 18;
  return {utility::FormatString("data880_0%d_0%d.png", cell / 6 + 1, page + 1), ((cell % 6) / 3) * 208,
          (cell % 3) * 288};
}

// Plates sit four to a row, 192 by 80; the last plate sits 37 px below the unique one.
platform::Point UniquePlate(int character) {
  const int c = CharacterIndex(character);
  return {(c % 4) * 192, (c / 4) * 80};
}

platform::Point LastPlate(int character) {
  const platform::Point p = UniquePlate(character);
  return {p.x, p.y + 37};
}

platform::Point PortraitCell(int character) {
  const int c = CharacterIndex(character);
  return {(c % 8) * 128, (c / 8) * 128};
}

platform::Point FaceIconOffset(int character) {
  const int c = CharacterIndex(character);
  return {(c % 16) * 64, (c / 16) * 64};
}

// Three turns give width 48 and shift 112; width plus shift is always 160.
Gauge TurnsGauge(int turnsLeft) {
  const int t = std::clamp(turnsLeft, 0, 10);
  return {t * 16, (10 - t) * 16};
}

}  // namespace battle
