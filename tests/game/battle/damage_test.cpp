/*
 * Checks how BattleRules turns spells into damage, heals and effects, driving it through
 * BattleTest's game data and reading results from the battle state and the recording view.
 * DamageTest sets up one enemy spell row and makes slot 0 the actor with fixed stats. Table-driven
 * tests call ResetBattle and rebuild that state for each case, so cases do not leak into one
 * another. UniqueStepTest starts the unique-spell step machine at step 0 with the last step marked
 * done, and its tests call RunUniqueSpellStep once per step. In the expected values, an untouched
 * leader holds 1000 HP and an untouched guard 200.
 */
#include "game/battle/battle_rules.h"

#include "tests/game/battle/battle_test_support.h"

namespace battle::battletest {
namespace {

class DamageTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    enemy.skillDefence = 30;
    enemy.magicDefence = 10;
    enemy.target = U("単体");
    enemy.attackKind = U("技量");
    enemy.power = 100;
    enemy.coefficient = 1.0;
    // The state holds a pointer to this member, so the row must outlive the test's rule calls.
    S().enemySpell = &enemy;
    Act(0);
  }
  // Makes the member of `slot` the one whose spell resolves, with these battle values.
  void Act(int slot, int skill = 60, int magic = 0, int attack = 20) {
    // Every test acts through actor[0], so actorIndex stays 0 and only the member pointer changes.
    S().actor[0] = &M(slot);
    S().actorIndex = 0;
    M(slot).SetStat(0, skill);
    M(slot).SetStat(1, magic);
    M(slot).SetStat(3, attack);
  }
  int KnockOutSounds() const {
    // Counts only plays of that file on channel 1, so other sounds do not change the count.
    return static_cast<int>(std::count(view.sounds.begin(), view.sounds.end(), std::pair<int, std::string>{1, "戦闘不能.wav"}));
  }

  data::EnemySpellRow enemy;
};

TEST_F(DamageTest, PartySpellOnOneEnemy) {
  Card(0).power = 50;
  draws = {32767};  // the damage sound
  // The damage of 25 takes the single-target guard from 200 to 175, and the hit uses number sprite
  // 0, leaving 1 as the next.
  EXPECT_EQ(rules.ResolvePartySpell(), 25);
  EXPECT_EQ(S().enemy[1].hp, 175);
  EXPECT_EQ(S().enemy[1].barLength, 54);
  EXPECT_TRUE(S().enemy[1].barShrinking);
  EXPECT_EQ(view.numbers, (std::vector<NumberShown>{{0, 25, -1, 0, -1}}));
  EXPECT_EQ(view.numberJumps, std::vector<int>{0});
  EXPECT_EQ(S().nextNumber, 1);
  EXPECT_EQ(view.sounds, (std::vector<std::pair<int, std::string>>{{0, "damage04.wav"}}));
  EXPECT_EQ(view.enemyShocks, 1);
}

TEST_F(DamageTest, PartySpellCases) {
  struct Case {
    const char* what;
    const char* target;
    const char* kind;
    int power, hp, singleTarget;
    std::vector<int> fallen;  // guards down before the spell
    const char* effect;       // an effect of the actor
    std::array<int, 6> after;
    int knockOuts;
  } cases[] = {
      {"magic uses 魔力 and its defence", "直撃", "魔力", 100, 1000, 1, {}, "", {990, 200, 200, 200, 200, 200}, 0},
      {"single target with no guard left hits the leader", "単体", "技量", 100, 1000, 6, {1, 2, 3, 4, 5}, "",
       {950, 0, 0, 0, 0, 0}, 0},
      {"the whole side shares the damage", "全体", "技量", 200, 1000, 1, {3, 4, 5}, "", {967, 167, 167, 0, 0, 0}, 0},
      // (146 - 30) / 100 x 100 in doubles lies just below 116.
      {"guts at 333 HP", "直撃", "技量", 100, 333, 1, {}, "底力", {885, 200, 200, 200, 200, 200}, 0},
      {"spirit after a zero damage", "直撃", "技量", -100, 1000, 1, {5}, "気合", {984, 200, 200, 200, 200, 0}, 0},
  };
  for (const Case& c : cases) {
    rules.ResetBattle();
    S().enemySpell = &enemy;
    Act(0);
    // A fallen guard is marked only by its HP of 0; guardsLeft and enemyCount are set to match by
    // hand.
    for (int k : c.fallen) S().enemy[static_cast<size_t>(k)].hp = 0;
    S().guardsLeft = 5 - static_cast<int>(c.fallen.size());
    S().enemyCount = S().guardsLeft + 1;
    S().singleTarget = c.singleTarget;
    M(0).SetHp(c.hp);
    // An empty effect string means the actor gets no effect for this case.
    if (*c.effect) {
      M(0).GetEffects().push_back({});
      M(0).GetEffects().back().effectName = U(c.effect);
    }
    Card(0).target = U(c.target);
    Card(0).damageKind = U(c.kind);
    Card(0).power = c.power;
    // Cleared so each case counts only its own knock-out sounds.
    view.sounds.clear();
    rules.ResolvePartySpell();
    std::array<int, 6> hp{};
    for (int k = 0; k < kEnemies; ++k) hp[static_cast<size_t>(k)] = S().enemy[static_cast<size_t>(k)].hp;
    EXPECT_EQ(hp, c.after) << c.what;
    EXPECT_EQ(KnockOutSounds(), c.knockOuts) << c.what;
  }
}

