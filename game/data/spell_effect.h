#pragma once
// One effect entry of a battler. The game data only stores, copies and empties
// the lists of these; the battle gives the fields their meaning.
#include <vector>

#include "engine/util/string.h"

namespace data {

struct SpellEffect {
  utility::String target;      // target kind of the action that gave the effect ("直撃", "味方", …)
  utility::String effectName;  // the battle value or state it acts on
  int value = 0;               // signed amount: below 0 lowers, 0 or more raises
  int turns = 0;               // turns the effect lasts (first sort key of a list)
  bool purgeable = false;      // cancelled while the member is purified
  bool flag = false;           // stored and copied, never read
  int source = 0;              // party slot or effect group it came from (last sort key)

  const utility::String& GetTarget() const { return target; }
  void SetTarget(const utility::String& text) { target = text; }
  const utility::String& GetEffectName() const { return effectName; }
  void SetEffectName(const utility::String& text) { effectName = text; }
  int GetValue() const { return value; }
  void SetValue(int v) { value = v; }
  int GetTurns() const { return turns; }
  void SetTurns(int n) { turns = n; }
  bool IsPurgeable() const { return purgeable; }
  void SetPurgeable(bool on) { purgeable = on; }
  int GetSource() const { return source; }
  void SetSource(int s) { source = s; }
};

using SpellEffectList = std::vector<SpellEffect>;

}  // namespace data
