// The battle screen built headless: its sprites and copies, the labels the
// battle plays, the popups, the member and command panels, the HP bars, and
// one laid-out frame on the software renderer.
#include <algorithm>

#include "game/battle/battle_scene.h"
#include "game/battle/screen_cells.h"
#include "game/battle/screen_stage.h"
#include "engine/platform/buttons.h"
#include "tests/engine/gui/software_screen.h"
#include "tests/game/battle/battle_test_support.h"
#include "tools/dataset/battle_pictures.h"
#include "tools/dataset/picture_set.h"

namespace battle::battletest {
namespace {

using B = BattleSprite;

// The scene owns its own screen and rules, so Screen() and St() reach the scene's state, not the
// fixture's rules.
class BattleScreenTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    LoadUniqueRows(EmptyUniqueRows());
    // No picture exists in the test's folder: every load fails quietly and draws nothing.
    scene.SetupSprites(game, nullptr, [] { return 0; });
  }

  BattleScreen& Screen() { return scene.Screen(); }
  BattleState& St() { return scene.Rules().State(); }
  // at() throws for a missing track, so a test fails instead of reading past the list.
  gui::Animation& LookTrack(gui::Sprite& s, int t) { return s.GetNormalLook().GetTracks().at(static_cast<size_t>(t)); }
  gui::Animation& LookTrack(B id, int t) { return LookTrack(Screen().Get(id), t); }
  // The track's current colour alpha: 0 means a hidden piece and 255 a shown one.
  static int Alpha(const gui::Animation& track) { return track.GetColor().alpha; }

  // dir is declared before scene, so it is built first and removed after it.
  testsupport::TempDir dir;
  BattleScene scene;
};

TEST_F(BattleScreenTest, SetupBuildsTheSpritesInWidgetOrderWithTheCopiesBehindTheirTemplates) {
  std::vector<std::string> expected;
  for (int i = 0; i < kBattleSpriteCount; ++i) {
    const auto id = static_cast<B>(i);
    // SWindow6 is expected 24 times and Number0 19 times; every other sprite once, in enum order,
    // with each copy right after its template.
    const int copies = id == B::SWindow6 ? 24 : id == B::Number0 ? 19 : 1;
    for (int c = 0; c < copies; ++c) expected.push_back(BattleSpriteName(id));
  }
  std::vector<std::string> names;
  // The cast assumes every widget in the scene is a Sprite.
  for (gui::Widget* w : scene.GetWidgets()) names.push_back(utility::ToUtf8(static_cast<gui::Sprite*>(w)->GetName()));
  EXPECT_EQ(names, expected);

  for (int i = 0; i < kPopupSprites; ++i) EXPECT_FALSE(Screen().Popup(i).IsVisible()) << i;
  for (int i = 0; i < kNumberSprites; ++i) EXPECT_FALSE(Screen().Number(i).IsVisible()) << i;
  // Popup 0 and number 0 are the templates themselves, not separate copies.
  EXPECT_EQ(&Screen().Popup(0), &Screen().Get(B::SWindow6));
  EXPECT_EQ(&Screen().Number(0), &Screen().Get(B::Number0));
  // Number sprites are handed out from index 0 after setup.
  EXPECT_EQ(St().nextNumber, 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(BattleScreenTest, EveryLabelTheBattlePlaysExists) {
  struct Play {
    B sprite;
    bool look;
    std::vector<const char*> labels;
  };
  // Each row lists a sprite, whether the label is in its normal look (true) or its motion (false),
  // and the labels the battle plays on it.
  const std::vector<Play> plays = {
      {B::WinAll, true, {"IN"}},
      {B::Number0, false, {"JUMP"}},
      {B::Number0, true, {"JUMP"}},
      {B::SWindow6, false, {"JUMP"}},
      {B::Spell, false, {"IN", "OUT"}},
      {B::TopBar, false, {"START", "WAIT", "IN", "OUT"}},
      {B::Cursor3, false, {"0", "1", "2"}},
      {B::Cursor3, true, {"START", "SELECT"}},
      {B::Attack0, true, {"IN", "OUT"}},
      {B::Attack1, true, {"IN", "OUT"}},
      {B::Attack00, true, {"IN", "OUT"}},
      {B::Attack11, true, {"IN", "OUT"}},
      {B::Char, false, {"右IN", "左IN", "左OUT", "右OUT", "ショック"}},
      {B::Window2, false, {"IN", "OUT"}},
      {B::Window2, true, {"OFF"}},
      {B::Z, true, {"CHANGE"}},
      {B::X, true, {"CHANGE"}},
      {B::S, true, {"CHANGE"}},
      {B::Cursor, false, {"0", "1", "2", "3", "4", "5"}},
      {B::Cursor, true, {"START", "SELECT"}},
      {B::Cursor2, false, {"0", "1", "2", "3", "4", "5"}},
      {B::Cursor2, true, {"START", "SELECT"}},
      {B::CharAnim, false, {"右IN", "左IN", "OUT", "左OUT", "ショック"}},
      {B::Operation, false, {"START", "ROLL_OUT"}},
  };
  for (const Play& p : plays) {
    for (const char* label : p.labels) {
      // A missing label makes PlayLabel return false and show a message box; the empty TakeBoxes
      // check after the loops proves no box appeared.
      gui::Sprite& s = Screen().Get(p.sprite);
      const utility::String name = U(label);
      EXPECT_TRUE(p.look ? s.GetNormalLook().PlayLabel(name, nullptr) : s.GetMotion().PlayLabel(name, nullptr))
          << BattleSpriteName(p.sprite) << " " << label;
    }
  }
  for (int slot = 0; slot < kPartySlots; ++slot) {
    // Every slot's portrait and strip both carry the shock motion.
    EXPECT_TRUE(Screen().Portrait(slot).GetMotion().PlayLabel(U("ショック"), nullptr)) << slot;
    EXPECT_TRUE(Screen().Strip(slot).GetMotion().PlayLabel(U("ショック"), nullptr)) << slot;
  }
  // Copies from index 1 on carry their template's labels.
  for (int i = 1; i < kNumberSprites; ++i) EXPECT_TRUE(Screen().Number(i).GetNormalLook().PlayLabel("JUMP", nullptr));
  for (int i = 1; i < kPopupSprites; ++i) EXPECT_TRUE(Screen().Popup(i).GetMotion().PlayLabel("JUMP", nullptr));
  EXPECT_TRUE(TakeBoxes().empty());

  // The check above would see a missing one: it shows the box and plays nothing.
  EXPECT_FALSE(Screen().Get(B::Spell).GetMotion().PlayLabel("JUMP", nullptr));
  // The box text for a missing label, taken as it stands.
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"JUMP 指定のラベルはありません。"});
}