TEST_F(DamageTest, WholeSideKnockOutSoundsOnce) {
  Card(0).target = U("全体");
  // The leader and guards 1 and 2 share the damage. Both guards fall, yet the knock-out sound
  // plays only once.
  Card(0).power = 500;  // 250, shared by three: 83 each
  for (int k : {3, 4, 5}) S().enemy[static_cast<size_t>(k)].hp = 0;
  S().enemy[1].hp = 50;
  S().enemy[2].hp = 80;
  S().enemyCount = 3;
  rules.ResolvePartySpell();
  EXPECT_EQ(S().enemy[0].hp, 917);
  EXPECT_EQ(S().enemy[1].hp, 0);
  EXPECT_EQ(S().enemy[2].hp, 0);
  EXPECT_EQ(KnockOutSounds(), 1);
}

TEST_F(DamageTest, SecondSingleHitOnAFallenGuardIsLost) {
  Card(0).power = 1000;  // 500
  // Act(1) gives member 1 its stats; Act(0) then makes member 0 strike first.
  Act(1);
  Card(1).power = 1000;
  Act(0);
  rules.ResolvePartySpell();
  Act(1);
  // singleTarget moves only in AdvanceSingleTarget, so this 500 still lands on guard 1, which is
  // already at 0.
  rules.ResolvePartySpell();
  EXPECT_EQ(S().enemy[1].hp, 0);
  EXPECT_EQ(S().enemy[2].hp, 200);
  EXPECT_EQ(KnockOutSounds(), 1);
  EXPECT_EQ(view.enemyHits, std::vector<int>{1});  // no bar animation for a guard already down

  rules.AdvanceSingleTarget();
  // Advancing skips to the next guard still standing and counts down the guards left.
  EXPECT_EQ(S().singleTarget, 2);
  EXPECT_EQ(S().guardsLeft, 4);
  EXPECT_FALSE(rules.IsLeaderDown());
}

TEST_F(DamageTest, AdvanceSingleTargetPastEveryFallenGuard) {
  for (int k = 1; k <= 5; ++k) S().enemy[static_cast<size_t>(k)].hp = 0;
  rules.AdvanceSingleTarget();
  // With guards 1 to 5 all down, the target moves past the last guard to 6 and guardsLeft drops to
  // 0.
  EXPECT_EQ(S().singleTarget, 6);
  EXPECT_EQ(S().guardsLeft, 0);
  S().guardsLeft = 3;  // untouched once no guard is left
  rules.AdvanceSingleTarget();
  EXPECT_EQ(S().guardsLeft, 3);
}

TEST_F(DamageTest, BadDamageKindStillPlaysTheHit) {
  Card(0).damageKind = U("霊感");
  // An unknown damage kind deals 0 and shows a message box without asking to close. The number
  // sprite still jumps and the enemy still shakes, but no number is laid out.
  EXPECT_EQ(rules.ResolvePartySpell(), 0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"スペルカード情報が不正です。"});
  EXPECT_FALSE(platform::HasCloseRequest());
  EXPECT_TRUE(view.numbers.empty());
  EXPECT_EQ(view.numberJumps, std::vector<int>{0});
  EXPECT_EQ(view.enemyShocks, 1);
  EXPECT_EQ(S().enemy[1].hp, 200);
}

TEST_F(DamageTest, NumberSpritesAreUsedInTurn) {
  Card(0).power = 0;
  for (int i = 0; i < 20; ++i) rules.ResolvePartySpell();
  // Number sprites 0 to 18 are used in turn, so the 20th spell wraps back to sprite 0.
  EXPECT_EQ(view.numberJumps[18], 18);
  EXPECT_EQ(view.numberJumps[19], 0);
}

