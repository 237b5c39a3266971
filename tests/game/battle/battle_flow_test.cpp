/*
 * Drives BattleFlow one frame or one button at a time against ScriptedStage, whose animations end
 * at once, then checks the fight's result, the shared state S(), the members M(slot) and what the
 * stage and the fixture's view recorded. Before each test SetUp gives every character skill 100 at
 * every step and gives every spell card the same target, power 100 and cost 60. PlayFight loads a
 * one-spell enemy, presses kCommandX at every question and runs frames until the state is kClosed.
 * Other tests write S().state directly and step a single frame or button to check one transition.
 * platform::KeyRepeatDelay is global, so SetUp zeroes it and some tests set it before the step
 * that reads it.
 */
#include "game/battle/battle_flow.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/platform/buttons.h"
#include "game/battle/battle_formulas.h"
#include "game/battle/instant_stage.h"
#include "tests/game/battle/battle_test_support.h"

namespace battle::battletest {
namespace {

// A screen whose animations end at once; it records what the flow starts.
class ScriptedStage : public InstantStage {
public:
  // Play ignores the Anim argument, so a Hold is recorded exactly like a motion play of the same
  // label.
  std::vector<std::string> plays;  // "sprite:label"
  std::vector<std::string> pictures;
  // Kept in call order, so a test can compare the exact sequence, as the two kCursor sounds below
  // show.
  std::vector<core::scene_kit::SystemSound> slotSounds;
  // IsHeld reports only these buttons; a test fills the set to simulate directions held down
  // across frames.
  std::set<int> held;
  // IsPlaying answers true only for kLook and only for sprites in this set, so every motion
  // reports finished at once.
  std::set<int> playingLooks;  // sprites whose normal look is still playing
  // A sprite never passed to SetVisible reports hidden, because IsVisible checks contains before
  // at(), which would throw on a missing key.
  std::map<int, bool> visible;
  // throwOnDraw makes DrawFrame throw, to test that a failed frame keeps the state it had already
  // reached.
  bool movieBusy = false, exitDialog = false, throwOnDraw = false;
  // frames counts DrawFrame calls, backgroundOnly DrawBackground calls, closings DrawClosing calls
  // and movies StartMovie calls.
  int frames = 0, backgroundOnly = 0, closings = 0, movies = 0;

  void SetVisible(Spr s, bool v) override { visible[static_cast<int>(s)] = v; }
  bool IsVisible(Spr s) const override { return visible.contains(static_cast<int>(s)) && visible.at(static_cast<int>(s)); }
  void Play(Spr s, Anim, const utility::String& label) override {
    plays.push_back(std::to_string(static_cast<int>(s)) + ":" + utility::ToUtf8(label));
  }
  void Hold(Spr s, const utility::String& label) override { Play(s, Anim::kMotion, label); }
  bool IsPlaying(Spr s, Anim a) const override { return a == Anim::kLook && playingLooks.contains(static_cast<int>(s)); }
  void LoadPicture(int entry, const utility::String& name) override {
    pictures.push_back(std::to_string(entry) + ":" + utility::ToUtf8(name));
  }
  void StartMovie(const utility::String&) override { ++movies; }
  bool IsMovieBusy() const override { return movieBusy; }
  void PlaySlot(core::scene_kit::SystemSound sound) override { slotSounds.push_back(sound); }
  bool IsHeld(int button) const override { return held.contains(button); }
  bool IsExitDialogOpen() const override { return exitDialog; }
  void DrawBackground(int) override { ++backgroundOnly; }
  void DrawFrame(int) override {
    // The frame is counted before the throw, so a failing frame still shows in frames.
    ++frames;
    if (throwOnDraw) throw std::runtime_error("draw");
  }
  void DrawClosing(int) override { ++closings; }
};

// Builds the enemy's single spell row; only the power (column 5) and the target text (column 6)
// vary between tests.
platform::CsvRow EnemySpell(const char* target, int power) {
  return Row(26, {{0, "foe"}, {1, "enemy.png"}, {3, "x"}, {4, "a"}, {5, std::to_string(power)},
                  {6, target}, {7, "1"}, {8, "技量"}, {9, "0"}, {10, "0"}});
}

class FlowTest : public BattleTest {
protected:
  // stage is declared before flow, so it is constructed first and the flow receives a reference to
  // a built object. The lambda hands the flow the fixture's NextDraw, so the flow draws from the
  // same source as the fixture.
  FlowTest() : flow(game, rules, view, stage, [this] { return NextDraw(); }) {}