TEST_F(BattleScreenTest, TimelinesEndAndLabelsStartWhereTheLayoutSays) {
  struct Timeline {
    B sprite;
    bool look;
    int last;
    const char* label;
    int frame;
  };
  // Each row gives the timeline's last frame and one label with its start frame; a null label
  // checks only the last frame.
  const Timeline timelines[] = {
      {B::WinAll, true, 210, "IN", 150},        {B::Number0, false, 48, "JUMP", 1},
      {B::Number0, true, 45, "JUMP", 1},        {B::SWindow6, false, 48, "JUMP", 1},
      {B::Spell, false, 37, "OUT", 19},         {B::TopBar, false, 65, "OUT", 50},
      {B::Cursor3, true, 73, "SELECT", 60},     {B::Attack0, true, 61, "OUT", 31},
      {B::Char, false, 90, "ショック", 60},     {B::Window2, false, 16, "OUT", 8},
      {B::S, true, 17, "CHANGE", 1},            {B::Face2_0, false, 31, "ショック", 1},
      {B::Face2_0, true, 20, nullptr, 0},       {B::Cursor2, false, 60, "5", 50},
      {B::Cursor, true, 73, "SELECT", 60},      {B::CharAnim, false, 126, "ショック", 96},
      {B::Operation, false, 15, "ROLL_OUT", 1},
  };
  for (const Timeline& t : timelines) {
    gui::Sprite& s = Screen().Get(t.sprite);
    const gui::AnimPlayer& player = t.look ? s.GetNormalLook().GetPlayer() : s.GetMotion().GetPlayer();
    SCOPED_TRACE(BattleSpriteName(t.sprite));
    EXPECT_EQ(player.GetLastFrame(), t.last);
    if (t.label) {
      const gui::AnimLabel* label = player.FindLabel(U(t.label));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->frame, t.frame);
    }
  }
  // A cursor's "3" stands over slot 3; the number's digits all rest at frame 44.
  gui::Sprite& cursor = Screen().Get(B::Cursor);
  cursor.GetMotion().PlayLabel("3", nullptr);
  // The "3" label moves the cursor's piece to (320, 349).
  EXPECT_EQ(cursor.GetMotion().GetAnimation().GetPieceDest(0).x, 320);
  EXPECT_EQ(cursor.GetMotion().GetAnimation().GetPieceDest(0).y, 349);
  // All four digit tracks of the number end on a key starting at frame 44.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(LookTrack(B::Number0, i).GetKeys().back().frameStart, 44) << i;
}

