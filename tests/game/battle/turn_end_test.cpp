/*
 * Tests the end-of-turn rules on the BattleTest fixture. KnockOutAndRevive sends emptied members
 * to the rear or brings revived ones back, Regenerate adds stat 2 to life, and EndTurn ages effect
 * lists and folds pending effects in. Reward payment, level counting, the lost check and
 * free-battle corrections are checked against saturation and per-mode results. A last test runs
 * whole turns in the order the battle calls them, with an empty party slot and an empty card slot,
 * to show the empty member is never acted on.
 */
#include "game/battle/battle_rules.h"

#include "tests/game/battle/battle_test_support.h"

namespace battle::battletest {
namespace {

// Builds an effect with only a name, a turn count and a value, for the lifetime tests.
data::SpellEffect Lasting(const char* name, int turns, int value = 0) {
  data::SpellEffect e;
  e.effectName = U(name);
  e.turns = turns;
  e.value = value;
  return e;
}

using TurnEndTest = BattleTest;

// Revival sets life to 1, clears the down flag, undims the slot and records it in view.restored.
TEST_F(TurnEndTest, RevivalBringsAMemberBackWithOneHp) {
  M(2).SetHp(0);
  M(2).SetDown(true);
  M(2).GetReceived().push_back(Lasting("復活", 1));
  M(2).SetStat(2, 30);
  rules.KnockOutAndRevive();
  EXPECT_EQ(M(2).GetHp(), 1);
  EXPECT_FALSE(M(2).IsDown());
  EXPECT_FALSE(view.dimmed[2]);
  EXPECT_EQ(view.restored, std::vector<int>{2});
  EXPECT_EQ(M(2).GetReceived().size(), 1u);  // its effects stay
  // Even with stat 2 at 30, Regenerate leaves the revived member at 1 HP, though it still records
  // a number for slot 2.
  rules.Regenerate();
  EXPECT_EQ(M(2).GetHp(), 1);
  EXPECT_EQ(view.numbers[2], (NumberShown{2, 1, 2, 2, -1}));
}

// A member at 0 HP goes down to the rear row and dimmed, and loses its own, shown and pending
// effects. The second call finds it already down, so the sound plays once.
TEST_F(TurnEndTest, KnockOutSendsBackDropsEffectsAndSoundsOnce) {
  M(3).SetHp(0);
  M(3).GetEffects().push_back(Lasting("技量", 3, 10));
  S().shownEffects[3].push_back(Lasting("技量", 3, 10));
  S().pendingEffects[3].push_back(Lasting("災厄", 3));
  rules.KnockOutAndRevive();
  EXPECT_TRUE(M(3).IsDown());
  EXPECT_EQ(M(3).GetRear(), 1);
  EXPECT_EQ(view.rows[3], 1);
  EXPECT_TRUE(view.dimmed[3]);
  EXPECT_TRUE(M(3).GetEffects().empty() && S().shownEffects[3].empty() && S().pendingEffects[3].empty());
  rules.KnockOutAndRevive();
  EXPECT_EQ(view.sounds, (std::vector<std::pair<int, std::string>>{{1, "戦闘不能.wav"}}));
}

// Member 4 is knocked out first, so it sits out Regeneration. Stat 2 at 30 lifts 990 to 1020, past
// 1000, while −20 leaves 500 unchanged.
TEST_F(TurnEndTest, RegenerationHasNoCap) {
  M(0).SetHp(990);
  M(1).SetHp(500);
  M(4).SetHp(0);
  rules.KnockOutAndRevive();
  M(0).SetStat(2, 30);
  M(1).SetStat(2, -20);
  rules.Regenerate();
  EXPECT_EQ(M(0).GetHp(), 1020);
  EXPECT_EQ(M(1).GetHp(), 500);
  EXPECT_EQ(view.numbers.size(), 5u);  // nobody at 0 HP regenerates
  EXPECT_EQ(view.sounds.back(), (std::pair<int, std::string>{0, "kaihuku.wav"}));
  // Even with every member at 0 HP, the regeneration sound still plays once.
  for (int i = 0; i < kPartySlots; ++i) M(i).SetHp(0);
  view.sounds.clear();
  rules.Regenerate();
  EXPECT_EQ(view.sounds, (std::vector<std::pair<int, std::string>>{{0, "kaihuku.wav"}}));
}

// Seven own effects plus one pending make eight, so the two oldest, values 1 and 2, are dropped
// and value 3 leads. Each entry loses a turn: 5 becomes 4, and the pending 2 becomes 1.
TEST_F(TurnEndTest, EndOfTurnAgesEffectsAndKeepsTheNewestSix) {
  auto& effects = M(0).GetEffects();
  for (int i = 0; i < 7; ++i) effects.push_back(Lasting("技量", 5, i + 1));
  M(0).GetReceived().push_back(Lasting("魔力", 1));  // gone at this end of turn
  S().pendingEffects[0].push_back(Lasting("災厄", 2));
  S().pendingEffects[1].push_back(Lasting("幻覚", 3));
  M(0).SetActionKind(2);
  rules.EndTurn();
  ASSERT_EQ(effects.size(), 6u);
  EXPECT_EQ(effects.front().value, 3);  // the two oldest dropped
  EXPECT_EQ(effects.back().effectName, U("災厄"));
  EXPECT_EQ(effects.back().turns, 1);
  EXPECT_EQ(effects[0].turns, 4);
  // The one-turn received entry ends, and slot 1's pending effect moves into its own list. The
  // shown list mirrors the six entries, the action kind returns to 0 and turnsLeft drops to 9.
  EXPECT_TRUE(M(0).GetReceived().empty() && S().pendingEffects[0].empty());
  EXPECT_EQ(M(1).GetEffects().size(), 1u);
  EXPECT_EQ(S().shownEffects[0].size(), 6u);
  EXPECT_EQ(M(0).GetActionKind(), 0);
  EXPECT_EQ(S().turnsLeft, 9);
}

// Turn counts of kMin and −1 end rather than wrapping into long ones, and kMax loses one. Life,
// money and battle level stop at kMax instead of overflowing.
TEST_F(TurnEndTest, ExtremeTurnsLifeAndMoneySaturate) {
  M(0).GetEffects() = {Lasting("技量", kMin), Lasting("魔力", kMax), Lasting("霊感", -1)};
  rules.EndTurn();
  ASSERT_EQ(M(0).GetEffects().size(), 1u);  // the spent ones are gone, none wrapped into a long one
  EXPECT_EQ(M(0).GetEffects()[0].turns, kMax - 1);

  M(1).SetHp(1000);
  M(1).SetStat(2, kMax);
  rules.Regenerate();
  EXPECT_EQ(M(1).GetHp(), kMax);

  game.SetBattleMode(4);
  game.SetMoney(kMax - 1);
  S().roundCount = 2;
  rules.PayReward();
  EXPECT_EQ(game.GetMoney(), kMax);

  game.SetFreeBattles(kMax);
  game.SetChapter(6);
  rules.ResetBattle();
  EXPECT_EQ(S().battleLevel, kMax);
  rules.CountFreeFightWon();
  EXPECT_EQ(S().battleLevel, kMax);
}

// The fight is lost when the last turn ends, and also when every member is at 0 HP.
TEST_F(TurnEndTest, FightLost) {
  EXPECT_FALSE(rules.IsFightLost());
  S().turnsLeft = 1;
  rules.EndTurn();
  EXPECT_TRUE(rules.IsFightLost());
  rules.ResetBattle();
  for (int i = 0; i < kPartySlots; ++i) M(i).SetHp(0);
  EXPECT_TRUE(rules.IsFightLost());
}

// A loss breaks the series, story mode (0) stops after one win, and a false from CountFreeFightWon
// ends the free series. Mode 3 pays 240 for one win and 720 for two, while a story win pays
// nothing and adds one win.
TEST_F(TurnEndTest, ResultsOfABattle) {
  struct Case {
    int mode;
    std::vector<bool> fights;  // won or lost, in order
    int money, wins;
  } cases[] = {
      {3, {true, false}, 240, 0}, {3, {true, true}, 720, 0}, {3, {false}, 0, 0}, {1, {true, true}, 360, 0},
      {0, {true}, 0, 1},          {0, {false}, 0, 0},
  };
  for (const Case& c : cases) {
    game.SetMoney(100);
    game.SetWins(0);
    game.SetBattleMode(c.mode);
    rules.StartFreeBattle();
    rules.ResetBattle();
    for (bool won : c.fights) {
      if (!won) break;
      rules.RecordWin();
      const int level = S().battleLevel;
      if (c.mode == 0) break;
      if (!rules.CountFreeFightWon()) break;
      rules.ResetBattle();  // the second fight is one level stronger
      EXPECT_EQ(S().battleLevel, level + 1);
      EXPECT_EQ(view.counterWidth, 16);
    }
    rules.PayReward();
    EXPECT_EQ(game.GetMoney(), 100 + c.money) << c.mode << " " << c.fights.size();
    EXPECT_EQ(game.GetWins(), c.wins) << c.mode;
  }
}

// For modes 1 to 4, each free battle's corrections must match a fresh GameData updated with the
// rank name, and roundsWon resets to 0. Mode 0 leaves roundsWon as it was.
TEST_F(TurnEndTest, FreeBattleTakesTheCorrectionsOfItsRank) {
  const char* ranks[] = {"Easy", "Normal", "Haed", "Lunatic"};
  for (int mode = 1; mode <= 4; ++mode) {
    game.SetBattles(40);
    game.SetBattleMode(mode);
    S().roundsWon = 1;
    rules.StartFreeBattle();
    data::GameData expected;
    expected.SetBattles(40);
    expected.UpdateCorrection(false, ranks[mode - 1]);
    EXPECT_DOUBLE_EQ(game.GetTotalCorrection1(), expected.GetTotalCorrection1()) << mode;
    EXPECT_DOUBLE_EQ(game.GetTotalCorrection2(), expected.GetTotalCorrection2()) << mode;
    EXPECT_EQ(S().roundsWon, 0);
  }
  game.SetBattleMode(0);
  S().roundsWon = 1;
  rules.StartFreeBattle();
  EXPECT_EQ(S().roundsWon, 1);
}

// A whole turn with an empty party slot and an empty equipment slot, in the
// order the battle runs it.
TEST_F(TurnEndTest, WholeTurnWithAnEmptySlotAndAnEmptyCard) {
  auto rows = EmptyUniqueRows();
  rows[5] = Row(36, {{3, "60"}, {4, "直撃"}, {5, "50"}, {6, "魔力"}});         // character 2's unique spell
  rows[23] = Row(36, {{3, "70"}, {4, "全体"}, {5, "80"}, {6, "技量"}});        // character 5's last spell
  LoadUniqueRows(rows);
  // Slot 2 is emptied and member 4's equipment slot 0 is cleared before the reset, so the battle
  // starts with both holes in place.
  M(2).Clear();
  M(4).SetEquip(0, -1);
  rules.ResetBattle();
  // The enemy spell row is built by hand and set each turn, since ChooseEnemyAction is not called
  // here. enemyCount is set to guardsLeft + 1 for the same reason.
  data::EnemySpellRow enemy;
  enemy.target = U("単体");
  enemy.attackKind = U("魔力");
  enemy.power = 100;
  enemy.coefficient = 1.0;
  enemy.effectLimit = 6;
  enemy.extra1Name = U("恐怖");
  enemy.extra1Turns = 2;

  // The turn stops early if the fight is lost. The calls run in battle order: rows, turn list,
  // party spells, enemy targets and hits, knock-out and revival, regeneration, then end of turn.
  for (int turn = 0; turn < 3 && !rules.IsFightLost(); ++turn) {
    M(1).SetActionKind(1);  // the own unique spell
    M(4).SetActionKind(turn == 0 ? 0 : 2);  // no card: sits out; then the own last spell
    rules.ApplyFearAndRampage();
    rules.BuildTurnList();
    S().enemySpell = &enemy;
    S().enemyCount = S().guardsLeft + 1;
    for (S().actorIndex = 0; S().actorIndex < S().actorCount; ++S().actorIndex) rules.ResolvePartySpell();
    rules.AdvanceSingleTarget();
    std::vector<int> targets;
    for (int i = 0; i <= S().guardsLeft; ++i) targets.push_back(rules.PickFrontTarget());
    // The per-turn hit records are cleared before the enemy hits, so the counts start from zero
    // each turn.
    S().hitReceived = {};
    S().enemyHits = 0;
    for (int i = 0; i <= S().guardsLeft; ++i) rules.ApplyEnemyHit(S().nextNumber, i, targets[static_cast<size_t>(i)], true);
    rules.KnockOutAndRevive();
    rules.Regenerate();
    rules.EndTurn();
    for (int t : targets) EXPECT_NE(t, 2);
    for (int k = 0; k < S().actorCount; ++k) EXPECT_NE(S().actor[static_cast<size_t>(k)]->GetSlot(), 2);
  }
  // The empty slot ends at 0 HP in the rear row with no effects, but it is never dimmed and never
  // shows a number or a shock.
  EXPECT_EQ(M(2).GetHp(), 0);
  EXPECT_TRUE(M(2).GetEffects().empty());
  EXPECT_EQ(view.rows[2], 1);
  EXPECT_EQ(view.dimmed.count(2), 0u);
  for (const auto& n : view.numbers) EXPECT_NE(n.slot, 2);
  for (const auto& shock : view.shocks) EXPECT_NE(shock.first, 2);
  EXPECT_FALSE(M(4).IsLastUsable(0));  // the last spell was cast
}

}  // namespace
}  // namespace battle::battletest