  void SetUp() override {
    BattleTest::SetUp();
    // The delay is global state, and earlier tests set it to 200 or 500; zeroing it keeps those
    // values from leaking in.
    platform::KeyRepeatDelay = 0;
    // Skill 100 at every step keeps the party's damage the same whatever the condition hours are.
    for (int c = 0; c < data::GameData::kCharacters; ++c)
      for (int step = 0; step < data::CharacterParams::kSteps; ++step) game.GetCharacterParams(c)->SetSkill(step, 100);
    for (int id = 0; id < data::kSpellCardCount; ++id) {
      data::SpellCard& card = *game.GetSpellCard(id);
      // Every card gets the same target, so each member's default spell hits the enemy leader.
      card.target = U("直撃");
      card.power = 100;
      card.cost = 60;  // every member attacks
    }
  }

  // The enemy's one action, on one member or on the whole front row.
  void LoadEnemy(const char* target, int power) {
    // Four role rows, with columns 1 to 12 set to "a".
    Load(&data::GameData::LoadRoleTable, {{"ロール.csv", std::vector<platform::CsvRow>(4, Row(14, {{1, "a"}, {2, "a"}, {3, "a"}, {4, "a"}, {5, "a"}, {6, "a"}, {7, "a"}, {8, "a"}, {9, "a"}, {10, "a"}, {11, "a"}, {12, "a"}}))}});
    // Forty and eighty routine rows, each with column 0 set to "1".
    Load(&data::GameData::LoadEnemyRoutineTables,
         {{"敵ルーチン_01.csv", std::vector<platform::CsvRow>(40, Row(18, {{0, "1"}}))},
          {"敵ルーチン_プラクティス.csv", std::vector<platform::CsvRow>(80, Row(18, {{0, "1"}}))}});
    // Loaded last, so the enemy's spell table holds only the row built from the arguments.
    Load(&data::GameData::LoadEnemySpellTables, {{"敵スペル_01.csv", {EnemySpell(target, power)}}});
  }

  // Plays 16 ms frames (the first one after the start 1600 ms), deciding at
  // every question, until the fight closes; returns the number of kOver results.
  int PlayFight(const char* enemyTarget = "単体", int enemyPower = 0) {
    // The enemy is loaded before the first frame, so any turn's enemy action finds its spell.
    LoadEnemy(enemyTarget, enemyPower);
    int overs = 0;
    // This cap ends a flow that never reaches kClosed, so the test fails on its expectations
    // instead of hanging.
    const int maxFrames = 200000;
    for (int f = 0; f < maxFrames && S().state != SubState::kClosed; ++f) {
      const SubState st = S().state;
      // These four states wait for a decision, and the press comes before Run so that frame sees
      // it.
      if (st == SubState::kConfirm || st == SubState::kCommand || st == SubState::kCommandChosen ||
          st == SubState::kAllyTarget)
        flow.OnButton(platform::kCommandX);
      // The opening wait gets 1600 ms in one frame, more than the 1516 ms
      // OpeningWaitEndsAfterItsTime needs, so it ends in a single step.
      if (flow.Run(S().state == SubState::kOpeningWait ? 1600 : 16) == BattleResult::kOver) ++overs;
    }
    // Three more frames after kClosed: any further kOver would raise the count above the 1 the
    // tests expect.
    for (int f = 0; f < 3; ++f) overs += flow.Run(16) == BattleResult::kOver;
    return overs;
  }
  int Count(const std::string& sound) {
    // Counts the view's recorded sounds whose file name matches.
    return static_cast<int>(std::count_if(view.sounds.begin(), view.sounds.end(),
                                          [&](const auto& s) { return s.second == sound; }));
  }

