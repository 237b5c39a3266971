/*
 * Turns plain battle numbers into integer results, with no shared state between the functions.
 * Each works in float or double and truncates toward zero when it casts back to int.
 */
#include "game/battle/battle_formulas.h"

#include <algorithm>

#include "engine/platform/saturate.h"
#include "game/battle/battle_state.h"

namespace battle {

int RandomIndex(int n, int r) {
  // With n = 4, r = 32767 gives 3.9998…, so 3; r = 0 gives 0.
  const float x = static_cast<float>(r / 32768.0);
  return static_cast<int>(n * x);
}

std::array<int, 3> ConditionValues(const data::CharacterParams& params, int hours) {
  hours = std::max(hours, 0);
  // Ten hours give step 2; anything from 24 hours on gives step 6.
  const int step = std::min(hours, 24) / 4;
  std::array<int, 3> v{params.GetSkill(step), params.GetMagic(step), params.GetSpirit(step)};
  if (hours > 24) {
    // 25 hours take off 20 (one block); 29 hours take off 40 (two blocks).
    const int blocks = (hours - 24 + 3) / 4;  // every started block of four hours
    for (int& x : v) x = std::max(platform::SaturatingSub(x, platform::SaturatingMul(20, blocks)), 0);
  }
  return v;
}

int GutsBonus(int hp) {
  const double life = std::clamp(static_cast<double>(hp), 0.0, 1000.0);
  // hp 250 gives 75; hp above 1000 gives 0.
  return static_cast<int>((1000.0 - life) / 1000.0 * 100.0);
}

int PartySpellDamage(int a, int b, int bonus, int defence, double correction, int power) {
  const double value = ((std::max(a, 0) + std::max(b, 0) + bonus) - (defence + correction)) / 100.0 *
                       static_cast<double>(power);
  return std::max(static_cast<int>(value), 0);
}

int EnemyHitDamage(int power, double coefficient, double correction, int a, int d, int turn) {
  const double attack = std::max(a, 0);
  const double defence = std::max(d, 0);
  const double c = coefficient;
  // With correction 0, coefficient 1 and attack + defence = 100, the rate is 2.0. Power 100 in
  // turn 1 gives base 60, so 120 damage.
  double rate = ((100.0 + correction) * c - (attack + defence - 100.0) * c + 100.0) / 100.0;
  rate = std::max(rate, 0.0);
  const double base = power / 2.0 + (power / 10.0) * turn;
  return static_cast<int>(base * rate);
}

int HealAmount(int heal, int spirit) { return heal * std::max(spirit, 0) / 100; }

int EnemyBarLength(bool leader, int hp) {
  const double full = leader ? kLeaderHp : kGuardHp;
  // full is a double, so the division keeps its fraction until the final cast.
  return static_cast<int>(hp / full * (leader ? kLeaderBar : kGuardBar));
}

int SlideOffset(int timerMs) {
  const float t = static_cast<float>(timerMs / 1600.0);
  // 800 ms gives 200 pixels; 1600 ms gives 400.
  return static_cast<int>(t * 400.0);
}

int OperationAlpha(int a, bool anyMemberBack) { return anyMemberBack ? a / 2 : a; }

int FreeBattleReward(int mode, int rounds) {
  static constexpr std::array<std::array<int, 3>, 4> kReward{{
      {0, 120, 360}, {0, 160, 480}, {0, 240, 720}, {0, 320, 960}}};
  if (mode < 1 || mode > 4) return 0;
  // Rounds are clamped to 0 … 2, so mode 2 after five rounds pays 480.
  return kReward[static_cast<size_t>(mode - 1)][static_cast<size_t>(std::clamp(rounds, 0, 2))];
}

}  // namespace battle