TEST_F(BattleScreenTest, AfterSetupTheFightIsLaidOut) {
  // The party's bands stand opaque and scroll; the enemy's wait transparent.
  EXPECT_EQ(Alpha(LookTrack(B::Attack1, 0)), 255);
  EXPECT_EQ(Alpha(LookTrack(B::Attack11, 0)), 0);
  EXPECT_TRUE(Screen().Get(B::Attack0).GetMotion().GetAnimation().IsScrollActive());
  EXPECT_FALSE(Screen().Get(B::Attack0).IsVisible());  // hidden by the reset until the support phase
  for (int slot = 0; slot < kPartySlots; ++slot) {
    gui::Sprite& face = Screen().Portrait(slot);
    // Portraits and strips stand 105 pixels apart, so slot 3 is at 315 and slot 5 at 525, as the
    // number positions below also expect.
    EXPECT_EQ(face.GetMotion().GetAnimation().GetPositionX(), 105.0 * slot);
    EXPECT_EQ(Screen().Strip(slot).GetMotion().GetAnimation().GetPositionX(), 105.0 * slot);
    // The face cell comes from the slot's character, slot + 1 in this fixture.
    const platform::Point cell = PortraitCell(slot + 1);
    EXPECT_EQ(LookTrack(face, 0).GetPieceRect(0).x, cell.x);
    EXPECT_EQ(LookTrack(face, 0).GetPieceRect(0).y, cell.y);
  }
  EXPECT_EQ(St().cursor, 0);
  // A story battle outside parts 1 to 6 counts five battles on the top bar.
  EXPECT_EQ(LookTrack(B::TopBar, 0).GetPieceRect(0).width, 80);
}

TEST_F(BattleScreenTest, CountersPastTheirStripAreClamped) {
  // A negative counter gives width 0; 16 × 40 gives 159, the strip's widest.
  Screen().SetBattleCounter(-48);
  EXPECT_EQ(LookTrack(B::TopBar, 0).GetPieceRect(0).width, 0);
  Screen().SetBattleCounter(16 * 40);
  EXPECT_EQ(LookTrack(B::TopBar, 0).GetPieceRect(0).width, 159);
  // Negative turns give an empty turn bar on the status panel.
  St().turnsLeft = -2;
  Screen().ShowMemberStatus(0, false);
  EXPECT_EQ(LookTrack(B::Window0, 0).GetPieceRect(0).width, 0);
}

