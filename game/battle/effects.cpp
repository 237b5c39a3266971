/*
 * Maps effect names to their sort and display codes through one fixed table, ranks a member's
 * received effects and builds the status strip. Every name is looked up by a linear search,
 * against strings converted once on first use, so an unknown name raises the error box wherever it
 * is ranked or shown. SortEffects compares pairs with EffectSortsAfter, which relies on
 * EffectClass and the sort codes. MakeStatusStrip uses the display codes and HpPercent.
 */
#include "game/battle/effects.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace battle {

namespace {

struct EffectCodeRow {
  const char* name;
  int sortCode;
  int displayCode;
};

// Sort and display codes differ only for 霊感, 攻撃, 防御, 暴走 and 恐怖.
constexpr EffectCodeRow kEffectCodes[] = {
    {"技量", 0, 0},   {"魔力", 1, 1},   {"霊感", 4, 2},   {"攻撃", 2, 3},   {"防御", 3, 4},
    {"疲労", 10, 10}, {"封印", 11, 11}, {"暴走", 13, 12}, {"恐怖", 12, 13}, {"幻覚", 14, 14},
    {"災厄", 15, 15}, {"復活", 16, 16}, {"浄化", 17, 17}, {"気合", 18, 18}, {"底力", 19, 19},
    {"固定", 20, 20},
};

// Built once on first use. Entry i is kEffectCodes[i].name converted, so the indices of the two
// tables match.
const std::array<utility::String, std::size(kEffectCodes)>& EffectNames() {
  static const auto names = [] {
    std::array<utility::String, std::size(kEffectCodes)> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = utility::FromUtf8(kEffectCodes[i].name);
    return out;
  }();
  return names;
}

// With skipPurgeable, a purgeable match does not count.
bool Holds(const data::SpellEffectList& list, const utility::String& name, bool skipPurgeable) {
  return std::any_of(list.begin(), list.end(), [&](const data::SpellEffect& e) {
    return e.effectName == name && !(skipPurgeable && e.purgeable);
  });
}

}  // namespace

data::SpellEffect MakeEffect(const utility::String& target, const utility::String& name, int value, int turns,
                             bool purgeable, int source) {
  data::SpellEffect e;
  e.target = target;
  e.effectName = name;
  e.value = value;
  e.turns = turns;
  e.purgeable = purgeable;
  e.source = source;
  return e;
}

// The 0 given for an unknown name is 技量's code, so such an effect ranks and shows as a skill
// raising or lowering.
int GetEffectCode(const utility::String& name, CodeOrder order) {
  const auto& names = EffectNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      return order == CodeOrder::Sort ? kEffectCodes[i].sortCode : kEffectCodes[i].displayCode;
    }
  }
  platform::ShowMessageBox(SJ("効果名が一致しません").View(), SJ("エラーでございます").View());
  return 0;
}

int GetEffectCode(const data::SpellEffect& effect, CodeOrder order) {
  return GetEffectCode(effect.effectName, order);
}

int EffectClass(const data::SpellEffect& effect) {
  if (GetEffectCode(effect, CodeOrder::Sort) >= kFirstStateCode) return 0;
  // A value of exactly 0 counts as a raising.
  return effect.value < 0 ? 2 : 1;
}

bool EffectSortsAfter(const data::SpellEffect& a, const data::SpellEffect& b) {
  // Keys in order: more turns left stands later, then the higher class, then a lowering after a
  // raising, then the smaller value later, then the higher sort code, then the higher source.
  if (a.turns != b.turns) return a.turns > b.turns;
  const int classA = EffectClass(a);
  const int classB = EffectClass(b);
  if (classA != classB) return classA > classB;
  if (a.value < 0 && b.value > 0) return true;
  // This rule decides in this direction only. A purgeable `a` against a non-purgeable `b` falls
  // through to the value and code keys.
  if (!a.purgeable && b.purgeable) return true;
  if (a.value != b.value) return a.value < b.value;
  const int codeA = GetEffectCode(a, CodeOrder::Sort);
  const int codeB = GetEffectCode(b, CodeOrder::Sort);
  if (codeA != codeB) return codeA > codeB;
  return a.source > b.source;
}

void SortEffects(data::SpellEffectList& list) {
  // Each position j is compared with every later k against whatever now stands at j, swapping when
  // it sorts after. E.g. turns [3, 1, 2] become [1, 3, 2] and then [1, 2, 3].
  for (size_t j = 0; j < list.size(); ++j) {
    for (size_t k = j + 1; k < list.size(); ++k) {
      if (EffectSortsAfter(list[j], list[k])) std::swap(list[j], list[k]);
    }
  }
}

bool HasEffect(const data::PartyMember& member, const utility::String& name, bool skipPurgeable,
               bool withReceived) {
  return Holds(member.GetEffects(), name, skipPurgeable) ||
         (withReceived && Holds(member.GetReceived(), name, skipPurgeable));
}

int HpPercent(int hp) {
  if (hp <= 0 || hp >= 1000) return 100;
  // Truncates: 455 HP gives 45, and 999 gives 99.
  return static_cast<int>(hp / 1000.0 * 100.0);
}

StatusStrip MakeStatusStrip(const data::SpellEffectList& shown, int hp) {
  StatusStrip strip;
  // Shows no more icons than the strip holds; further effects get no icon.
  for (size_t l = 0; l < strip.icons.size() && l < shown.size(); ++l) {
    // E.g. a lowered 攻撃 (display code 3) becomes 8, between the raisings 0 … 4 and the state codes
    // from 10.
    int code = GetEffectCode(shown[l], CodeOrder::Display);
    if (code <= 4 && shown[l].value < 0) code += 5;  // the lowering icons follow the raisings
    strip.icons[l] = code;
  }
  const int p = HpPercent(hp);
  const int tens = (p % 100) / 10;
  // A single-digit percentage blanks the tens: 7 gives −1 and 7. At 100 both digits are 0.
  strip.tens = (tens == 0 && p < 100) ? -1 : tens;
  strip.units = p % 10;
  return strip;
}

}  // namespace battle