TEST_F(DamageTest, EnemyHit) {
  M(2).SetStat(0, 60);
  M(2).SetStat(4, 90);
  enemy.extra1Name = U("恐怖");
  enemy.extra1Turns = 2;
  enemy.extra3Name = U("技量");
  enemy.extra3Value = -10;
  enemy.extra3Turns = 3;
  enemy.effectLimit = 6;
  // The number uses sprite 7 and lands on member 2, who loses 90. The two named extras become
  // popups stacked above that member and pending effects for slot 2.
  rules.ApplyEnemyHit(7, 1, 2, true);
  EXPECT_EQ(M(2).GetHp(), 910);
  EXPECT_EQ(view.numbers, (std::vector<NumberShown>{{7, 90, 2, 0, -1}}));
  EXPECT_EQ(view.popups, (std::vector<PopupShown>{{6, "恐怖", 0, 2, 48}, {4, "技量", -10, 2, 112}}));
  EXPECT_EQ(view.popupJumps, (std::vector<int>{6, 4}));
  ASSERT_EQ(S().pendingEffects[2].size(), 2u);
  EXPECT_TRUE(S().pendingEffects[2][0].purgeable);
  EXPECT_EQ(S().pendingEffects[2][1].target, U("単体"));
  EXPECT_EQ(S().shownEffects[2].size(), 2u);
  EXPECT_EQ(S().enemyHits, 1);
  EXPECT_EQ(view.shocks, (std::vector<std::pair<int, bool>>{{2, false}}));
  EXPECT_EQ(view.dimmed.count(2), 0u);

  // hitReceived remembers that member 2 was hit, so a second hit adds damage but no second set of
  // effects.
  rules.ApplyEnemyHit(8, 2, 2, true);  // the same member again: no second set of effects
  EXPECT_EQ(S().pendingEffects[2].size(), 2u);
  EXPECT_EQ(S().enemyHits, 2);
}

TEST_F(DamageTest, EnemyHitEffectLimit) {
  enemy.extra2Name = U("封印");
  struct Case {
    int limit, enemyCount;
    bool limited;
    std::vector<size_t> given;  // pending effects per hit slot 0, 1, 2
  } cases[] = {
      {3, 4, true, {1, 0, 0}},  // 3 - (6 - 4) = 1 hit carries them
      {0, 6, true, {0, 0, 0}},
      {0, 6, false, {1, 1, 1}}, // the whole-side attack ignores the limit
  };
  for (const Case& c : cases) {
    rules.ResetBattle();
    S().enemySpell = &enemy;
    // Cleared by hand so each case counts hits and effect grants from zero.
    S().enemyHits = 0;
    S().hitReceived = {};
    enemy.effectLimit = c.limit;
    S().enemyCount = c.enemyCount;
    std::vector<size_t> given;
    for (int slot = 0; slot < 3; ++slot) {
      // The same index serves as sprite, hit slot and member, so given[i] counts the effects
      // member i received.
      rules.ApplyEnemyHit(slot, slot, slot, c.limited);
      given.push_back(S().pendingEffects[static_cast<size_t>(slot)].size());
    }
    EXPECT_EQ(given, c.given) << c.limit << " " << c.limited;
  }
}

TEST_F(DamageTest, EnemyHitToZeroDimsAndNoTargetIsSkipped) {
  enemy.power = 5000;
  // A hit larger than the member's HP stops at 0 and dims the face.
  rules.ApplyEnemyHit(0, 0, 4, true);
  EXPECT_EQ(M(4).GetHp(), 0);
  EXPECT_TRUE(view.dimmed[4]);
  EXPECT_FALSE(M(4).IsDown());  // the knock-out comes at the end of the turn
  const size_t shown = view.numbers.size();
  // A target of -1 shows no number and changes nothing on screen.
  rules.ApplyEnemyHit(1, 1, -1, true);  // no member in front
  EXPECT_EQ(view.numbers.size(), shown);
}

TEST_F(DamageTest, HealAndHurtMembers) {
  M(1).SetHp(950);
  // The heal is not capped at 1000 here, so 950 + 100 gives 1050.
  rules.HealMember(100, 1);
  EXPECT_EQ(M(1).GetHp(), 1050);
  rules.HurtMember(2000, 1);
  EXPECT_EQ(M(1).GetHp(), 0);
  // The true flag marks a shock from a hurt. The earlier list is empty because no enemy hit came
  // first.
  EXPECT_EQ(view.shocks, (std::vector<std::pair<int, bool>>{{1, true}}));
  EXPECT_TRUE(view.dimmed[1]);
  rules.HealMember(-5, 1);  // a negative heal is floored at 0
  EXPECT_EQ(M(1).GetHp(), 0);
  rules.HealMember(10, 1);
  EXPECT_FALSE(view.dimmed[1]);
  // Numbers stack over the member: 0, 48, 96, 144.
  EXPECT_EQ(view.numbers[3].raise, 144);
  // Heals use style 2 and hurts style 3, going by the call order heal, hurt, heal, heal.
  EXPECT_EQ(view.numbers[3].style, 2);
  EXPECT_EQ(view.numbers[1].style, 3);
}

