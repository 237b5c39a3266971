/*
 * Lists the spell category names, in table order, as engine strings converted from UTF-8 text;
 * each card's category text matches one of them.
 */
#include "engine/util/sjis.h"
#include "game/data/builtin_tables.h"

namespace data {

const std::array<utility::String, kSpellCategoryCount> SpellCategoryNames = {
    utility::FromUtf8("技単"), utility::FromUtf8("技直"), utility::FromUtf8("魔単"),
    utility::FromUtf8("魔直"), utility::FromUtf8("技補"), utility::FromUtf8("魔補"),
    utility::FromUtf8("攻補"), utility::FromUtf8("防補"), utility::FromUtf8("回復"),
    utility::FromUtf8("浄化"), utility::FromUtf8("気合"), utility::FromUtf8("底力"),
};

}  // namespace data