TEST_F(BattleScreenTest, NumbersShowTheirDigitsAndStandOverTheirSlot) {
  struct Case {
    int number, slot, style;
    PopupStack stack;
    bool useStack;
    std::array<int, 4> alpha;
    double x, y;
  };
  // Seven shows only its last digit; 1005 and 123456 show all four tracks; with a stack, 0 stands
  // at y −112 instead of −120.
  const Case cases[] = {
      {7, -1, 2, {}, false, {0, 0, 0, 255}, 100, -120},
      {1005, 3, 0, {}, false, {255, 255, 255, 255}, 315, 0},
      {0, 0, 1, {48, 64}, true, {0, 0, 0, 255}, 0, -112},
      {123456, 5, 3, {}, false, {255, 255, 255, 255}, 525, 0},
  };
  for (const Case& c : cases) {
    Screen().LayoutNumber(4, c.number, c.slot, c.style, c.useStack ? &c.stack : nullptr);
    gui::Sprite& n = Screen().Number(4);
    // The expected cell of each shown digit is checked against the digit NumberDigits gives for
    // that position.
    const DigitRow<4> digits = NumberDigits(c.number);
    for (int i = 0; i < 4; ++i) {
      gui::Animation& track = LookTrack(n, i);
      EXPECT_EQ(Alpha(track), c.alpha[static_cast<size_t>(i)]) << c.number << " digit " << i;
      // Every key carries the track's alpha, so a hidden digit stays hidden while the animation
      // plays.
      for (const gui::AnimationData& k : track.GetKeys()) EXPECT_EQ(k.color.alpha, c.alpha[static_cast<size_t>(i)]);
      if (c.alpha[static_cast<size_t>(i)] != 0) {
        const platform::Point cell = NumberCell(c.style, digits.digit[static_cast<size_t>(i)]);
        EXPECT_EQ(track.GetKeys().back().imgRect.x, cell.x) << c.number;
        EXPECT_EQ(track.GetPieceRect(0).y, cell.y) << c.number;
      }
    }
    EXPECT_EQ(n.GetMotion().GetAnimation().GetPositionX(), c.x) << c.number;
    EXPECT_EQ(n.GetMotion().GetAnimation().GetPositionY(), c.y) << c.number;
  }
  // Jumping both shows the number and starts its motion.
  Screen().JumpNumber(4);
  EXPECT_TRUE(Screen().Number(4).IsVisible());
  EXPECT_TRUE(Screen().Number(4).GetMotion().GetPlayer().IsPlaying());
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(BattleScreenTest, EffectPopupsShowTheirCellsAndAnUnknownNameOnce) {
  data::SpellEffect effect;
  effect.effectName = U("魔力");
  effect.value = -5;
  effect.turns = 3;
  // A stack of {48, 64} on slot 2 places the popup at x 210 (2 × 105) and y −112.
  const PopupStack stack{48, 64};
  Screen().LayoutEffectPopup(7, effect, 2, &stack);
  gui::Sprite& p = Screen().Popup(7);
  EXPECT_EQ(Alpha(LookTrack(p, face_track::kTens)), 0);
  // The units digit 5 sits 80 pixels (5 × 16) into the row at x 688.
  EXPECT_EQ(LookTrack(p, face_track::kUnits).GetPieceRect(0).x, 688 + 80);
  EXPECT_EQ(LookTrack(p, face_track::kUnits).GetPieceRect(0).y, 128 + 32);
  EXPECT_EQ(LookTrack(p, face_track::kSign).GetPieceRect(0).x, 863 + 48);
  EXPECT_EQ(LookTrack(p, face_track::kTurns).GetPieceRect(0).x, 320 + 128);
  EXPECT_EQ(LookTrack(p, face_track::kName).GetPieceRect(0).x, 320 + 64);
  EXPECT_EQ(p.GetMotion().GetAnimation().GetPositionX(), 210.0);
  EXPECT_EQ(p.GetMotion().GetAnimation().GetPositionY(), -112.0);
  EXPECT_TRUE(TakeBoxes().empty());

  // An unknown name brings one box per layout call; the name falls back to the cell at (320, 192),
  // and a value of 0 hides all three value tracks.
  effect.effectName = U("固定");
  effect.value = 0;
  Screen().LayoutEffectPopup(7, effect, -1, nullptr);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"効果名が一致しません"});
  EXPECT_EQ(LookTrack(p, face_track::kName).GetPieceRect(0).x, 320);
  EXPECT_EQ(LookTrack(p, face_track::kName).GetPieceRect(0).y, 192);
  for (int t : {face_track::kTens, face_track::kUnits, face_track::kSign}) EXPECT_EQ(Alpha(LookTrack(p, t)), 0) << t;
  // With slot −1 and no stack, the popup's x position is 0.
  EXPECT_EQ(p.GetMotion().GetAnimation().GetPositionX(), 0.0);
}

