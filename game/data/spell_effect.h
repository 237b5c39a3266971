#pragma once
// One effect entry of a battler. The game data only stores, copies and empties
// the lists of these; the battle gives the fields their meaning.
#include <vector>

#include "engine/util/string.h"

namespace data {

struct SpellEffect {
  utility::String name;        // the target kind of the action that gave the effect
  utility::String effectName;  // the battle value or state it acts on
  int value = 0;               // signed amount
  int order = 0;               // turns the effect lasts (first sort key of a list)
  bool purgeable = false;      // cancelled while the member is purified
  bool flag = false;
  int source = 0;              // party slot or effect group it came from (last sort key)

  const utility::String& GetEffectName() const { return effectName; }
  void SetEffectName(const utility::String& text) { effectName = text; }
  int GetValue() const { return value; }
  void SetValue(int v) { value = v; }
  bool IsPurgeable() const { return purgeable; }
  void SetPurgeable(bool on) { purgeable = on; }
};

using SpellEffectList = std::vector<SpellEffect>;

}  // namespace data
