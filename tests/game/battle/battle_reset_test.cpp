/*
 * Checks BattleRules: what ResetBattle writes into the state S(), the members M(i) and the
 * recording view, and the rules' queries for targets and living slots. Each test sets game fields
 * or member values, calls ResetBattle or one query, and compares the result. Random picks come
 * from the fixture's draws list, filled before the call that draws.
 */
#include "game/battle/battle_rules.h"

#include "engine/platform/buttons.h"
#include "tests/game/battle/battle_test_support.h"

namespace battle::battletest {
namespace {

using ResetTest = BattleTest;

// Each row gives mode, chapter, part, run battles, free battles and rounds won, then the expected
// battle level and counter width.
TEST_F(ResetTest, BattleLevelAndCounter) {
  struct Case {
    // The counter can go below zero (−16 for part 2 after three run battles); the screen clamps it
    // when drawn, as CountersPastTheirStripAreClamped shows.
    int mode, chapter, part, runBattles, freeBattles, roundsWon, level, counter;
  } cases[] = {
      {0, 0, 1, 0, 0, 0, 0, 32},   {0, 0, 3, 1, 0, 0, 5, 32},  {0, 0, 7, 0, 0, 0, 18, 80},
      {0, 0, 0, 0, 0, 0, 0, 80},   {0, 0, 6, 3, 0, 0, 17, 16}, {0, 0, 2, 3, 0, 0, 5, -16},
      {3, 2, 0, 0, 3, 0, 30, 32},  {3, 2, 0, 0, 3, 1, 31, 16},  // a free battle's second fight
  };
  for (const Case& c : cases) {
    game.SetBattleMode(c.mode);
    game.SetChapter(c.chapter);
    game.SetPart(c.part);
    game.SetRunBattleCount(c.runBattles);
    game.SetFreeBattles(c.freeBattles);
    // roundsWon is set before the reset, because a free battle's second fight gets a level one
    // higher (30 to 31).
    S().roundsWon = c.roundsWon;
    rules.ResetBattle();
    EXPECT_EQ(S().battleLevel, c.level) << c.mode << " part " << c.part << " run " << c.runBattles;
    EXPECT_EQ(view.counterWidth, c.counter) << c.mode << " part " << c.part << " run " << c.runBattles;
  }
}

TEST_F(ResetTest, RandomStartOfTheRoleRow) {
  // Per BattleFormulasTest, RandomIndex(12, 32767) is 11 and RandomIndex(12, 0) is 0; the role
  // row's start follows those values.
  draws = {32767};
  rules.ResetBattle();
  EXPECT_EQ(S().roleIndex, 11);
  draws = {0};
  rules.ResetBattle();
  EXPECT_EQ(S().roleIndex, 0);
}

// Every field the reset touches is first dirtied, so each check proves a write by ResetBattle.
TEST_F(ResetTest, EveryMemberAndEnemyStartsFresh) {
  for (int i = 0; i < kPartySlots; ++i) {
    M(i).SetHp(0);
    M(i).SetDown(true);
    M(i).SetRear(1);
    M(i).SetActionKind(2);
    M(i).SetCardSlot(2);
    M(i).SetKindUsable(1, false);
    M(i).SetLastUsable(1, false);
    M(i).GetEffects().resize(3);
    M(i).GetThirdList().resize(1);
    S().shownEffects[static_cast<size_t>(i)].resize(2);
    S().pendingEffects[static_cast<size_t>(i)].resize(2);
  }
  S().enemy[0].hp = 0;
  S().singleTarget = 6;
  S().turnsLeft = 1;
  S().state = SubState::kTurnEnd;
  // ResetBattle zeroes the global delay.
  platform::KeyRepeatDelay = 500;
  rules.ResetBattle();
  for (int i = 0; i < kPartySlots; ++i) {
    const data::PartyMember& m = M(i);
    EXPECT_EQ(m.GetHp(), 1000);
    EXPECT_FALSE(m.IsDown());
    EXPECT_EQ(m.GetRear(), 0);
    EXPECT_EQ(view.rows[i], 0);
    EXPECT_EQ(m.GetActionKind(), 0);
    EXPECT_EQ(m.GetCardSlot(), 0);
    // An ally target defaults to the member's own slot.
    EXPECT_EQ(m.GetAllyTarget(0), i);
    EXPECT_TRUE(m.IsKindUsable(1));
    EXPECT_TRUE(m.IsLastUsable(1));
    EXPECT_TRUE(m.GetEffects().empty() && m.GetThirdList().empty());
    EXPECT_TRUE(S().shownEffects[static_cast<size_t>(i)].empty() && S().pendingEffects[static_cast<size_t>(i)].empty());
    // The portrait follows the slot's character; the fixture puts character i + 1 in slot i, so
    // slot 5 holds 6 below.
    EXPECT_EQ(view.portraits[i], i + 1);
  }
  EXPECT_EQ(S().enemy[0].hp, 1000);
  // Per BattleFormulasTest, EnemyBarLength(true, 500) is 153, and the full leader bar is 307.
  EXPECT_EQ(S().enemy[0].barLength, 307);
  EXPECT_EQ(S().enemy[5].hp, 200);
  // EnemyBarLength(false, 200) is 62, so the last guard's bar starts full.
  EXPECT_EQ(S().enemy[5].previousBarLength, 62);
  EXPECT_EQ(S().singleTarget, 1);
  EXPECT_EQ(S().guardsLeft, 5);
  EXPECT_EQ(S().turnsLeft, 10);
  EXPECT_EQ(S().state, SubState::kOpening);
  EXPECT_EQ(S().enemySpell, nullptr);
  EXPECT_EQ(platform::KeyRepeatDelay, 0);
  EXPECT_EQ(view.memberStatus, 0);
  EXPECT_EQ(view.actionKind, 0);
}

TEST_F(ResetTest, EmptySlotIsAbsentFromTheFight) {
  // Cleared slots get no life and are shown nowhere.
  M(0).Clear();  // a story character left
  M(3).Clear();
  view.strips.clear();
  rules.ResetBattle();
  for (int slot : {0, 3}) {
    EXPECT_TRUE(rules.IsAbsent(slot));
    EXPECT_EQ(M(slot).GetHp(), 0);
    EXPECT_TRUE(M(slot).IsDown());
    EXPECT_EQ(M(slot).GetRear(), 1);
    EXPECT_EQ(view.portraits[slot], -1);
    EXPECT_FALSE(M(slot).IsKindUsable(0) || M(slot).IsKindUsable(1) || M(slot).IsKindUsable(2));
    EXPECT_EQ(view.strips.count(slot), 0u);
  }
  // The status panel opens on slot 1, because slot 0 is empty.
  EXPECT_EQ(view.memberStatus, 1);  // the first member who is there
}

TEST_F(ResetTest, PickFrontTarget) {
  // With everyone in the rear there is no front target, so −1 comes back.
  for (int i = 0; i < kPartySlots; ++i) M(i).SetRear(1);
  draws = {12345};
  EXPECT_EQ(rules.PickFrontTarget(), -1);

  M(4).SetRear(0);
  // With one member in front, every draw picks that member.
  for (int r : {0, 16384, 32767}) {
    draws = {r};
    EXPECT_EQ(rules.PickFrontTarget(), 4) << r;
  }

  M(1).SetRear(0);  // slots 1 and 4 in front
  // Two front members split the draws at 16384: 16383 gives slot 1 and 16384 gives slot 4.
  draws = {16383, 16384};
  EXPECT_EQ(rules.PickFrontTarget(), 1);
  EXPECT_EQ(rules.PickFrontTarget(), 4);

  for (int i = 0; i < kPartySlots; ++i) M(i).SetRear(0);
  draws = {32767};
  // With all six in front, the top draw gives the last slot.
  EXPECT_EQ(rules.PickFrontTarget(), 5);
}

TEST_F(ResetTest, FindLivingSlot) {
  int slot = 5;
  // FindLivingSlot steps in the given direction; when it finds no living slot it returns false and
  // leaves slot unchanged.
  EXPECT_FALSE(rules.FindLivingSlot(1, slot));
  EXPECT_EQ(slot, 5);
  slot = 0;
  EXPECT_FALSE(rules.FindLivingSlot(-1, slot));
  EXPECT_EQ(slot, 0);

  M(2).SetHp(0);
  slot = 1;
  // From slot 1 stepping up, dead slot 2 is skipped and slot 3 is found; stepping down from 3
  // skips it again.
  EXPECT_TRUE(rules.FindLivingSlot(1, slot));
  EXPECT_EQ(slot, 3);
  EXPECT_TRUE(rules.FindLivingSlot(-1, slot));
  EXPECT_EQ(slot, 1);
  // Starting from −1 stepping up finds slot 0.
  slot = -1;
  EXPECT_TRUE(rules.FindLivingSlot(1, slot));
  EXPECT_EQ(slot, 0);
}

TEST_F(ResetTest, ClearRoundEffectsLeavesTheRestOfTheMembers) {
  M(1).GetEffects().resize(2);
  M(1).GetReceived().resize(1);
  M(1).SetHp(333);
  // Only the effect and received lists are emptied; life stays.
  rules.ClearRoundEffects();
  EXPECT_TRUE(M(1).GetEffects().empty() && M(1).GetReceived().empty());
  EXPECT_EQ(M(1).GetHp(), 333);
}

TEST_F(ResetTest, RulesDestroyedLeaveTheMembersReadable) {
  {
    RecordingView other;
    // A second rules object over the same game, reset with a draw that is always 0, then destroyed
    // at the end of the block.
    BattleRules temporary(game, other, [] { return 0; });
    temporary.ResetBattle();
  }
  // The members keep what the destroyed rules wrote.
  EXPECT_EQ(M(5).GetCharacter(), 6);
  EXPECT_EQ(M(5).GetHp(), 1000);
}

}  // namespace
}  // namespace battle::battletest
