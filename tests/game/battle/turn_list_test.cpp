/*
 * Tests rules.BuildTurnList, which picks the members that act this turn, orders them by turn order
 * then slot, and registers ally-targeted effects. Effects go into a member's received list or the
 * battle's pending list, and a refused first effect drops the action. The fixture member rows and
 * a unique-spell table built from CSV rows feed it, along with the random draws queued in draws.
 * Separate tests cover random and second-group ally targets, last-spell variants, empty equipment
 * and missing data rows. The file ends with ApplyFearAndRampage moving members between the front
 * and rear rows.
 */
#include "game/battle/battle_rules.h"

#include "tests/game/battle/battle_test_support.h"

namespace battle::battletest {
namespace {

// Cell columns of a unique-spell row: turn order, then per group (0 at 4, 1 at 18).
constexpr size_t kOrder = 3;
// Column offsets inside one group of a unique-spell row. Adding kGroup1 gives the same cell in
// group 1, so kTarget moves from 4 to 18.
constexpr size_t kTarget = 4, kHeal = 7, kStatusA = 8, kStatusAValue = 9,
                 kStatusATurns = 10, kStatusC = 14, kStatusCTurns = 15;
constexpr size_t kGroup1 = 14;

// Builds an effect with only a name, turns and purgeable flag, for the refusal and row rules.
data::SpellEffect Named(const char* name, int turns = 2, bool purgeable = false) {
  data::SpellEffect e;
  e.effectName = U(name);
  e.turns = turns;
  e.purgeable = purgeable;
  return e;
}

class TurnListTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    rows = EmptyUniqueRows();
  }
  // Row of the unique table for a character's own unique (kind 1) or last spell (kind 2).
  platform::CsvRow& OwnRow(int character, int kind) {
    // Each character has five rows, and the last spell sits three rows below the unique one. For
    // example, character 5's last spell is row 5 × 4 + 3 = 23.
    return rows[static_cast<size_t>(5 * (character - 1) + (kind == 2 ? 3 : 0))];
  }
  // The cell must already exist, since at() throws for a column past the row's width.
  void Set(platform::CsvRow& row, size_t column, const std::string& utf8) { row.at(column) = utility::FromUtf8(utf8); }
  // Every member but those listed sits the turn out (no life).
  void OnlyActing(std::initializer_list<int> slots) {
    for (int i = 0; i < kPartySlots; ++i) {
      // A member with no life is left out of the turn list, so zero HP is how a member sits out
      // here.
      if (std::find(slots.begin(), slots.end(), i) == slots.end()) M(i).SetHp(0);
    }
  }
  std::vector<int> ActingSlots() {
    std::vector<int> out;
    for (int k = 0; k < S().actorCount; ++k) out.push_back(S().actor[static_cast<size_t>(k)]->GetSlot());
    return out;
  }
  // The sorted form is used where the acting order is not what a test checks.
  std::vector<int> ActingSet() {
    auto out = ActingSlots();
    std::sort(out.begin(), out.end());
    return out;
  }

  std::vector<platform::CsvRow> rows;
};

TEST_F(TurnListTest, NobodyWithLifeGivesAnEmptyList) {
  OnlyActing({});
  rules.BuildTurnList();
  // actorIndex is reset to 0 along with the count, even when nobody acts.
  EXPECT_EQ(S().actorCount, 0);
  EXPECT_EQ(S().actorIndex, 0);
}

TEST_F(TurnListTest, ActingOrderByTurnOrderThenSlot) {
  OnlyActing({1, 4, 5});
  // A card cost of 20 acts before cost 30, and the two at cost 30 keep slot order, giving 5, 1, 4.
  Card(4).cost = 30;
  Card(1).cost = 30;
  Card(5).cost = 20;
  rules.BuildTurnList();
  EXPECT_EQ(ActingSlots(), (std::vector<int>{5, 1, 4}));
}

TEST_F(TurnListTest, RearRowCannotAttackTheEnemy) {
  OnlyActing({2});
  // In the rear row the default single-enemy target cannot be used, so the member drops out. An
  // ally-targeted card lets it act.
  rules.SetRow(2, 1);
  rules.BuildTurnList();
  EXPECT_EQ(S().actorCount, 0);  // "単体"
  Card(2).target = U("味方");
  rules.BuildTurnList();
  EXPECT_EQ(ActingSlots(), std::vector<int>{2});
}