  ScriptedStage stage;
  BattleFlow flow;
};

TEST_F(FlowTest, StoryBattleWonInTheFirstTurn) {
  // Three story wins before the fight, so a win raises the count to 4.
  game.SetWins(3);
  EXPECT_EQ(PlayFight(), 1);
  // six direct hits of (100 + 100 − 0) / 100 × 100 on the leader
  std::vector<int> damage;
  // Numbers shown with slot −1 are the ones over the enemy; the party's own numbers carry their
  // slot.
  for (const NumberShown& n : view.numbers)
    if (n.slot == -1) damage.push_back(n.number);
  EXPECT_EQ(damage, std::vector<int>(6, 200));
  EXPECT_EQ(S().enemy[0].hp, 0);
  // Still 10, as ResetBattle set it: a win in the first turn spends no turn.
  EXPECT_EQ(S().turnsLeft, 10);
  EXPECT_EQ(game.GetWins(), 4);
  EXPECT_EQ(game.GetMoney(), 0);
  EXPECT_EQ(stage.closings, 1);
  EXPECT_EQ(Count("kaihuku.wav"), 0);  // the enemy never acted
  // the confirmation took one decide per member and one to start the turn
  EXPECT_EQ(std::count(stage.slotSounds.begin(), stage.slotSounds.end(), core::scene_kit::SystemSound::kDecide), 13);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(FlowTest, LostAfterTenTurns) {
  // With power 0 the party never lowers the enemy's life, so only the turn limit can end the
  // fight.
  for (int id = 0; id < data::kSpellCardCount; ++id) game.GetSpellCard(id)->power = 0;
  EXPECT_EQ(PlayFight(), 1);
  EXPECT_EQ(S().turnsLeft, 0);
  EXPECT_GT(S().enemy[0].hp, 0);
  // The enemy acted once in each of the ten turns.
  EXPECT_EQ(Count("kaihuku.wav"), 10);
  EXPECT_EQ(game.GetWins(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(FlowTest, LostWithEveryMemberDown) {
  for (int id = 0; id < data::kSpellCardCount; ++id) game.GetSpellCard(id)->power = 0;
  // An enemy spell on the whole front row with power 100000 downs all six members in its first
  // action, so only one turn is spent (9 left).
  EXPECT_EQ(PlayFight("全体", 100000), 1);
  EXPECT_EQ(S().turnsLeft, 9);
  for (int slot = 0; slot < kPartySlots; ++slot) {
    EXPECT_TRUE(M(slot).IsDown()) << slot;
    // Each downed member has been moved to the rear.
    EXPECT_EQ(M(slot).GetRear(), 1) << slot;
  }
  EXPECT_EQ(Count("戦闘不能.wav"), 6);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(FlowTest, FreeBattleWonTwicePaysTheSecondReward) {
  // Free battle mode 3: per BattleFormulasTest, FreeBattleReward(3, 1) is 240 and
  // FreeBattleReward(3, 2) is 720.
  game.SetBattleMode(3);
  game.SetMoney(100);
  // StartFreeBattle and then ResetBattle, so the first round begins from a freshly reset state.
  rules.StartFreeBattle();
  rules.ResetBattle();
  EXPECT_EQ(PlayFight(), 1);
  EXPECT_EQ(S().roundsWon, 2);
  // Only the second round's reward of 720 is paid, not 240 + 720.
  EXPECT_EQ(game.GetMoney(), 100 + 720);
  EXPECT_EQ(game.GetWins(), 0);  // free battles count no story wins
  // A free battle ends without DrawClosing.
  EXPECT_EQ(stage.closings, 0);
  // black.png is loaded into entry −1 exactly once across the two rounds.
  EXPECT_EQ(std::count(stage.pictures.begin(), stage.pictures.end(), "-1:black.png"), 1);
  EXPECT_TRUE(TakeBoxes().empty());
}

// Heal and support cards whose power is far past any table's reach: the
// fight runs to its end, life never wraps below 0 and a heal saturates.
TEST_F(FlowTest, ExtremeSupportPowersPlayThrough) {
  // Both extremes run with both effects on slot 0's first equipped card, so four fights play one
  // after another.
  for (const int power : {kMax, kMin}) {
    for (const char* effect : {"回復", "技量"}) {
      data::SpellCard& card = *game.GetSpellCard(M(0).GetEquip(0));
      card.effect = U(effect);
      card.target = U("味方");
      card.cost = 10;  // the support pass
      // value gets the same extreme as power, so whichever field the effect reads is out of range.
      card.power = card.value = power;
      card.effectOrder = 3;
      // Life, the battle and the shown numbers are reset each pass, so one run's leftovers cannot
      // satisfy the next run's checks.
      M(0).SetHp(1000);
      rules.ResetBattle();
      view.numbers.clear();
      PlayFight();
      EXPECT_EQ(S().state, SubState::kClosed) << power << " " << effect;
      for (int i = 0; i < kPartySlots; ++i) EXPECT_GE(M(i).GetHp(), 0) << power << " " << effect;
      if (std::string(effect) == "回復" && power > 0) {
        // Per BattleFormulasTest, HealAmount(kMax, 30) is 644245094, a finite value; the check
        // looks for it shown in style 2.
        const int heal = HealAmount(power, 30);  // 霊感 30
        EXPECT_TRUE(std::any_of(view.numbers.begin(), view.numbers.end(),
                                [&](const NumberShown& n) { return n.number == heal && n.style == 2; }));
      }
    }
  }
}

TEST_F(FlowTest, OpeningWaitEndsAfterItsTime) {
  // The first frame leaves the opening and starts the wait.
  flow.Run(16);
  EXPECT_EQ(S().state, SubState::kOpeningWait);
  flow.Run(1500);  // exactly 0: one more frame
  EXPECT_EQ(S().state, SubState::kOpeningWait);
  flow.Run(1);
  EXPECT_EQ(S().state, SubState::kTopBarIn);
  // All three frames drew only the background; no full frame yet.
  EXPECT_EQ(stage.backgroundOnly, 3);
  EXPECT_EQ(stage.frames, 0);
  // One frame after kTopBarIn reaches kCommand, and it is the first full frame drawn.
  flow.Run(16);
  EXPECT_EQ(S().state, SubState::kCommand);
  EXPECT_EQ(stage.frames, 1);
}

TEST_F(FlowTest, HeldDirectionsRepeatEvery150Ms) {
  S().state = SubState::kCommand;
  stage.held = {platform::kCommandUp, platform::kCommandDown};
  // Both directions act at once on the first frame and each plays a cursor sound.
  flow.Run(16);  // both steps: the kind ends where it started
  EXPECT_EQ(M(0).GetActionKind(), 0);
  EXPECT_EQ(stage.slotSounds, (std::vector{core::scene_kit::SystemSound::kCursor, core::scene_kit::SystemSound::kCursor}));
  stage.held = {platform::kCommandUp};
  // Nine frames of 16 ms stay below the 150 ms repeat, so the kind does not move.
  for (int f = 0; f < 9; ++f) flow.Run(16);  // 144 ms of the countdown
  EXPECT_EQ(M(0).GetActionKind(), 0);
  flow.Run(16);
  flow.Run(16);
  // Within the next two frames exactly one step up happens; with three kinds, 0 steps to 2.
  EXPECT_EQ(M(0).GetActionKind(), 2);  // 0 − 1 wraps to 2
  // While the exit dialog is open, 30 frames (480 ms) of a held direction change nothing.
  stage.exitDialog = true;
  for (int f = 0; f < 30; ++f) flow.Run(16);
  EXPECT_EQ(M(0).GetActionKind(), 2);

  stage.exitDialog = false;
  S().state = SubState::kAllyTarget;
  S().cursor2 = 0;
  // Zeroed again so the held pair acts on the very next frame.
  platform::KeyRepeatDelay = 0;
  stage.held = {platform::kCommandLeft, platform::kCommandRight};
  flow.Run(16);
  EXPECT_EQ(S().cursor2, 5);  // left wins and wraps
  // A single press steps right from 5 and wraps to 0.
  flow.OnButton(platform::kCommandRight);
  EXPECT_EQ(S().cursor2, 0);
}

TEST_F(FlowTest, CommandInputWalksTheLivingMembers) {
  // Slot 1 is dead, so command input skips it in both directions.
  M(1).SetHp(0);
  S().state = SubState::kCommand;
  // Cancel on slot 0 has no earlier member to return to, so nothing happens and no sound plays.
  flow.OnButton(platform::kCommandZ);  // no member below slot 0: nothing
  EXPECT_TRUE(stage.slotSounds.empty());
  flow.OnButton(platform::kCommandX);
  EXPECT_EQ(S().state, SubState::kCommandChosen);
  flow.OnButton(platform::kCommandX);
  EXPECT_EQ(S().state, SubState::kCommand);
  EXPECT_EQ(S().cursor, 2);  // slot 1 is down
  // Cancel from slot 2 skips the dead slot 1 and returns to 0.
  flow.OnButton(platform::kCommandZ);
  EXPECT_EQ(S().cursor, 0);

  // a spell on one ally asks for the target, which may be any slot
  game.GetSpellCard(M(0).GetEquip(0))->target = U("味方");
  // The ally-target cursor starts at slot 0.
  flow.OnButton(platform::kCommandX);
  EXPECT_EQ(S().state, SubState::kAllyTarget);
  EXPECT_EQ(S().cursor2, 0);
  flow.OnButton(platform::kCommandRight);
  flow.OnButton(platform::kCommandX);
  // Slot 1 is dead but still taken as the target, and input then moves on to slot 2.
  EXPECT_EQ(M(0).GetAllyTarget(0), 1);
  EXPECT_EQ(S().cursor, 2);

  S().state = SubState::kConfirm;
  flow.OnButton(platform::kCommandZ);  // cancel reopens the highest living member
  EXPECT_EQ(S().state, SubState::kCommand);
  EXPECT_EQ(S().cursor, 5);
  S().state = SubState::kConfirm;
  // Confirming builds the turn list and hands over to the enemy's action.
  flow.OnButton(platform::kCommandX);
  EXPECT_EQ(S().state, SubState::kEnemyAction);
  EXPECT_EQ(S().actorCount, 4);  // the turn list was built; slot 0's ally is down and refuses
}

TEST_F(FlowTest, TheLastMemberEndsTheInputAndAnAllyChoiceBlinksOutFirst) {
  // Visibility as the stage last set it.
  const auto shown = [&](Spr s) { return stage.IsVisible(s); };
  // The same end of input is checked from both states; the second pass starts from what the first
  // left.
  for (SubState state : {SubState::kCommandChosen, SubState::kAllyTarget}) {
    const bool ally = state == SubState::kAllyTarget;
    S().state = state;
    // Cursor 5 is the last member, so the decision ends input for the whole party.
    S().cursor = 5;
    S().cursor2 = 3;
    for (Spr s : {Spr::kCursor, Spr::kCursor2, Spr::kCursor3}) stage.SetVisible(s, true);
    // Cursor2's look is marked as still playing, so the Run frames below have a blink to wait for.
    stage.playingLooks = {static_cast<int>(Spr::kCursor2)};
    flow.OnButton(platform::kCommandX);
    EXPECT_EQ(S().state, SubState::kAwaitTargetCursor) << ally;
    EXPECT_FALSE(shown(Spr::kCursor)) << ally;
    EXPECT_FALSE(shown(Spr::kCursor3)) << ally;
    // The ally cursor, just decided, is left to its "SELECT" blink.
    EXPECT_EQ(shown(Spr::kCursor2), ally) << ally;
  }
  flow.Run(16);
  EXPECT_EQ(S().state, SubState::kAwaitTargetCursor);  // waits for the blink
  stage.playingLooks.clear();
  // With the blink finished, the flow moves on.
  flow.Run(16);
  EXPECT_EQ(S().state, SubState::kConfirmDelay);
}

TEST_F(FlowTest, KnockOutWaitsForTheMovie) {
  S().state = SubState::kKnockOut;
  // Slot 2's life is 0, but it is not marked down until the movie ends.
  M(2).SetHp(0);
  stage.movieBusy = true;
  flow.Run(16);
  EXPECT_EQ(S().state, SubState::kKnockOut);
  EXPECT_FALSE(M(2).IsDown());
  stage.movieBusy = false;
  flow.Run(16);
  // Once the movie is idle, the member goes down and the panels leave.
  EXPECT_EQ(S().state, SubState::kPanelsOut);
  EXPECT_TRUE(M(2).IsDown());
}

TEST_F(FlowTest, FailedFrameKeepsItsState) {
  // actorIndex equal to actorCount (both 0) means no actor is left, so the next step moves to the
  // enemy picture.
  S().state = SubState::kResolveNext;
  S().actorIndex = 0;
  S().actorCount = 0;
  platform::KeyRepeatDelay = 200;
  stage.throwOnDraw = true;
  // The draw throws, yet Run still returns kStay, and the state change made before the draw is
  // kept.
  EXPECT_EQ(flow.Run(16), BattleResult::kStay);
  EXPECT_EQ(S().state, SubState::kEnemyPictureOut);
  stage.throwOnDraw = false;
  // Without the throw, the next frame carries on from the kept state.
  EXPECT_EQ(flow.Run(16), BattleResult::kStay);
  EXPECT_EQ(S().state, SubState::kAwaitEnemyOut);
}

}  // namespace
}  // namespace battle::battletest
