#pragma once
// The battle's arithmetic. Fractions are computed in floating point and
// truncated toward zero, as the game does; random draws are values 0 … 32767.
#include <array>

#include "game/data/character_params.h"

namespace battle {

// trunc(n × x) with x = r / 32768 kept in single precision: an index 0 … n − 1.
int RandomIndex(int n, int r);

// 技量, 魔力 and 霊感 of a character after `hours` of fatigue: the step
// hours / 4 up to 24 hours; beyond, step 6 less 20 for every started block of
// four hours, never below 0. A negative counter counts as 0 hours.
std::array<int, 3> ConditionValues(const data::CharacterParams& params, int hours);

// The guts bonus of "底力": 0 at 1000 HP or more, 100 at 0 HP or less.
int GutsBonus(int hp);
// Damage of a party spell before the whole-side split: ((a + b + bonus) −
// (defence + correction)) / 100 × power, with negative a and b counted as 0
// and a negative result as 0; a result past an int's range is saturated.
int PartySpellDamage(int a, int b, int bonus, int defence, double correction, int power);
// Damage of one enemy hit on a member with attack-side value `a` (技量 or
// 魔力) and 防御 `d`, in turn `turn` (1 … 10) of the fight.
int EnemyHitDamage(int power, double coefficient, double correction, int a, int d, int turn);
// heal × max(0, spirit) / 100 in integers, computed in 64 bits and saturated.
int HealAmount(int heal, int spirit);

// HP-bar length of an enemy at `hp` (leader or guard).
int EnemyBarLength(bool leader, int hp);

// Pixels the command windows have risen after `timerMs` of a slide.
int SlideOffset(int timerMs);
// Alpha of the operation bar when the top bar has alpha `a`: halved while a member stands back.
int OperationAlpha(int a, bool anyMemberBack);

// Money a free battle of `mode` (1 … 4) pays after `rounds` fights won; 0 for other modes.
int FreeBattleReward(int mode, int rounds);

}  // namespace battle
