#pragma once
// Cell arithmetic of the battle screen: which cell of a picture shows a
// digit, an effect, a card plate or a portrait. Values past what a strip
// holds are clamped to its last cell, never to a missing or negative cell.
#include <array>

#include "engine/platform/geometry.h"
#include "engine/util/string.h"

namespace battle {

// Digits of a number, most significant first, and whether each is shown:
// leading zeros are hidden, the units digit always shows. The value is
// clamped to 0 … 10^N − 1.
template <int N>
struct DigitRow {
  std::array<int, N> digit{};
  std::array<bool, N> shown{};
};
DigitRow<4> NumberDigits(int n);      // damage and healing numbers (0 … 9999)
DigitRow<5> LifeDigits(int hp);       // the status panel's life (0 … 99999)
DigitRow<3> StatDigits(int value);    // one battle value (0 … 999)

// Top-left of digit d's cell in number style 0 … 3 (other styles: style 0).
platform::Point NumberCell(int style, int digit);

// The cells of an effect popup for one effect, as offsets from the tracks'
// first keys (name: absolute y, offset x).
struct EffectPopupCells {
  bool showNumber = false;   // false: value 0, digits and sign hidden
  bool showTens = false;
  int tensX = 0, unitsX = 0, digitY = 0;  // digit offsets (16 per digit, lower row +32 when negative)
  int signX = 0;                          // 0 plus, +48 minus
  int turnsX = 0, turnsY = 0;             // 64 per turn past the first, +32 when purgeable
  int nameX = 0, nameY = 192;             // name column offset and the row's y
  bool nameKnown = true;
};
constexpr int kPopupTurnCells = 10;  // turns cells on the strip (1 … 10 turns)
EffectPopupCells LayoutEffectCells(const utility::String& name, int value, int turns, bool purgeable);

// Name-cell column and row y of an effect name; false when the name has no cell.
bool EffectNameCell(const utility::String& name, int& column, int& rowY);

// Plate of card id n: its page (picture) and the cell's source x, y.
struct PlateCell {
  int page = 0;
  int x = 0, y = 0;
};
PlateCell CardPlate(int card);
// The card's art: file "data880_0%d_0%d.png" and the cell's offset in it.
struct CardArt {
  utility::String file;
  int x = 0, y = 0;
};
CardArt CardArtCell(int card);
// A character's own plates in "data712.png" (character id 1-based).
platform::Point UniquePlate(int character);
platform::Point LastPlate(int character);
// Portrait cell of a character in "data900.png" and face-icon offset in "data920.png".
platform::Point PortraitCell(int character);
platform::Point FaceIconOffset(int character);

// The turns gauge: width and x shift for `turnsLeft` (clamped to 0 … 10).
struct Gauge {
  int width = 0;
  int shift = 0;
};
Gauge TurnsGauge(int turnsLeft);

}  // namespace battle