// 技量 and 防御 go to the target's received list, 災厄 and 幻覚 to the pending list, and 回復 to neither. 自分
// always hits slot 0, whatever ally was chosen. An ally with no life refuses the card and the
// actor does not act, and 味全 skips the downed slot 1.
TEST_F(TurnListTest, AllyCardsRegisterWhereTheyBelong) {
  struct Case {
    const char* target;
    const char* effect;
    int allyTarget;
    std::vector<int> received, pending;  // slots that got the effect
    bool acts;
  } cases[] = {
      {"味方", "技量", 3, {3}, {}, true},
      {"自分", "防御", 0, {0}, {}, true},
      {"味方", "災厄", 3, {}, {3}, true},
      {"味方", "幻覚", 3, {}, {3}, true},
      {"味方", "回復", 3, {}, {}, true},
      {"味方", "技量", 1, {}, {}, false},         // the chosen ally has no life
      {"味全", "魔力", 0, {0, 2, 3, 4, 5}, {}, true},  // the knocked-out member is skipped
  };
  for (const Case& c : cases) {
    rules.ResetBattle();
    M(1).SetHp(0);
    M(1).SetDown(true);
    Card(0).target = U(c.target);
    Card(0).effect = U(c.effect);
    M(0).SetAllyTarget(0, c.allyTarget);
    rules.BuildTurnList();
    for (int s = 0; s < kPartySlots; ++s) {
      const bool inReceived = std::find(c.received.begin(), c.received.end(), s) != c.received.end();
      const bool inPending = std::find(c.pending.begin(), c.pending.end(), s) != c.pending.end();
      EXPECT_EQ(M(s).GetReceived().size(), inReceived ? 1u : 0u) << c.target << c.effect << " slot " << s;
      EXPECT_EQ(S().pendingEffects[static_cast<size_t>(s)].size(), inPending ? 1u : 0u) << c.target << c.effect;
    }
    EXPECT_EQ(ActingSlots().empty() ? false : ActingSlots()[0] == 0, c.acts) << c.target << c.effect;
  }
}

// The chosen ally carries a purgeable 幻覚, so member 0's card is refused and only slot 2 acts until
// 浄化 arrives.
TEST_F(TurnListTest, HallucinatingAllyRefusesUnlessPurified) {
  Card(0).target = U("味方");
  M(0).SetAllyTarget(0, 2);
  M(2).GetEffects().push_back(Named("幻覚", 2, true));
  OnlyActing({0, 2});
  rules.BuildTurnList();
  EXPECT_EQ(ActingSlots(), std::vector<int>{2});
  M(2).GetReceived().push_back(Named("浄化"));  // purification, even received, cancels a purgeable hallucination
  rules.BuildTurnList();
  EXPECT_EQ(ActingSet(), (std::vector<int>{0, 2}));
}

TEST_F(TurnListTest, RandomAllyAmongTheFrontRow) {
  Set(OwnRow(1, 1), kTarget, "味乱");
  Set(OwnRow(1, 1), kStatusA, "攻撃");
  Set(OwnRow(1, 1), kStatusAValue, "10");
  Set(OwnRow(1, 1), kStatusATurns, "2");
  LoadUniqueRows(rows);
  M(0).SetActionKind(1);
  OnlyActing({0});
  // With everyone else in the rear row, the only front candidate is the actor, so it targets
  // itself.
  for (int i = 1; i < kPartySlots; ++i) rules.SetRow(i, 1);
  rules.BuildTurnList();
  EXPECT_EQ(M(0).GetAllyTarget(0), 0);  // nobody else in front: the actor itself
  EXPECT_EQ(M(0).GetReceived().size(), 1u);

  rules.SetRow(2, 0);
  rules.SetRow(4, 0);
  M(0).SetActionKind(1);
  // With slots 2 and 4 in front, the draw picks between them: 16383 gives slot 2 and 16384 gives
  // slot 4.
  draws = {16383};  // x below 0.5: the lower slot
  rules.BuildTurnList();
  EXPECT_EQ(M(0).GetAllyTarget(0), 2);
  M(0).SetActionKind(1);
  draws = {16384};
  rules.BuildTurnList();
  EXPECT_EQ(M(0).GetAllyTarget(0), 4);
}

TEST_F(TurnListTest, SecondGroupAllyIsTheChosenAlly) {
  // Group 1 aimed at "味方" reaches the ally the player chose, not what the slot held before.
  Set(OwnRow(1, 1), kTarget, "自分");
  Set(OwnRow(1, 1), kStatusA, "防御");
  Set(OwnRow(1, 1), kStatusATurns, "1");
  Set(OwnRow(1, 1), kGroup1 + kTarget, "味方");
  Set(OwnRow(1, 1), kGroup1 + kStatusA, "技量");
  Set(OwnRow(1, 1), kGroup1 + kStatusATurns, "1");
  LoadUniqueRows(rows);
  M(0).SetActionKind(1);
  M(0).SetAllyTarget(0, 4);
  M(0).SetAllyTarget(1, 1);  // stale
  rules.BuildTurnList();
  EXPECT_EQ(M(0).GetAllyTarget(0), 0);  // "自分"
  EXPECT_EQ(M(0).GetAllyTarget(1), 4);
  EXPECT_EQ(M(4).GetReceived().size(), 1u);
  EXPECT_TRUE(M(1).GetReceived().empty());
}

