/*
 * Builds the default spell table. Each card row takes its category and two parameter kinds from
 * kCards. It then takes its target, cost, power and effect order from the category group whose
 * text contains that category. The rows after the cards hold no text and copy only the numbers of
 * the rows six places earlier. SpellTable is filled from this during static initialization, and
 * BuiltInSpellTable returns a fresh copy on each call.
 */
#include <cstring>

#include "engine/util/sjis.h"
#include "game/data/builtin_tables.h"

namespace data {

namespace {

// A card's category as UTF-8 text and the indices of its two parameter kinds, which MakeCard
// copies into paramKind1 and paramKind2.
struct CardEntry {
  const char* category;
  int kind1;
  int kind2;
};

// Category and parameter kinds of the 102 cards.
constexpr CardEntry kCards[kSpellCardCount] = {
    {"防補", 0, 2}, {"魔補", 2, 3}, {"攻補", 2, 3}, {"魔補", 1, 2}, {"技直", 2, 3}, {"魔補", 3, 0},
    {"技単", 4, 1}, {"気合", 0, 2}, {"底力", 4, 0}, {"底力", 2, 3}, {"攻補", 0, 2}, {"技直", 3, 0},
    {"魔直", 2, 3}, {"回復", 4, 1}, {"回復", 3, 1}, {"技単", 2, 3}, {"魔単", 3, 1}, {"技直", 3, 1},
    {"魔直", 1, 2}, {"魔直", 3, 1}, {"技補", 2, 3}, {"技単", 0, 2}, {"回復", 0, 2}, {"底力", 4, 1},
    {"回復", 1, 2}, {"魔補", 4, 1}, {"防補", 4, 1}, {"魔単", 1, 2}, {"浄化", 1, 2}, {"攻補", 4, 0},
    {"攻補", 3, 0}, {"技直", 2, 4}, {"回復", 3, 0}, {"魔単", 4, 1}, {"気合", 1, 2}, {"気合", 4, 1},
    {"気合", 2, 3}, {"回復", 3, 1}, {"底力", 3, 0}, {"防補", 3, 1}, {"攻補", 4, 1}, {"回復", 2, 4},
    {"気合", 2, 4}, {"魔直", 4, 1}, {"魔補", 4, 0}, {"技補", 1, 2}, {"浄化", 2, 3}, {"防補", 3, 0},
    {"技単", 2, 4}, {"技単", 3, 0}, {"底力", 2, 4}, {"技補", 4, 1}, {"技直", 4, 0}, {"魔補", 3, 1},
    {"浄化", 0, 2}, {"気合", 3, 1}, {"魔補", 0, 2}, {"防補", 1, 2}, {"浄化", 1, 2}, {"防補", 2, 3},
    {"回復", 0, 2}, {"技補", 3, 1}, {"回復", 3, 0}, {"攻補", 3, 1}, {"魔単", 2, 4}, {"回復", 1, 2},
    {"魔直", 4, 0}, {"回復", 0, 2}, {"回復", 0, 2}, {"魔直", 3, 0}, {"底力", 1, 2}, {"技補", 2, 4},
    {"技単", 3, 1}, {"魔単", 3, 0}, {"回復", 4, 1}, {"回復", 1, 2}, {"回復", 4, 0}, {"回復", 2, 3},
    {"技直", 0, 2}, {"技補", 3, 0}, {"底力", 0, 2}, {"魔単", 4, 0}, {"気合", 4, 0}, {"攻補", 2, 4},
    {"回復", 1, 2}, {"魔直", 2, 4}, {"攻補", 1, 2}, {"魔単", 2, 3}, {"回復", 2, 3}, {"技直", 4, 1},
    {"気合", 3, 0}, {"底力", 3, 1}, {"技補", 0, 2}, {"防補", 2, 4}, {"技単", 4, 0}, {"技補", 4, 0},
    {"浄化", 0, 2}, {"防補", 4, 0}, {"浄化", 2, 4}, {"回復", 4, 0}, {"魔補", 2, 4}, {"回復", 2, 4},
};

struct CategoryDefaults {
  const char* categories;  // the categories sharing these values, as one UTF-8 text
  const char* target;
  int cost;
  int power;
  int effectOrder;
};

// A category is found by a byte search inside a group's text. For example, "魔補" lies in
// "技補魔補攻補防補", so such a card gets target "味方", cost 20, power 30 and effect order 3.
constexpr CategoryDefaults kDefaults[] = {
    {"技単魔単", "単体", 60, 100, 0},
    {"技直魔直", "直撃", 50, 100, 0},
    {"技補魔補攻補防補", "味方", 20, 30, 3},
    {"回復", "味方", 40, 200, 0},
    {"浄化", "味方", 30, 0, 2},
    {"気合底力", "味方", 30, 0, 1},
};

SpellCard MakeCard(const CardEntry& entry) {
  SpellCard card;
  card.category = utility::FromUtf8(entry.category);
  card.paramKind1 = entry.kind1;
  card.paramKind2 = entry.kind2;
  // The loop does not stop at a match, so a later matching group would overwrite an earlier one; a
  // category found in no group keeps an empty target and zero numbers.
  for (const CategoryDefaults& d : kDefaults) {
    if (std::strstr(d.categories, entry.category) != nullptr) {
      card.target = utility::FromUtf8(d.target);
      card.cost = d.cost;
      card.power = d.power;
      card.effectOrder = d.effectOrder;
    }
  }
  return card;
}

}  // namespace

std::array<SpellCard, kSpellTableRows> BuiltInSpellTable() {
  std::array<SpellCard, kSpellTableRows> table;
  // Card rows must be built first, because the rows after them copy their numbers from these.
  for (int i = 0; i < kSpellCardCount; ++i) table[i] = MakeCard(kCards[i]);
  // Rows 102 … 107 are no cards: no texts, the numbers of rows 96 … 101.
  for (int i = kSpellCardCount; i < kSpellTableRows; ++i) {
    // learned, isNew, points and every text of these rows keep their default values.
    const SpellCard& from = table[i - 6];
    SpellCard& row = table[i];
    row.paramKind1 = from.paramKind1;
    row.paramKind2 = from.paramKind2;
    row.cost = from.cost;
    row.power = from.power;
    row.effectOrder = from.effectOrder;
  }
  return table;
}

// Built during static initialization; code that changes cards works on this copy, while
// BuiltInSpellTable still yields the untouched defaults.
std::array<SpellCard, kSpellTableRows> SpellTable = BuiltInSpellTable();

}  // namespace data