TEST_F(BattleScreenTest, MemberStatusShowsLifeValuesTurnsEffectsAndFace) {
  M(1).SetHp(1000);
  M(1).SetStat(0, 5);
  M(1).SetStat(1, 105);
  M(1).SetStat(4, -7);
  data::SpellEffect e;
  e.effectName = U("攻撃");
  e.value = 10;
  e.turns = 2;
  M(1).GetEffects() = {e, e};
  St().turnsLeft = 1;
  Screen().ShowMemberStatus(1, true);

  EXPECT_EQ(St().cursor, 1);
  // Two effects open the first two effect windows only.
  for (int j = 0; j < kPartySlots; ++j) EXPECT_EQ(Screen().EffectWindow(j).IsVisible(), j < 2) << j;
  gui::Sprite& panel = Screen().Get(B::Window0);
  // One turn left gives a 16-pixel turn bar, placed at x 19 + 144.
  EXPECT_EQ(LookTrack(panel, 0).GetPieceRect(0).width, 16);
  EXPECT_EQ(LookTrack(panel, 0).GetPieceDest(0).x, 19 + 144);
  // Life 1000 over five digit tracks: the leading one is hidden, and each shown digit's cell is at
  // 688 + 16 × digit.
  const int life[] = {-1, 1, 0, 0, 0};  // −1 hidden
  for (int d = 0; d < 5; ++d) {
    gui::Animation& t = LookTrack(panel, 1 + d);
    EXPECT_EQ(Alpha(t), life[d] < 0 ? 0 : 255) << d;
    if (life[d] >= 0) {
      EXPECT_EQ(t.GetPieceRect(0).x, 688 + 16 * life[d]) << d;
    }
  }
  // Track/alpha pairs over the stat digits: stat 0 (5) and stat 4 (−7) show only their last digit,
  // stat 1 (105) shows three.
  const std::pair<int, int> stats[] = {{6, 0}, {7, 0}, {8, 255}, {9, 255}, {10, 255}, {11, 255}, {18, 0}, {19, 0}, {20, 255}};
  for (const auto& [track, alpha] : stats) EXPECT_EQ(Alpha(LookTrack(panel, track)), alpha) << track;
  EXPECT_EQ(LookTrack(panel, 10).GetPieceRect(0).x, 0);  // the 0 inside 105
  EXPECT_EQ(LookTrack(panel, 22).GetPieceRect(0).x, 64);  // character 2's face icon

  // Passing false hides every effect window and leaves the cursor where it was.
  Screen().ShowMemberStatus(2, false);
  EXPECT_EQ(St().cursor, 1);
  for (int j = 0; j < kPartySlots; ++j) EXPECT_FALSE(Screen().EffectWindow(j).IsVisible()) << j;
}

TEST_F(BattleScreenTest, TargetCursorFollowsTheRow) {
  M(4).SetRear(1);
  Screen().MoveTargetCursor(4);
  gui::Animation& cursor = Screen().Get(B::Cursor2).GetMotion().GetAnimation();
  EXPECT_EQ(St().cursor2, 4);
  // A rear member's cursor stands at (425, 375), and every key keeps y 375, so the animation does
  // not drift off the row.
  EXPECT_EQ(cursor.GetPieceDest(0).x, 425);
  EXPECT_EQ(cursor.GetPieceDest(0).y, 375);
  for (const gui::AnimationData& k : cursor.GetKeys()) EXPECT_EQ(k.imgPos.y, 375);

  // The actor cursor moves to the rear row's y, and the operation bar drops to alpha 128 until the
  // actor is back in front.
  Screen().SetActorCursorRow(1);
  EXPECT_EQ(Screen().Get(B::Cursor).GetMotion().GetAnimation().GetPieceDest(0).y, 375);
  EXPECT_EQ(Screen().Get(B::Operation).GetMotion().GetAnimation().GetColor().alpha, 128);
  M(4).SetRear(0);
  Screen().SetActorCursorRow(0);
  EXPECT_EQ(Screen().Get(B::Operation).GetMotion().GetAnimation().GetColor().alpha, 255);
}