TEST_F(TurnListTest, FirstRefusedEffectDropsTheAction) {
  // Group 0 aims at a knocked-out ally: refused, so the action is dropped.
  Set(OwnRow(1, 1), kTarget, "味方");
  Set(OwnRow(1, 1), kStatusC, "暴走");
  Set(OwnRow(1, 1), kStatusCTurns, "1");
  Set(OwnRow(2, 1), kTarget, "自分");
  Set(OwnRow(2, 1), kHeal, "30");
  Set(OwnRow(2, 1), kGroup1 + kTarget, "味方");
  Set(OwnRow(2, 1), kGroup1 + kStatusA, "技量");
  LoadUniqueRows(rows);
  M(0).SetActionKind(1);
  M(1).SetActionKind(1);
  M(0).SetAllyTarget(0, 5);
  M(1).SetAllyTarget(0, 5);  // a later refusal is ignored
  M(5).SetHp(0);
  rules.BuildTurnList();
  EXPECT_EQ(ActingSet(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TurnListTest, LastSpellVariantsAreSpentSeparately) {
  // Character 1's card 0 with 45 points and row 4 (4 mod 5): its last-spell variant.
  Card(0).points = 45;
  Card(0).affinityCharacter = 1;
  Card(0).affinityValue = 4;
  Set(rows[3], kOrder, "10");
  Set(OwnRow(1, 2), kTarget, "直撃");
  LoadUniqueRows(rows);
  OnlyActing({0});
  M(0).SetActionKind(2);
  rules.BuildTurnList();
  EXPECT_EQ(S().actorCount, 1);
  EXPECT_FALSE(M(0).IsLastUsable(1));
  EXPECT_TRUE(M(0).IsLastUsable(0));
  rules.BuildTurnList();  // the variant is spent
  EXPECT_EQ(S().actorCount, 0);
  M(0).SetCardSlot(1);  // another card: the character's own last spell
  rules.BuildTurnList();
  EXPECT_EQ(S().actorCount, 1);
  EXPECT_FALSE(M(0).IsLastUsable(0));
}

TEST_F(TurnListTest, EmptyEquipmentSlot) {
  LoadUniqueRows(rows);
  // With the equipment slot empty, the default action has no card, so the member sits out. Kind 1
  // still acts, and its row's empty order cell gives turn order 0.
  M(0).SetEquip(0, -1);
  OnlyActing({0});
  rules.UpdateBattleValues();
  rules.BuildTurnList();
  EXPECT_EQ(S().actorCount, 0);  // no card to cast
  M(0).SetActionKind(1);
  rules.BuildTurnList();
  EXPECT_EQ(S().actorCount, 1);  // the character's own unique spell
  EXPECT_EQ(rules.TurnOrder(M(0)), 0);
}

TEST_F(TurnListTest, MissingUniqueRowIsAFatalDataError) {
  // Member 3's unique row is missing. It raises one box and a close request and drops out, while
  // the rest still act.
  LoadUniqueRows(std::vector<platform::CsvRow>(5, Row(36, {})));  // only character 1's rows
  M(3).SetActionKind(1);
  rules.BuildTurnList();
  EXPECT_EQ(ActingSet(), (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"固有・ラストスペルデータ.csv 15行目 データが不正です\n"});
  EXPECT_TRUE(platform::TakeCloseRequest());
}

// Fear sends a member to the rear, and rampage, alone or with fear, keeps it in front.
// Purification cancels only a purgeable fear. view.rows mirrors each move.
TEST_F(TurnListTest, FearAndRampage) {
  struct Case {
    const char* what;
    data::SpellEffectList effects;
    int row;
  } cases[] = {
      {"fear", {Named("恐怖")}, 1},
      {"rampage", {Named("暴走")}, 0},
      {"both: front", {Named("恐怖"), Named("暴走")}, 0},
      {"purified purgeable fear", {Named("恐怖", 2, true), Named("浄化")}, 0},
      {"purified lasting fear", {Named("恐怖", 2, false), Named("浄化")}, 1},
  };
  for (const Case& c : cases) {
    rules.ResetBattle();
    M(2).GetEffects() = c.effects;
    rules.ApplyFearAndRampage();
    EXPECT_EQ(M(2).GetRear(), c.row) << c.what;
    EXPECT_EQ(view.rows[2], c.row) << c.what;
  }
}

// Slots 0 to 3 are down in the rear, and fear would send 4 and 5 back as well. The one with more
// life, 700 against 650, is brought forward.
TEST_F(TurnListTest, WholePartyBackBringsTheStrongestForward) {
  for (int i = 0; i < 4; ++i) {
    M(i).SetHp(0);
    rules.SetRow(i, 1);
  }
  M(4).GetEffects() = {Named("恐怖")};
  M(5).GetEffects() = {Named("恐怖")};
  M(4).SetHp(700);
  M(5).SetHp(650);
  rules.ApplyFearAndRampage();
  EXPECT_EQ(M(4).GetRear(), 0);
  EXPECT_EQ(M(5).GetRear(), 1);
  // With life tied at 700, both feared members end up in the front row.
  M(5).SetHp(700);
  rules.SetRow(4, 1);
  rules.ApplyFearAndRampage();
  EXPECT_EQ(M(4).GetRear(), 0);
  EXPECT_EQ(M(5).GetRear(), 0);
}

}  // namespace
}  // namespace battle::battletest
