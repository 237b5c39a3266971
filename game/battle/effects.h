#pragma once
// Effect names, their codes and the order of a member's received effects.
#include "engine/util/string.h"
#include "game/battle/status_strip.h"
#include "game/data/party_member.h"

namespace battle {

// The two code orders of an effect name: the sort order ranks received
// effects, the display order picks status icons.
enum class CodeOrder { Sort, Display };

// Codes below this are the five stat effects (技量 魔力 霊感 攻撃 防御).
constexpr int kFirstStateCode = 10;

data::SpellEffect MakeEffect(const utility::String& target, const utility::String& name, int value, int turns,
                             bool purgeable, int source);

// The code of an effect name; a name outside the table shows "効果名が一致しません"
// (the battle goes on) and gives 0.
int GetEffectCode(const utility::String& name, CodeOrder order);
int GetEffectCode(const data::SpellEffect& effect, CodeOrder order);

// 0 a state effect, 1 a raising (value 0 or more), 2 a lowering.
int EffectClass(const data::SpellEffect& effect);

// True when `a` must stand after `b` among the effects received in one turn.
bool EffectSortsAfter(const data::SpellEffect& a, const data::SpellEffect& b);
// Orders a received list with the game's exchange sort (the result depends on
// that exact pattern, as one rule decides in one direction only).
void SortEffects(data::SpellEffectList& list);

// True when the member's active list (and with `withReceived` its received
// list) holds an effect called `name`; with `skipPurgeable` purgeable entries
// do not count.
bool HasEffect(const data::PartyMember& member, const utility::String& name, bool skipPurgeable,
               bool withReceived);

// HP as the strip's percentage: 100 at 0 HP or less and at 1000 or more.
int HpPercent(int hp);
// The strip of a member with the shown effects `shown` and `hp`.
StatusStrip MakeStatusStrip(const data::SpellEffectList& shown, int hp);

}  // namespace battle
