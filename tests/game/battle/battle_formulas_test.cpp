#include "game/battle/battle_formulas.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace battle {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(BattleFormulasTest, PartySpellDamage) {
  struct Case {
    int a, b, bonus, defence;
    double correction;
    int power, damage;
  } cases[] = {
      {60, 20, 0, 30, 0.0, 50, 25},      // (80 - 30) / 100 x 50
      {-10, 20, 0, 0, 0.0, 100, 20},     // a negative value counts as 0
      {60, -20, 0, 0, 0.0, 100, 60},
      {10, 10, 0, 100, 0.0, 100, 0},     // a negative damage is 0
      {60, 20, 66, 30, 0.0, 50, 57},     // 1.16 x 50 in doubles lies just below 58
      {60, 20, 0, 30, 10.5, 100, 39},    // the correction adds to the defence: 39.5 truncated
      // Values past the tables' reach saturate instead of wrapping.
      {kMax, kMax, 100, 0, 0.0, kMax, kMax},
      {kMax, 0, 0, kMin, 0.0, 100, kMax},
      {kMin, kMin, 0, 0, 0.0, 100, 0},
      {100, 0, 0, 0, 0.0, kMin, 0},
      {100, 0, 0, 0, 0.0, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PartySpellDamage(c.a, c.b, c.bonus, c.defence, c.correction, c.power), c.damage)
        << c.a << " " << c.b << " " << c.bonus << " " << c.defence;
  }
}

TEST(BattleFormulasTest, GutsBonus) {
  const std::pair<int, int> cases[] = {{1000, 0}, {1500, 0}, {333, 66}, {0, 100}, {-50, 100}, {999, 0}, {990, 1}};
  for (const auto& [hp, bonus] : cases) EXPECT_EQ(GutsBonus(hp), bonus) << hp;
}

TEST(BattleFormulasTest, EnemyHitDamage) {
  struct Case {
    int power;
    double coefficient, correction;
    int a, d, turn, damage;
  } cases[] = {
      {100, 1.0, 0.0, 60, 90, 1, 90},    // rate 1.5, base 60
      {100, 1.0, 0.0, 100, 100, 1, 60},  // rate 1.0: the first turn is 0.6 x power
      {100, 1.0, 0.0, 100, 100, 10, 150},// the tenth turn 1.5 x power
      {100, 1.0, 0.0, 200, 100, 1, 0},   // A + D - 100 reaches 100 + C + 100 / c: rate 0
      {100, 1.0, 0.0, 400, 100, 1, 0},   // a negative rate counts as 0
      {100, 1.0, 0.0, -50, -50, 1, 180}, // negative values count as 0: rate 3
      {100, 2.0, 10.0, 100, 100, 1, 72}, // rate (220 - 200 + 100) / 100
      {kMax, 1.0e6, 0.0, 0, 0, 10, kMax},
      {kMin, 1.0e6, 0.0, 0, 0, 10, kMin},  // a negative power is used unchanged, saturated
      {-1, 1.0, 0.0, 100, 100, 10, -1},
      {100, 1.0e6, 1.0e6, kMax, kMax, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnemyHitDamage(c.power, c.coefficient, c.correction, c.a, c.d, c.turn), c.damage)
        << c.power << " " << c.a << " " << c.d << " " << c.turn;
  }
}

TEST(BattleFormulasTest, HealAmount) {
  EXPECT_EQ(HealAmount(40, 75), 30);
  EXPECT_EQ(HealAmount(40, -10), 0);
  EXPECT_EQ(HealAmount(-40, 50), -20);  // a negative heal lowers life
  EXPECT_EQ(HealAmount(kMax, kMax), kMax);
  EXPECT_EQ(HealAmount(kMin, kMax), kMin);
  EXPECT_EQ(HealAmount(kMax, 30), 644245094);
  EXPECT_EQ(HealAmount(-1, 100), -1);
  EXPECT_EQ(HealAmount(kMax, kMin), 0);
}

TEST(BattleFormulasTest, ExtremeConditionsSaturate) {
  data::CharacterParams params;
  for (int step = 0; step < data::CharacterParams::kSteps; ++step) {
    params.SetSkill(step, kMax);
    params.SetMagic(step, kMin);
    params.SetSpirit(step, -1);
  }
  EXPECT_EQ(ConditionValues(params, 0), (std::array<int, 3>{kMax, kMin, -1}));
  EXPECT_EQ(ConditionValues(params, 25), (std::array<int, 3>{kMax - 20, 0, 0}));
  EXPECT_EQ(ConditionValues(params, kMax), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(ConditionValues(params, kMin), (std::array<int, 3>{kMax, kMin, -1}));
}

TEST(BattleFormulasTest, ConditionValuesByHours) {
  data::CharacterParams params;
  for (int step = 0; step < data::CharacterParams::kSteps; ++step) {
    params.SetSkill(step, 100 + step);
    params.SetMagic(step, 200 + step);
    params.SetSpirit(step, 30);
  }
  struct Case {
    int hours, skill, magic, spirit;
  } cases[] = {
      {0, 100, 200, 30},  {3, 100, 200, 30}, {4, 101, 201, 30}, {24, 106, 206, 30},
      {25, 86, 186, 10},  {28, 86, 186, 10}, {29, 66, 166, 0},  {72, 0, 0, 0},
      {-8, 100, 200, 30},  // a reserve's negative counter takes the first step
      {INT_MAX, 0, 0, 0},  {INT_MIN, 100, 200, 30},  // counters from a save: never wrapped
  };
  for (const Case& c : cases) {
    const auto v = ConditionValues(params, c.hours);
    EXPECT_EQ(v, (std::array<int, 3>{c.skill, c.magic, c.spirit})) << c.hours;
  }
}

TEST(BattleFormulasTest, RandomIndexAndScreenArithmetic) {
  EXPECT_EQ(RandomIndex(12, 0), 0);
  EXPECT_EQ(RandomIndex(12, 32767), 11);
  EXPECT_EQ(RandomIndex(4, 8191), 0);
  EXPECT_EQ(RandomIndex(4, 8192), 1);
  EXPECT_EQ(RandomIndex(0, 32767), 0);

  EXPECT_EQ(SlideOffset(0), 0);
  EXPECT_EQ(SlideOffset(800), 200);
  EXPECT_EQ(SlideOffset(1600), 400);
  EXPECT_EQ(OperationAlpha(255, true), 127);
  EXPECT_EQ(OperationAlpha(255, false), 255);

  EXPECT_EQ(EnemyBarLength(true, 500), 153);
  EXPECT_EQ(EnemyBarLength(false, 3), 0);
  EXPECT_EQ(EnemyBarLength(false, 4), 1);
  EXPECT_EQ(EnemyBarLength(false, 200), 62);
}

TEST(BattleFormulasTest, FreeBattleReward) {
  EXPECT_EQ(FreeBattleReward(3, 0), 0);
  EXPECT_EQ(FreeBattleReward(3, 1), 240);
  EXPECT_EQ(FreeBattleReward(3, 2), 720);
  EXPECT_EQ(FreeBattleReward(1, 2), 360);
  EXPECT_EQ(FreeBattleReward(4, 1), 320);
  EXPECT_EQ(FreeBattleReward(0, 2), 0);  // a story battle pays nothing
  EXPECT_EQ(FreeBattleReward(5, 1), 0);
}

}  // namespace
}  // namespace battle