TEST_F(DamageTest, ExtremeHealsAndHurtsSaturate) {
  struct Case {
    int hp, heal, hurt, after;
  } cases[] = {
      {1000, kMax, 0, kMax}, {kMax, 1, 0, kMax}, {1000, kMin, 0, 0},
      {1000, 0, kMax, 0},    {1000, 0, kMin, kMax}, {1000, -1, -1, 1000},
  };
  for (const Case& c : cases) {
    M(2).SetHp(c.hp);
    rules.HealMember(c.heal, 2);
    rules.HurtMember(c.hurt, 2);
    EXPECT_EQ(M(2).GetHp(), c.after) << c.hp << " " << c.heal << " " << c.hurt;
  }
}

class UniqueStepTest : public DamageTest {
protected:
  data::UniqueSpellRow row;
  void SetUp() override {
    DamageTest::SetUp();
    row.sound = U("heal.wav");
    // Starts the step machine at its first step with the last step marked done, as when a unique
    // spell begins.
    S().uniqueStep = 0;
    S().stepDone = true;
    S().firstSound = true;
  }
};

TEST_F(UniqueStepTest, OneStepPerCall) {
  row.groups[0].target = U("自分");
  row.groups[0].heal = 40;
  row.groups[1].target = U("味方");
  row.groups[1].statusA = U("技量");
  row.groups[1].statusAValue = 10;
  row.groups[1].statusATurns = 2;
  row.groups[1].statusC = U("恐怖");
  row.groups[1].statusCTurns = 1;
  M(0).SetStat(2, 75);
  M(0).SetAllyTarget(0, 0);
  M(0).SetAllyTarget(1, 3);
  M(0).SetHp(500);

  // The first call runs group 0 and returns the row's sound. Stat 2 at 75 turns the heal of 40
  // into 30, taking 500 to 530.
  EXPECT_EQ(rules.RunUniqueSpellStep(row), U("heal.wav"));
  EXPECT_EQ(M(0).GetHp(), 530);
  EXPECT_FALSE(S().stepDone);
  // The second call runs group 1 on ally target 1, slot 3, and returns no sound. The third call
  // only marks the step done.
  EXPECT_EQ(rules.RunUniqueSpellStep(row), U(""));
  EXPECT_FALSE(S().stepDone);
  EXPECT_EQ(rules.RunUniqueSpellStep(row), U(""));
  EXPECT_TRUE(S().stepDone);
  EXPECT_EQ(view.popups, (std::vector<PopupShown>{{0, "技量", 10, 3, 0}, {1, "恐怖", 0, 3, 64}}));
  EXPECT_EQ(S().shownEffects[3].size(), 2u);
  EXPECT_TRUE(S().pendingEffects[3].empty());
}

TEST_F(UniqueStepTest, NoPartySideStepFinishesAtOnce) {
  row.groups[0].target = U("直撃");
  row.groups[0].damage = 100;
  // A group aimed only at the enemy side does nothing to the party and ends the step in one call.
  EXPECT_EQ(rules.RunUniqueSpellStep(row), U(""));
  EXPECT_TRUE(S().stepDone);
  EXPECT_TRUE(view.numbers.empty());
}

TEST_F(UniqueStepTest, TargetsOfAGroup) {
  row.groups[0].target = U("味全");
  row.groups[0].damage = 30;
  row.groups[1].target = U("味方");
  row.groups[1].damage = 10;
  M(2).SetHp(0);
  M(2).SetDown(true);
  // Member 4 moved to row 1 is still hit by the whole-side group.
  rules.SetRow(4, 1);
  M(0).SetAllyTarget(1, 5);
  M(5).SetHp(0);  // knocked out but not yet down: still reached by a chosen-ally step
  M(5).SetDown(true);
  rules.RunUniqueSpellStep(row);
  std::vector<int> slots;
  for (const auto& n : view.numbers) slots.push_back(n.slot);
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 3, 4}));  // the rear row too, not the knocked-out
  EXPECT_EQ(M(4).GetHp(), 970);
  EXPECT_EQ(view.sounds.size(), 1u);  // one damage sound after all targets
  // The next call runs group 1 on ally target 1, slot 5, even though that member is down.
  rules.RunUniqueSpellStep(row);
  EXPECT_EQ(view.numbers.back().slot, 5);
}

TEST_F(UniqueStepTest, PopupsAreUsedInTurn) {
  row.groups[0].target = U("自分");
  row.groups[0].statusC = U("暴走");
  for (int i = 0; i < 25; ++i) {
    // Reset each round so group 0 runs on every call and uses a new popup sprite.
    S().uniqueStep = 0;
    rules.RunUniqueSpellStep(row);
  }
  // Popup sprites 0 to 23 are used in turn, so the 25th popup wraps back to sprite 0.
  EXPECT_EQ(view.popupJumps[23], 23);
  EXPECT_EQ(view.popupJumps[24], 0);
}

}  // namespace
}  // namespace battle::battletest
