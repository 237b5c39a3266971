/*
 * Tests the battle effect rules on the BattleTest fixture, which supplies the party through M(),
 * the battle state through S(), the game data, the rules object and a recording view. The lookups
 * are checked on their own: effect codes in sort and display order, the sort of a received list,
 * HasEffect and MakeStatusStrip. The rest drives rules.UpdateBattleValues. It sets a member's
 * condition step, shop-item flags, equipped card and effect lists, then reads the stats it
 * produces and which action kinds stay usable. That covers saturation at the ends of an int and
 * the calamity, purification, seal and fatigue rules.
 */
#include "game/battle/effects.h"

#include "tests/game/battle/battle_test_support.h"

namespace battle::battletest {
namespace {

// Builds a bare effect that lasts one turn, is not purgeable and has source 0, so each test spells
// out only the fields it varies.
data::SpellEffect Effect(const char* name, int value, int turns = 1, bool purgeable = false, int source = 0) {
  data::SpellEffect e;
  e.effectName = U(name);
  e.value = value;
  e.turns = turns;
  e.purgeable = purgeable;
  e.source = source;
  return e;
}

using EffectTest = BattleTest;

// One name can carry different codes in the two orders, as 霊感 does with 4 and 2. The cases pin
// both, so a table that changes one order alone fails here.
TEST_F(EffectTest, CodesInBothOrders) {
  struct Case {
    const char* name;
    int sort, display;
  } cases[] = {{"技量", 0, 0}, {"霊感", 4, 2}, {"攻撃", 2, 3}, {"防御", 3, 4}, {"暴走", 13, 12},
               {"恐怖", 12, 13}, {"浄化", 17, 17}, {"固定", 20, 20}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetEffectCode(U(c.name), CodeOrder::Sort), c.sort) << c.name;
    EXPECT_EQ(GetEffectCode(U(c.name), CodeOrder::Display), c.display) << c.name;
  }
  // An unknown name gives code 0 and one message box but no close request, so a bad name does not
  // end the battle.
  EXPECT_EQ(GetEffectCode(U("回復"), CodeOrder::Sort), 0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"効果名が一致しません"});
  EXPECT_FALSE(platform::HasCloseRequest());  // the battle goes on
}

// Names of a sorted received list.
std::vector<std::string> Sorted(data::SpellEffectList list) {
  // The list is taken by value and sorted in place. The value is appended to each name so that two
  // entries of one name can be told apart.
  SortEffects(list);
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(utility::ToUtf8(e.effectName) + std::to_string(e.value));
  return out;
}

// Each pair is passed in the wrong order, so a pass proves the rule moved it. For example, 霊感 and
// 攻撃 with equal values come out 攻撃 first, because its sort code 2 is below 4.
TEST_F(EffectTest, ReceivedEffectsOrder) {
  // Fewer turns first; then state effects, raisings, lowerings; larger values first; lower codes first.
  EXPECT_EQ(Sorted({Effect("技量", 10, 3), Effect("魔力", 10, 1)}), (std::vector<std::string>{"魔力10", "技量10"}));
  EXPECT_EQ(Sorted({Effect("技量", 10), Effect("封印", 0)}), (std::vector<std::string>{"封印0", "技量10"}));
  EXPECT_EQ(Sorted({Effect("技量", -5), Effect("防御", 5)}), (std::vector<std::string>{"防御5", "技量-5"}));
  EXPECT_EQ(Sorted({Effect("技量", 10), Effect("技量", 20)}), (std::vector<std::string>{"技量20", "技量10"}));
  EXPECT_EQ(Sorted({Effect("霊感", 10), Effect("攻撃", 10)}), (std::vector<std::string>{"攻撃10", "霊感10"}));
  // The one-sided purgeable rule: a non-purgeable entry moves behind a purgeable one of the same kind.
  EXPECT_TRUE(EffectSortsAfter(Effect("技量", 10, 1, false), Effect("技量", 10, 1, true)));
  EXPECT_FALSE(EffectSortsAfter(Effect("技量", 10, 1, true), Effect("技量", 10, 1, false)));
  // With every other field equal, the higher source sorts later: source 3 goes behind source 2.
  EXPECT_TRUE(EffectSortsAfter(Effect("技量", 10, 1, false, 3), Effect("技量", 10, 1, false, 2)));
}