TEST_F(BattleScreenTest, CommandPanelBarsRowsThatCannotBeUsed) {
  struct Case {
    const char* target;
    int rear;
    bool kind1Usable, lastSpent;
    std::array<int, 3> bars;
  };
  // Alpha 255 marks a barred command row: a 全体 card from the rear bars row 0, while 味方 from the
  // rear bars none; an unusable kind 1 and a spent last card bar rows 1 and 2.
  const Case cases[] = {
      {"全体", 0, true, false, {0, 0, 0}},
      {"全体", 1, true, false, {255, 0, 0}},
      {"味方", 1, true, false, {0, 0, 0}},
      {"単体", 0, false, true, {0, 255, 255}},
  };
  for (const Case& c : cases) {
    Card(0).target = U(c.target);
    M(0).SetRear(c.rear);
    M(0).SetKindUsable(1, c.kind1Usable);
    // The last-card flag is the inverse of the case's "spent" column.
    M(0).SetLastUsable(0, !c.lastSpent);
    Screen().ShowCommandPanel(0, false);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Alpha(LookTrack(B::Window3, k)), c.bars[static_cast<size_t>(k)]) << c.target << " row " << k;
    }
  }
  EXPECT_TRUE(TakeBoxes().empty());

  // An empty slot stands back and has no spells to look up: blank plates, no data error.
  M(3).SetCharacter(-1);
  // An empty slot in the rear on its unique action gets the plain plate picture on X and no data
  // error.
  M(3).SetRear(1);
  M(3).SetActionKind(kUniqueAction);
  Screen().ShowCommandPanel(3, true);
  EXPECT_EQ(LookTrack(B::X, 0).GetKeyPicture(), &Screen().Picture(kPlateSlot));
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(BattleScreenTest, CommandPanelPlatesAndTheCardChange) {
  // Slots 0 and 2 hold the same card, 17, so cycling between them changes no plate.
  M(0).SetEquip(0, 17);
  M(0).SetEquip(1, 18);
  M(0).SetEquip(2, 17);
  Screen().ShowCommandPanel(0, true);
  gui::Animation& s = LookTrack(B::S, 0);
  // Card 17 is drawn from spell plate 0 at (192, 280), and every key keeps row 280.
  EXPECT_EQ(s.GetKeyPicture(), &Screen().SpellPlate(0));
  EXPECT_EQ(s.GetPieceRect(0).x, 192);
  EXPECT_EQ(s.GetPieceRect(0).y, 280);
  for (const gui::AnimationData& k : s.GetKeys()) EXPECT_EQ(k.imgRect.y, 280);
  EXPECT_EQ(LookTrack(B::X, 0).GetPieceRect(0).y, 0);   // character 1's own plates
  EXPECT_EQ(LookTrack(B::Z, 0).GetPieceRect(0).y, 37);

  // Frame 1 of the plate's look means the change animation has started.
  const auto changed = [this](B plate) { return Screen().Get(plate).GetNormalLook().GetPlayer().GetCurrentFrame() == 1; };
  Screen().CycleCardSlot(-1);  // slot 0 -> 2: the same card, nothing changes
  EXPECT_EQ(M(0).GetCardSlot(), 2);
  EXPECT_FALSE(changed(B::S));
  Screen().CycleCardSlot(1);  // 2 -> 0: still card 17
  EXPECT_EQ(M(0).GetCardSlot(), 0);
  EXPECT_FALSE(changed(B::S));
  Screen().CycleCardSlot(1);  // 0 -> 1: card 18 on the next page
  EXPECT_EQ(M(0).GetCardSlot(), 1);
  EXPECT_TRUE(changed(B::S));
  EXPECT_FALSE(changed(B::X));
  // During the change, track 1 starts from the old plate while track 0 already shows plate 1.
  EXPECT_EQ(LookTrack(B::S, 1).GetKeys().front().picture, &Screen().SpellPlate(0));
  EXPECT_EQ(LookTrack(B::S, 0).GetKeyPicture(), &Screen().SpellPlate(1));
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(BattleScreenTest, HitBarsTrailShrinkAndPack) {
  const auto length = [this](int track) { return LookTrack(B::TopBar, track).GetPieceRect(0).width; };
  const auto x = [this](int track) { return LookTrack(B::TopBar, track).GetPieceDest(0).x; };
  rules.HurtEnemies(-1, 0);  // (the test's own rules; the screen's are below)
  // 500 damage halves the leader's bar from 307 to 153; the trail stays at 307, shown, and guard
  // 5's bar is marked moving to x 155.
  scene.Rules().HurtEnemies(0, 500);
  EXPECT_EQ(length(BarTrack(0)), 153);
  EXPECT_EQ(length(TrailTrack(0)), 307);
  EXPECT_EQ(Alpha(LookTrack(B::TopBar, TrailTrack(0))), 255);
  EXPECT_EQ(St().enemy[5].barX, 155);
  EXPECT_TRUE(St().enemy[5].barMoving);

  // Halfway through the 200 ms trail step, the trail has covered half of the 154-pixel gap (77);
  // at 250 ms the step reports done and the trail equals the bar.
  EXPECT_FALSE(Screen().StepEnemyBarTrails(200, 100));
  EXPECT_EQ(length(TrailTrack(0)), 307 - 77);
  EXPECT_TRUE(Screen().StepEnemyBarTrails(200, 250));
  EXPECT_EQ(length(TrailTrack(0)), 153);
  // Frames and bar positions follow the same way over 150 ms: 77 pixels at 75 ms, the full shift
  // at 150 ms.
  EXPECT_FALSE(Screen().StepEnemyBarFrames(150, 75));
  EXPECT_EQ(length(FrameTrack(0)), 307 - 77);
  EXPECT_EQ(x(BarTrack(5)), 309 - 77);
  EXPECT_TRUE(Screen().StepEnemyBarFrames(150, 150));
  EXPECT_EQ(length(FrameTrack(0)), 153);
  EXPECT_EQ(x(EndTrack(0)), 154);
  EXPECT_EQ(x(BarTrack(5)), 155);
  // Guard 5's end piece is its bar length, 62, past the bar's x.
  EXPECT_EQ(x(EndTrack(5)), 155 + 62);
  EXPECT_FALSE(St().enemy[0].barShrinking);

  // Guard 3 falls: its pieces vanish and guards 2 and 1 close the gap by 63 pixels.
  const int before1 = x(BarTrack(1));
  // 999 damage fells guard 3, and the next HurtEnemies(-1, 0) starts the packing of the bars.
  scene.Rules().HurtEnemies(3, 999);
  Screen().StepEnemyBarFrames(150, 150);
  scene.Rules().HurtEnemies(-1, 0);
  for (int t : {BarTrack(3), TrailTrack(3), EndTrack(3), FrameTrack(3)}) EXPECT_EQ(Alpha(LookTrack(B::TopBar, t)), 0);
  EXPECT_TRUE(Screen().StepEnemyBarFrames(150, 400));
  EXPECT_EQ(x(BarTrack(1)), before1 - 63);
}

TEST_F(BattleScreenTest, TheWindowGroupRisesFromItsFirstKeysWithTheTimer) {
  // A stage over the scene and its screen, used to move the window group.
  ScreenStage stage(scene, Screen());
  auto firstY = [](gui::Sprite* s) { return s->GetMotion().GetAnimation().GetKeys().front().imgPos.y; };
  auto nowY = [](gui::Sprite* s) { return s->GetMotion().GetAnimation().GetPieceDest(0).y; };
  struct Case {
    int timer, rise;
  };
  // The commands rise only up to 800 ms; later frames leave them where they are.
  for (const Case& c : {Case{0, 0}, Case{400, 100}, Case{799, 199}, Case{800, 200}, Case{900, 200}, Case{5, 1}}) {
    // The rise is the timer divided by 4, truncated and capped at 200: 400 gives 100, 799 gives
    // 199, 5 gives 1.
    stage.RiseCommands(c.timer);
    for (gui::Sprite* s : Screen().WindowGroup()) EXPECT_EQ(nowY(s), firstY(s) - c.rise) << c.timer;
  }
  // The end of a turn slides them back by the state timer, which it has just cleared.
  platform::KeyRepeatDelay = 0;
  stage.SlideWindows();
  for (gui::Sprite* s : Screen().WindowGroup()) EXPECT_EQ(nowY(s), firstY(s));
}

TEST_F(BattleScreenTest, PortraitsShakeDimAndComeBack) {
  // A shock swaps the portrait to the hit picture and plays the strip.
  Screen().FaceShock(2, true);
  EXPECT_EQ(Screen().Portrait(2).GetTexture(), &Screen().FaceHitPicture());
  EXPECT_TRUE(Screen().Strip(2).GetMotion().GetPlayer().IsPlaying());
  // Forty 33 ms updates (1320 ms) run the shock to its end, and the portrait sheet returns.
  for (int i = 0; i < 40; ++i) Screen().Portrait(2).GetMotion().Update(33);
  EXPECT_EQ(Screen().Portrait(2).GetTexture(), &Screen().Picture(kPortraitSheet));

  Screen().SetFaceDimmed(2, true);
  // Dimming sets the red channel to 128.
  EXPECT_EQ(LookTrack(Screen().Portrait(2), 0).GetColor().red, 128);
  // Moving to row 1 shifts the strip's track 9 and the portrait's first key to y 26.
  Screen().ShiftFaceRow(2, 1);
  EXPECT_EQ(LookTrack(Screen().Strip(2), 9).GetPieceDest(0).y, 26);
  EXPECT_EQ(LookTrack(Screen().Portrait(2), 0).GetKeys().front().imgPos.y, 26);

  StatusStrip strip;
  // Icon −1 hides its track; icon 3 lands 48 pixels into the row at x 640, and icon 17 one row
  // down.
  strip.icons = {3, 17, -1, -1, -1, 42};
  strip.tens = -1;
  // A tens value of −1 hides the tens digit; the units 7 is drawn from the sheet at x 864.
  strip.units = 7;
  Screen().SetStatusStrip(2, strip);
  gui::Sprite& s = Screen().Strip(2);
  EXPECT_EQ(LookTrack(s, 0).GetPieceRect(0).x, 640 + 48);
  EXPECT_EQ(LookTrack(s, 1).GetPieceRect(0).y, 192 + 16);
  EXPECT_EQ(Alpha(LookTrack(s, 2)), 0);
  EXPECT_EQ(LookTrack(s, 5).GetPieceRect(0).y, 192 + 32);  // past the sheet: its last row
  EXPECT_EQ(Alpha(LookTrack(s, 6)), 0);
  EXPECT_EQ(LookTrack(s, 7).GetPieceRect(0).x, 864 + 16);
  EXPECT_EQ(LookTrack(s, 7).GetPieceRect(0).y, 144 + 16);
}

// One laid-out frame on the software renderer: every sheet a flat colour, so
// each probe tells which sprite drew there.
class BattleFrameTest : public gui::testing::SoftwareScreenTest {
protected:
  // Each sheet is filled with one flat colour, so a pixel probe tells which sheet drew it.
  static constexpr uint32_t kParts = 0xFF2040C0u;     // data050.png
  static constexpr uint32_t kPanel = 0xFF30A030u;     // data040.png
  static constexpr uint32_t kPortraits = 0xFFC0A000u; // data900.png
};

TEST_F(BattleFrameTest, TheOpeningScreen) {
  // The three sheets are written at the sizes the layout cuts from.
  WritePicture("data050.png", 1024, 512, kParts, kParts);
  WritePicture("data040.png", 512, 512, kPanel, kPanel);
  WritePicture("data900.png", 1024, 640, kPortraits, kPortraits);
  data::GameData game;
  for (int slot = 0; slot < kPartySlots; ++slot) {
    game.GetPartyMember(slot)->SetCharacter(slot + 1);
    for (int e = 0; e < 3; ++e) game.GetPartyMember(slot)->SetEquip(e, slot * 3 + e);
  }
  BattleScene scene;
  // The scene is set up from the flat sheets and a draw that is always 0.
  scene.SetupSprites(game, nullptr, [] { return 0; });
  scene.Screen().SetFaceDimmed(1, true);
  const std::vector<uint32_t> screen = Frame([&] { scene.DrawWidgets(); });
  // The dimmed portrait halves each channel of kPortraits: C0 becomes 60 and A0 becomes 50.
  gui::testing::ExpectPixels(screen, {
                                         {100, 8, kParts},       // the leader's HP bar
                                         {200, 100, kPanel},     // the status panel's frame
                                         {300, 470, kParts},     // the operation bar
                                         {50, 420, kPortraits},  // slot 0's portrait
                                         {160, 420, 0xFF605000u},  // slot 1 dimmed
                                         {620, 240, 0xFF000000u},  // nothing over the background
                                     });
}

// The data set's battle pictures hold every cell the layout cuts from them.
TEST_F(BattleFrameTest, TheDataSetPicturesHoldEveryLaidOutCell) {
  // Writes the data set's battle pictures into the test's folder, so the setup loads real sheets.
  ASSERT_TRUE(dataset::WriteAllPictures(dir.Path()));
  data::GameData game;
  game.GetPartyMember(0)->SetCharacter(1);
  BattleScene scene;
  scene.SetupSprites(game, nullptr, [] { return 0; });
  BattleScreen& screen = scene.Screen();
  // Every setup picture, all 12 spell plates and the hit face must load.
  for (const SlotPicture& p : kSetupPictures) EXPECT_TRUE(screen.Picture(p.slot).HasPicture()) << p.name;
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(screen.SpellPlate(i).HasPicture()) << i;
  EXPECT_TRUE(screen.FaceHitPicture().HasPicture());

  int checked = 0;
  for (int i = 0; i < kBattleSpriteCount; ++i) {
    gui::Sprite& sprite = screen.Get(static_cast<B>(i));
    for (const gui::Animation& track : sprite.GetNormalLook().GetTracks()) {
      for (const gui::AnimationData& k : track.GetKeys()) {
        // A key's own picture takes priority over the sprite's texture, matching what the key
        // draws from.
        const graphics::TiledTexture* picture = k.picture ? k.picture : sprite.GetTexture();
        if (!picture || !picture->HasPicture()) continue;  // filled by the fight later
        EXPECT_LE(k.imgRect.x + k.imgRect.width, picture->GetWidth()) << BattleSpriteName(static_cast<B>(i));
        EXPECT_LE(k.imgRect.y + k.imgRect.height, picture->GetHeight()) << BattleSpriteName(static_cast<B>(i));
        ++checked;
      }
    }
  }
  // More than 100 keys must have been checked, so the test cannot pass by skipping every key.
  EXPECT_GT(checked, 100);
  // The spell plates are 384 × 315.
  EXPECT_EQ(screen.SpellPlate(0).GetWidth(), 384);
  EXPECT_EQ(screen.SpellPlate(0).GetHeight(), 315);
}

}  // namespace
}  // namespace battle::battletest
