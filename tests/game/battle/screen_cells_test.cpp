// Cell arithmetic of the battle screen, as tables.
#include <gtest/gtest.h>

#include "engine/util/sjis.h"
#include "game/battle/screen_cells.h"

namespace battle {
namespace {

// Writes the digit of each shown cell and '_' for each hidden one, so a row compares as a string
// such as "_105".
template <int N>
std::string Shown(const DigitRow<N>& row) {
  std::string s;
  for (size_t i = 0; i < static_cast<size_t>(N); ++i) s += row.shown[i] ? static_cast<char>('0' + row.digit[i]) : '_';
  return s;
}

// Number rows have four cells capped at 9999, life rows five capped at 99999, and stat rows three
// capped at 999. Negatives show a single 0, and leading zeros are hidden.
TEST(ScreenCellsTest, DigitRowsHideLeadingZerosAndClampToTheirStrip) {
  struct Case {
    int value;
    std::string number, life, stat;
  };
  const Case cases[] = {
      {7, "___7", "____7", "__7"},        {0, "___0", "____0", "__0"},
      {1005, "1005", "_1005", "999"},     {105, "_105", "__105", "105"},
      {-40, "___0", "____0", "__0"},      {12345, "9999", "12345", "999"},
      {123456, "9999", "99999", "999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(NumberDigits(c.value)), c.number) << c.value;
    EXPECT_EQ(Shown(LifeDigits(c.value)), c.life) << c.value;
    EXPECT_EQ(Shown(StatDigits(c.value)), c.stat) << c.value;
  }
}

// Styles 0 to 2 are rows at y 327, 391 and 455, with 32 pixels per digit from x 336: style 2,
// digit 9 is 336 + 288. Style 3 puts digit 1 at 704, 327.
TEST(ScreenCellsTest, NumberStylesPickTheirDigitRow) {
  EXPECT_EQ(NumberCell(0, 3), (platform::Point{336 + 96, 327}));
  EXPECT_EQ(NumberCell(1, 0), (platform::Point{336, 391}));
  EXPECT_EQ(NumberCell(2, 9), (platform::Point{336 + 288, 455}));
  EXPECT_EQ(NumberCell(3, 1), (platform::Point{704, 327}));
}

// Value 0 shows no number, and one digit shows only the units. Digits move 16 pixels each, so 12
// puts tens at 16 and units at 32. A negative value sets digitY 32 and signX 48.
TEST(ScreenCellsTest, EffectPopupCells) {
  struct Case {
    const char* name;
    int value, turns;
    bool purgeable;
    bool number, tens;
    int tensX, unitsX, digitY, signX, turnsX, turnsY, nameX, nameY;
    bool known;
  };
  const Case cases[] = {
      {"技量", 0, 1, false, false, false, 0, 0, 0, 0, 0, 0, 0, 192, true},
      {"魔力", -5, 1, false, true, false, 0, 80, 32, 48, 0, 0, 64, 192, true},
      {"防御", 12, 3, false, true, true, 16, 32, 0, 0, 128, 0, 256, 192, true},
      {"浄化", 3, 2, true, true, false, 0, 48, 0, 0, 64, 32, 576, 288, true},
      {"気合", 1, 1, false, true, false, 0, 16, 0, 0, 0, 0, 448, 288, true},
      // Past the strips: the last digit and turns cells, never a cell beyond or before them.
      {"攻撃", 150, 40, false, true, true, 144, 144, 0, 0, 576, 0, 192, 192, true},
      {"攻撃", -150, 0, false, true, true, 144, 144, 32, 48, 0, 0, 192, 192, true},
      {"固定", 4, -3, false, true, false, 0, 64, 0, 0, 0, 0, 0, 192, false},
  };
  for (const Case& c : cases) {
    const EffectPopupCells cells = LayoutEffectCells(utility::FromUtf8(c.name), c.value, c.turns, c.purgeable);
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
    EXPECT_EQ(cells.showNumber, c.number);
    EXPECT_EQ(cells.showTens, c.tens);
    if (c.number) {
      EXPECT_EQ(cells.tensX, c.tensX);
      EXPECT_EQ(cells.unitsX, c.unitsX);
      EXPECT_EQ(cells.digitY, c.digitY);
      EXPECT_EQ(cells.signX, c.signX);
    }
    EXPECT_EQ(cells.turnsX, c.turnsX);
    EXPECT_EQ(cells.turnsY, c.turnsY);
    EXPECT_EQ(cells.nameX, c.nameX);
    EXPECT_EQ(cells.nameY, c.nameY);
    EXPECT_EQ(cells.nameKnown, c.known);
  }
}

// Plates run 18 to a page, so card 18 opens page 1 and card 101 lands on page 5. The art file and
// its cell both move with the card, and −1 falls back to the first plate and the first art file.
TEST(ScreenCellsTest, CardPlatesAndArt) {
  struct Case {
    int card, page, x, y;
    const char* art;
    int artX, artY;
  };
  const Case cases[] = {
      {0, 0, 0, 0, "data880_01_01.png", 0, 0},       {4, 0, 192, 35, "data880_01_01.png", 208, 288},
      {6, 0, 0, 105, "data880_02_01.png", 0, 0},     {17, 0, 192, 280, "data880_03_01.png", 208, 576},
      {18, 1, 0, 0, "data880_01_02.png", 0, 0},      {101, 5, 192, 175, "data880_02_06.png", 208, 576},
      {-1, 0, 0, 0, "data880_01_01.png", 0, 0},
  };
  for (const Case& c : cases) {
    const PlateCell plate = CardPlate(c.card);
    EXPECT_EQ(plate.page, c.page) << c.card;
    EXPECT_EQ(plate.x, c.x) << c.card;
    EXPECT_EQ(plate.y, c.y) << c.card;
    const CardArt art = CardArtCell(c.card);
    EXPECT_EQ(utility::ToUtf8(art.file), c.art) << c.card;
    EXPECT_EQ(art.x, c.artX) << c.card;
    EXPECT_EQ(art.y, c.artY) << c.card;
  }
}

// In each case the last plate sits 37 pixels below the unique plate. Character −1 takes the first
// cell of every sheet.
TEST(ScreenCellsTest, CharacterCells) {
  struct Case {
    int character;
    platform::Point portrait, icon, unique, last;
  };
  const Case cases[] = {
      {1, {0, 0}, {0, 0}, {0, 0}, {0, 37}},
      {5, {512, 0}, {256, 0}, {0, 80}, {0, 117}},
      {9, {0, 128}, {512, 0}, {0, 160}, {0, 197}},
      {17, {0, 256}, {0, 64}, {0, 320}, {0, 357}},
      {34, {128, 512}, {64, 128}, {192, 640}, {192, 677}},
      {-1, {0, 0}, {0, 0}, {0, 0}, {0, 37}},  // nobody: the first cell, never one before the sheet
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PortraitCell(c.character), c.portrait) << c.character;
    EXPECT_EQ(FaceIconOffset(c.character), c.icon) << c.character;
    EXPECT_EQ(UniquePlate(c.character), c.unique) << c.character;
    EXPECT_EQ(LastPlate(c.character), c.last) << c.character;
  }
}

// The gauge is 16 pixels per turn up to 160. The shift is 160 minus the width, so the right end
// stays put: 1 turn gives width 16 and shift 144. Zero, negative and over-ten counts clamp to the
// ends.
TEST(ScreenCellsTest, TurnsGaugeKeepsItsRightEnd) {
  const std::pair<int, Gauge> cases[] = {{10, {160, 0}}, {1, {16, 144}}, {0, {0, 160}}, {-3, {0, 160}}, {14, {160, 0}}};
  for (const auto& [turns, gauge] : cases) {
    EXPECT_EQ(TurnsGauge(turns).width, gauge.width) << turns;
    EXPECT_EQ(TurnsGauge(turns).shift, gauge.shift) << turns;
  }
}

}  // namespace
}  // namespace battle