// The entry sits only in the received list. It is found only with the last flag set, and the third
// flag then hides it because it is purgeable.
TEST_F(EffectTest, HasEffectLists) {
  data::PartyMember& m = M(0);
  m.GetReceived().push_back(Effect("浄化", 0, 2, true));
  EXPECT_FALSE(HasEffect(m, U("浄化"), false, false));
  EXPECT_TRUE(HasEffect(m, U("浄化"), false, true));
  EXPECT_FALSE(HasEffect(m, U("浄化"), true, true));  // purgeable entries skipped
  EXPECT_FALSE(HasEffect(m, U("浄"), false, true));   // whole names only
}

// The icon depends on the effect as well as its name: 技量 10 and 技量 1 both give 0, while 防御 −5
// gives 9. Icons fill the six cells in list order.
TEST_F(EffectTest, StatusStripIconsAndPercentage) {
  const data::SpellEffectList shown{Effect("技量", 10), Effect("防御", -5), Effect("封印", 0), Effect("技量", 1),
                                    Effect("技量", 1),  Effect("底力", 0),  Effect("恐怖", 0)};
  const StatusStrip strip = MakeStatusStrip(shown, 999);
  EXPECT_EQ(strip.icons, (std::array<int, 6>{0, 9, 11, 0, 0, 19}));  // the seventh is not shown
  EXPECT_EQ(strip.tens, 9);
  EXPECT_EQ(strip.units, 9);

  // HP 999 splits into 9 and 9, and 500 into 5 and 0. HP 5 gives −1 in the tens, the value an
  // unused icon cell holds. HP 0, 1000 and 1050 all give 0 and 0.
  struct Case {
    int hp, tens, units;
  } cases[] = {{1000, 0, 0}, {0, 0, 0}, {1050, 0, 0}, {5, -1, 0}, {290, 2, 8}, {500, 5, 0}};
  for (const Case& c : cases) {
    const StatusStrip s = MakeStatusStrip({}, c.hp);
    EXPECT_EQ(s.icons, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(s.tens, c.tens) << c.hp;
    EXPECT_EQ(s.units, c.units) << c.hp;
  }
}

// Hour counter 8 selects condition step 2. The flags set three shop items, and only equipment slot
// 1 holds a card. Its 45 points give +30 to the first kind and +10 to the second, and both kinds
// point at stat 3.
TEST_F(EffectTest, BattleValuesFromConditionItemsAndCards) {
  data::PartyMember& m = M(0);
  m.SetHourCounter(8);  // step 2
  game.GetCharacterParams(0)->SetSkill(2, 70);
  m.SetStatusFlags(1 | 4 | 8);  // 技量, 防御, 霊感 items
  for (int e = 0; e < 3; ++e) m.SetEquip(e, -1);
  m.SetEquip(1, 10);
  data::SpellCard& card = *game.GetSpellCard(10);
  card.points = 45;
  card.paramKind1 = 3;  // 攻撃 + 30
  card.paramKind2 = 3;  // 攻撃 + 10 as well
  rules.UpdateBattleValues();
  EXPECT_EQ(m.GetStat(0), 90);
  EXPECT_EQ(m.GetStat(1), 40);
  EXPECT_EQ(m.GetStat(2), 50);
  EXPECT_EQ(m.GetStat(3), 140);
  EXPECT_EQ(m.GetStat(4), 120);
  // The chosen slot 0 is empty: no spell card to cast, the other kinds stay.
  EXPECT_FALSE(m.IsKindUsable(0));
  EXPECT_TRUE(m.IsKindUsable(1));
  EXPECT_TRUE(m.IsKindUsable(2));
}

// The same member is reused for every case, so each pass resets the hour counter, flags,
// equipment, card and both effect lists. The same effect goes into both lists, so it counts twice.
TEST_F(EffectTest, BattleValuesSaturateAtTheEndsOfAnInt) {
  struct Case {
    int base, points, effect, skill;
  } cases[] = {
      {kMax, 60, 0, kMax},     // condition, shop item and both card bonuses
      {kMax, 0, kMax, kMax},   // and an effect on top
      {kMin, 0, kMin, kMin},   // lowerings stop at the bottom
      {kMin, kMin, -1, kMin},  // card points far below 0
      {-1, 0, -1, 17},         // -1 + 20, then -1 from each list
  };
  for (const Case& c : cases) {
    data::PartyMember& m = M(0);
    m.SetHourCounter(0);
    game.GetCharacterParams(0)->SetSkill(0, c.base);
    m.SetStatusFlags(1);
    for (int e = 0; e < 3; ++e) m.SetEquip(e, e == 0 ? 30 : -1);
    data::SpellCard& card = *game.GetSpellCard(30);
    card.points = c.points;
    card.paramKind1 = 0;
    card.paramKind2 = 0;
    m.GetEffects() = {MakeEffect(U("味方"), U("技量"), c.effect, 3, false, 0)};
    m.GetReceived() = {MakeEffect(U("味方"), U("技量"), c.effect, 3, false, 0)};
    rules.UpdateBattleValues();
    EXPECT_EQ(m.GetStat(0), c.skill) << c.base << " " << c.points << " " << c.effect;
  }
}

// The first bonus takes points up to 30, and the second grows from 0 at 30 points to 20 at 60
// points and stays there. For example, 10 points give +10 and +0, and 200 points give +30 and +20.
// Member 1 starts from 50 and 40.
TEST_F(EffectTest, CardBonusesByPoints) {
  const std::tuple<int, int, int> cases[] = {{30, 30, 0}, {45, 30, 10}, {60, 30, 20}, {200, 30, 20}, {10, 10, 0}};
  for (const auto& [points, first, second] : cases) {
    data::PartyMember& m = M(1);
    for (int e = 0; e < 3; ++e) m.SetEquip(e, e == 0 ? 20 : -1);
    data::SpellCard& card = *game.GetSpellCard(20);
    card.points = points;
    card.paramKind1 = 0;
    card.paramKind2 = 1;
    rules.UpdateBattleValues();
    EXPECT_EQ(m.GetStat(0), 50 + first) << points;
    EXPECT_EQ(m.GetStat(1), 40 + second) << points;
  }
}

// Member 2 starts at 50 in stat 0. Calamity in either list drops raisings but keeps lowerings: 50
// + 10 − 10 gives 40. Purification counts only in the member's own list, and there it makes
// purgeable entries ignored.
TEST_F(EffectTest, CalamityPurificationSealAndFatigue) {
  struct Case {
    const char* what;
    data::SpellEffectList effects, received;
    int skill;
    bool kind0, kind1;
  } cases[] = {
      {"calamity cancels raisings", {Effect("災厄", 0), Effect("技量", 10), Effect("技量", -10)}, {}, 40, true, true},
      {"calamity counts in the received list", {Effect("技量", 10)}, {Effect("災厄", 0)}, 50, true, true},
      {"purified: both count", {Effect("災厄", 0), Effect("浄化", 0), Effect("技量", 10), Effect("技量", -10)}, {}, 50, true, true},
      {"purified: purgeable ones are ignored",
       {Effect("浄化", 0), Effect("技量", 10, 1, true), Effect("技量", -30, 1, true)}, {}, 50, true, true},
      {"purification only received does not purify", {Effect("災厄", 0), Effect("技量", 10)}, {Effect("浄化", 0)}, 50, true, true},
      {"seal", {Effect("封印", 0)}, {}, 50, true, false},
      {"purgeable seal on a purified member", {Effect("封印", 0, 1, true), Effect("浄化", 0)}, {}, 50, true, true},
      {"fatigue received", {}, {Effect("疲労", 0)}, 50, false, false},
      {"unknown names change nothing", {Effect("幻覚", 5), Effect("気合", 0)}, {}, 50, true, true},
  };
  for (const Case& c : cases) {
    data::PartyMember& m = M(2);
    m.GetEffects() = c.effects;
    m.GetReceived() = c.received;
    rules.UpdateBattleValues();
    EXPECT_EQ(m.GetStat(0), c.skill) << c.what;
    EXPECT_EQ(m.IsKindUsable(0), c.kind0) << c.what;
    EXPECT_EQ(m.IsKindUsable(1), c.kind1) << c.what;
    // Kind 2 is checked against the kind-1 flag, since in every case here the two change together.
    EXPECT_EQ(m.IsKindUsable(2), c.kind1) << c.what;
  }
}

// The strip for slot 3 follows the shown list after the update: 攻撃 −5 takes icon 8, and HP 420
// splits into 4 and 2.
TEST_F(EffectTest, StripsFollowShownEffects) {
  S().shownEffects[3] = {Effect("攻撃", -5)};
  M(3).SetHp(420);
  rules.UpdateBattleValues();
  EXPECT_EQ(view.strips[3].icons[0], 8);
  EXPECT_EQ(view.strips[3].tens, 4);
  EXPECT_EQ(view.strips[3].units, 2);
}

}  // namespace
}  // namespace battle::battletest
