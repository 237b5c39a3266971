/*
 * An id's position in this list is its index among the loaded enemy spell sets.
 */
#include "game/data/builtin_tables.h"

namespace data {

const std::array<int, kEnemySpellIdCount> EnemySpellIds = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21, 22,
    23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,  34,  38,  39,  40,  41,  107, 110, 123, 127, 130,
};

}  // namespace data
