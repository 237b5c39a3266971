// The shop on its own: built over a recording device from the data set's
// pictures, under the recording game context with the camp and party scenes
// whose sheets it borrows, its sound player on a manual audio device (the
// test serves the effect requests). Presses go through the scene's button slot.
#include "app/scene_slots.h"
#include "game/map/shop_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/frame_state.h"
#include "engine/gui/picture_drawing.h"
#include "engine/gui/widget_focus.h"
#include "engine/platform/dx_graphics.h"
#include "engine/platform/recording_render_device.h"
#include "engine/sound/sound_player.h"
#include "game/camp/camp_scene.h"
#include "game/map/shop_rules.h"
#include "game/party/party_scene.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"
#include "tools/dataset/party_pictures.h"
#include "tools/dataset/shop_pictures.h"
#include "tools/dataset/sound_data.h"
#include "tools/fixture/image_writer.h"

namespace map {
namespace {

using platform::kCommandDown;
using platform::kCommandLeft;
using platform::kCommandRight;
using platform::kCommandUp;
using platform::kCommandX;
using platform::kCommandZ;

// Effect slots on the sound player: slot 0 holds the purchase sound, which PurchaseSoundPlaying
// checks by name, and slots 2, 3 and 4 are the decide, cancel and cursor effects that Sounds
// watches.
constexpr int kPurchase = 0;
constexpr int kDecide = 2;
constexpr int kCancel = 3;
constexpr int kCursor = 4;

// The digit a digit sprite shows: -1 hidden, else how far its drawn cell lies along the strip.
int ShownDigit(gui::Sprite& sprite) {
  // A hidden digit reads -1, so a blank leading place is told apart from a drawn zero.
  if (!sprite.IsVisible()) return -1;
  const gui::Animation& track = sprite.GetNormalLook().GetTracks().at(0);
  // Cells on the digit strip are 16 pixels apart: the current piece's x minus the first key's x,
  // over 16, is the digit, so a piece 48 pixels along shows 3.
  return (track.GetPieceRect(0).x - track.GetKeys().at(0).imgRect.x) / 16;
}

// Encodes a w by h RGBA PNG whose every pixel is the same opaque grey; SetUp writes two of these
// under img/ so those sheets load at the given sizes.
std::string Blank(int w, int h) { return fixture::EncodePngRgba(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF808080u)); }

// SetUp order matters: pictures are written before anything loads them, the render device and
// picture drawing are in place before any sprite is built, and the camp and party scenes build
// their sprites before the shop, whose faces, icons, digits and cursor draw from their shared
// sheets.
class ShopSceneTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(dataset::WriteShopPictures(dir.Path()));
    ASSERT_TRUE(dataset::WritePartyPictures(dir.Path()));  // the members' status pictures
    ASSERT_TRUE(dataset::WriteSoundData(dir.Path()));
    dir.Write("img/data900.png", Blank(1024, 640));
    dir.Write("img/data020.png", Blank(1100, 640));
    platform::SetRenderDevice(&device);
    gui::InstallPictureDrawing();
    gui::ResetFrameState();
    gui::ResetWidgetFocus();
    platform::SetFrameTime(33);
    // The manual audio device at 44100 Hz plays nothing by itself; with the effect thread stopped,
    // effect requests wait until Sounds serves them, so each check sees only the requests made
    // since the last call.
    ASSERT_TRUE(sound.Initialize(std::make_shared<platform::ManualAudioDevice>(44100)));
    sound.StopEffectThread();
    context.PutScene(core::SceneSlot::kCamp, std::make_unique<camp::CampScene>());
    context.PutScene(core::SceneSlot::kParty, std::make_unique<party::PartyScene>());
    app::Get<camp::CampScene>(context)->SetupSprites();
    app::Get<party::PartyScene>(context)->SetupSprites();
    data::GameData& game = context.GetGameData();
    game.SetMoney(1000);
    // Character 2's skill and spirit are the same on every step while magic is 40 + step, so the
    // shown magic tells which step the panel picked: 41 means step 1.
    for (int step = 0; step < data::CharacterParams::kSteps; ++step) {
      game.GetCharacterParams(2)->SetSkill(step, 7);
      game.GetCharacterParams(2)->SetMagic(step, 40 + step);
      game.GetCharacterParams(2)->SetSpirit(step, 105);
    }
    // Slots 0, 1 and 4 are occupied and 2, 3 and 5 stay empty, which the face frames, the hidden
    // status panel and the empty-slot refusal depend on.
    Member(0).SetCharacter(3);
    Member(1).SetCharacter(10);
    Member(4).SetCharacter(1);
  }
  void TearDown() override {
    // The scene is destroyed first, while the render device it drew with is still installed; the
    // device is cleared only after.
    scene.reset();
    gui::ResetWidgetFocus();
    platform::SetRenderDevice(nullptr);
    testsupport::HeadlessTest::TearDown();
  }

  data::PartyMember& Member(int slot) { return *context.GetGameData().GetPartyMember(slot); }

  // Built and entered; browsing once the wipe is skipped.
  ShopScene& Open() {
    scene = std::make_unique<ShopScene>();
    scene->SetupSprites();
    scene->Init();
    EXPECT_EQ(scene->Run(0, true), ShopResult::kStay);
    EXPECT_EQ(scene->GetShopState(), ShopState::kWiping);
    // Forcing kBrowsing skips the wipe frames so presses act at once; the Sounds call then stores
    // each slot's counter as the baseline, dropping any sound made on entry.
    scene->SetState(ShopState::kBrowsing);
    Sounds();
    return *scene;
  }
  void Press(int command) {
    // Delivered through the scene's handler table as a device-0 button-down, the path a real press
    // takes, so state checks, sounds and the repeat delay all apply.
    gui::CallHandler(scene->Handlers(), &gui::SceneHandlerTable::buttonDown, scene.get(),
                     platform::ButtonEvent{.device = 0, .command = command});
  }
  // The effect slots played since the last call, in slot order.
  std::vector<int> Sounds() {
    // With the effect thread stopped, serving here is what turns queued requests into plays.
    sound.ServeEffectRequests();
    std::vector<int> played;
    for (int slot : {kDecide, kCancel, kCursor}) {
      // A slot counts as played when its Next() value differs from the one stored at the last
      // call; slots are reported in the order kDecide, kCancel, kCursor, not in the order they
      // played.
      const int next = sound.Effect(slot).Next();
      if (next != nextCopy[slot]) played.push_back(slot);
      nextCopy[slot] = next;
    }
    return played;
  }
  bool PurchaseSoundPlaying() {
    // Sounds doesn't watch the purchase slot; instead it must hold exactly one copy, loaded from
    // the purchase wave file, whose buffer reports playing.
    audio::CC3DSoundSE& effect = sound.Effect(kPurchase);
    return effect.Count() == 1 && effect.Copy(0)->GetName().Find(SJ("買い物.wav")) >= 0 &&
           effect.Copy(0)->Buffer()->GetStatus().playing;
  }
  std::array<int, 4> Money() {
    // Score sprites 4 down to 1 are ten-thousands, thousands, hundreds and tens; the ones place
    // has no sprite, so 12340 reads {1, 2, 3, 4} and 0 reads all -1.
    return {ShownDigit(scene->GetScore(4)), ShownDigit(scene->GetScore(3)), ShownDigit(scene->GetScore(2)),
            ShownDigit(scene->GetScore(1))};
  }
  // 技量, 魔力 and 霊感 as shown, hundreds first.
  std::array<int, 9> Stats() {
    std::array<int, 9> shown{};
    // Num sprites 8 down to 0 give each stat's hundreds, tens and ones in turn with leading zeros
    // hidden, so 技量 7 reads {-1, -1, 7}, 魔力 41 {-1, 4, 1} and 霊感 105 {1, 0, 5}.
    for (int i = 0; i < 9; ++i) shown[static_cast<size_t>(i)] = ShownDigit(scene->GetNum(8 - i));
    return shown;
  }
  // Labels such as ON, OFF, IN and OUT are told apart in the tests below by these current frames
  // of a sprite's look and motion.
  int LookFrame(gui::Sprite& sprite) { return sprite.GetNormalLook().GetPlayer().GetCurrentFrame(); }
  int MotionFrame(gui::Sprite& sprite) { return sprite.GetMotion().GetPlayer().GetCurrentFrame(); }
  bool Icon(int i) { return scene->GetIcon(i).IsEnabled(); }

  testsupport::TempDir dir;
  platform::RecordingRenderDevice device;
  testsupport::RecordingContext context;
  sound::SoundPlayer& sound = context.GetSoundPlayer();
  std::unique_ptr<ShopScene> scene;
  // Next() values seen at the last Sounds call, indexed by effect slot; only 2 to 4 are written.
  int nextCopy[5] = {};
};

TEST_F(ShopSceneTest, BuildsThirtySevenSpritesInDrawingOrderOverTheBorrowedSheets) {
  ShopScene& s = Open();
  const char* names[] = {
      "m_sprScore4", "m_sprScore3", "m_sprScore2", "m_sprScore1", "m_sprCursor2", "m_sprItem5", "m_sprItem4",
      "m_sprItem3",  "m_sprItem2",  "m_sprItem1",  "m_sprItem0",  "m_sprIcon3",   "m_sprIcon2", "m_sprIcon1",
      "m_sprIcon0",  "m_sprNum8",   "m_sprNum7",   "m_sprNum6",   "m_sprNum5",    "m_sprNum4",  "m_sprNum3",
      "m_sprNum2",   "m_sprNum1",   "m_sprNum0",   "m_sprBar",    "m_sprCursor",  "m_sprFace5", "m_sprFace4",
      "m_sprFace3",  "m_sprFace2",  "m_sprFace1",  "m_sprFace0",  "m_sprComment", "m_sprCheck", "m_sprOperation",
      "m_sprChar",   "m_sprBackGround"};
  // The widget list runs from the money digits down to the background, the reverse of drawing: the
  // background draws first and the digits last.
  ASSERT_EQ(s.GetWidgets().size(), 37u);
  for (size_t i = 0; i < 37; ++i) {
    EXPECT_EQ(static_cast<const gui::Sprite*>(s.GetWidgets()[i])->GetName(), utility::String(names[i])) << i;
  }
  // The question and notice sprite stays hidden until X is pressed.
  EXPECT_FALSE(s.GetCheckSprite()->IsVisible());
  // Pointers are compared, so the shop's sprites must draw from the very sheets held in the shared
  // pictures.
  graphics::TiledTexture* portraits = &context.GetSharedPictures().portraits;
  graphics::TiledTexture* partySheet = &context.GetSharedPictures().partySheet;
  EXPECT_EQ(s.GetFace(5).GetTexture(), portraits);
  EXPECT_EQ(s.GetFace(0).GetNormalLook().GetTracks().at(1).GetKeys().at(0).picture, partySheet);
  EXPECT_EQ(s.GetOperationSprite()->GetNormalLook().GetTracks().at(1).GetKeys().at(0).picture, partySheet);
  for (gui::Sprite* sprite : {&s.GetIcon(3), &s.GetNum(0), &s.GetBar(), &s.GetMemberCursor()}) {
    EXPECT_EQ(sprite->GetTexture(), partySheet) << utility::ToUtf8(sprite->GetName());
  }

  // Drawn from the background up to the money digits; the face draws its portrait cell over the slot frame.
  device.Reset();
  s.Run(33, false);
  const auto& draws = device.Draws();
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.front().source, (platform::RectEdges{0, 0, 640, 480}));
  // Money 1000: tens, hundreds, thousands drawn last (the ten-thousands sprite is hidden), on top of everything.
  EXPECT_EQ(draws.back().source, (platform::RectEdges{408, 147, 418, 161}));  // thousands: 1
  EXPECT_EQ(draws.back().position, (platform::PointF{170 + 137, 74 + 11}));
  EXPECT_EQ(draws[draws.size() - 3].source, (platform::RectEdges{392, 147, 402, 161}));  // tens: 0
  EXPECT_EQ(draws[draws.size() - 3].position, (platform::PointF{202 + 137, 74 + 11}));
  bool portrait = false;
  // Every draw is scanned because the face also draws its slot frame; character 3's cell is 105
  // pixels square from (256, 0), placed at x 5.
  for (const auto& d : draws) portrait |= d.source == platform::RectEdges{256, 0, 361, 105} && d.position.x == 5;
  EXPECT_TRUE(portrait) << "character 3's cell on face 0";
}

TEST_F(ShopSceneTest, InitShowsFacesTabZeroItemZeroAndTheMoney) {
  // Slot 0's hour counter picks the step the panel shows; with 6 it is step 1, read back from
  // magic 41.
  Member(0).SetHourCounter(6);
  ShopScene& s = Open();
  EXPECT_EQ(s.GetMemberTab(), 0);
  EXPECT_EQ(s.GetItem(), 0);
  EXPECT_EQ(Money(), (std::array<int, 4>{-1, 1, 0, 0}));
  for (int slot = 0; slot < ShopScene::kSlots; ++slot) {
    const bool occupied = slot == 0 || slot == 1 || slot == 4;
    EXPECT_EQ(LookFrame(s.GetFace(slot)), occupied ? 0 : 10) << slot;  // "ON" or "OFF"
  }
  // Portrait cells are 105 pixels square; character 10's starts at (128, 128) and character 1's at
  // the origin.
  EXPECT_EQ(s.GetFace(1).GetNormalLook().GetTracks().at(0).GetPieceRect(0), (platform::Rect{128, 128, 105, 105}));
  EXPECT_EQ(s.GetFace(4).GetNormalLook().GetTracks().at(0).GetPieceRect(0), (platform::Rect{0, 0, 105, 105}));
  // Member 0: step 1; 技量 7, 魔力 41, 霊感 105.
  EXPECT_EQ(Stats(), (std::array<int, 9>{-1, -1, 7, -1, 4, 1, 1, 0, 5}));
  EXPECT_EQ(s.GetBar().GetMotion().GetAnimation().GetPieceDest(0).x, 99);
  // Image 5 holds a picture while a member is shown; Release below drops it.
  EXPECT_TRUE(s.GetImage(5).HasPicture());

  // The digits keep their cells while the looks play on.
  for (int frame = 0; frame < 10; ++frame) s.Run(33, false);
  EXPECT_EQ(Stats(), (std::array<int, 9>{-1, -1, 7, -1, 4, 1, 1, 0, 5}));
  EXPECT_EQ(Money(), (std::array<int, 4>{-1, 1, 0, 0}));

  // A second visit starts over on tab 0 and item 0 with the current party and money.
  Press(kCommandRight);
  Press(kCommandDown);
  s.Release();
  EXPECT_FALSE(s.GetImage(5).HasPicture());
  // Characters -1, 0 and 999 all get the OFF frame, the same as an empty slot.
  Member(0).SetCharacter(-1);
  Member(1).SetCharacter(0);    // ids off the portrait sheet (a damaged save)
  Member(4).SetCharacter(999);  // show the backing alone
  context.GetGameData().SetMoney(12340);
  s.Init();
  EXPECT_EQ(s.GetMemberTab(), 0);
  EXPECT_EQ(s.GetItem(), 0);
  for (int slot : {0, 1, 4}) EXPECT_EQ(LookFrame(s.GetFace(slot)), 10) << slot;
  EXPECT_EQ(Money(), (std::array<int, 4>{1, 2, 3, 4}));
  // Slot 0 now holds character -1, so tab 0's status panel stays hidden.
  EXPECT_FALSE(s.GetComment().IsVisible());
}

TEST_F(ShopSceneTest, BuyingTakesTheMoneySetsTheBitAndPlaysThePurchaseSound) {
  // 300 is exactly the price of item 0: buying leaves 0, while the next test's 290 is refused.
  context.GetGameData().SetMoney(300);
  ShopScene& s = Open();
  EXPECT_FALSE(Icon(0));
  // The first X only asks; the second confirms.
  Press(kCommandX);
  EXPECT_EQ(s.GetShopState(), ShopState::kAsking);
  EXPECT_TRUE(s.GetCheckSprite()->IsVisible());
  EXPECT_EQ(LookFrame(*s.GetCheckSprite()), 10);  // the question
  EXPECT_EQ(MotionFrame(*s.GetCheckSprite()), 1);  // "IN"
  EXPECT_EQ(LookFrame(*s.GetOperationSprite()), 9);  // "OUT"
  EXPECT_EQ(Sounds(), std::vector<int>{kDecide});

  Press(kCommandX);
  EXPECT_EQ(s.GetShopState(), ShopState::kBrowsing);
  EXPECT_EQ(context.GetGameData().GetMoney(), 0);
  // Item 0 is bit 0 of the member's status flags and icon 0; the other bits and icons stay off.
  EXPECT_EQ(Member(0).GetStatusFlags(), 1);
  EXPECT_TRUE(Icon(0));
  EXPECT_FALSE(Icon(1));
  // At 0 every score digit hides, leading zeros included.
  EXPECT_EQ(Money(), (std::array<int, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(MotionFrame(*s.GetCheckSprite()), 9);  // "OUT"
  EXPECT_EQ(LookFrame(*s.GetOperationSprite()), 1);  // "IN"
  // The purchase sound plays on slot 0, which Sounds doesn't watch, so the confirming X reports no
  // decide sound.
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(PurchaseSoundPlaying());
}

TEST_F(ShopSceneTest, RefusalsPlayTheCancelSoundAndChangeNothing) {
  struct Case {
    const char* what;
    int money;
    int tab;
    int heldFlags;
  } cases[] = {
      {"not enough money", 290, 0, 0},
      {"not enough money, good held", 290, 0, 1},
      {"empty slot", 5000, 2, 0},
      {"empty slot with stale bits", 5000, 2, 1},
  };
  // Each case opens a fresh scene and presses X on its tab; the held variants show a refusal comes
  // before the held notice, since 290 money with item 0 already held still plays cancel, and bits
  // left on an empty slot stay as they were.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    context.GetGameData().SetMoney(c.money);
    Member(c.tab).SetStatusFlags(c.heldFlags);
    ShopScene& s = Open();
    // Right c.tab times from tab 0 reaches the case's slot; the cursor sounds of these moves are
    // then dropped.
    for (int i = 0; i < c.tab; ++i) Press(kCommandRight);
    Sounds();
    Press(kCommandX);
    EXPECT_EQ(s.GetShopState(), ShopState::kBrowsing);
    EXPECT_FALSE(s.GetCheckSprite()->IsVisible());
    EXPECT_EQ(Sounds(), std::vector<int>{kCancel});
    EXPECT_EQ(context.GetGameData().GetMoney(), c.money);
    EXPECT_EQ(Member(c.tab).GetStatusFlags(), c.heldFlags);
    // Flags are cleared after each case so the next starts from 0 on its own slot.
    Member(c.tab).SetStatusFlags(0);
  }
}

TEST_F(ShopSceneTest, TheHeldNoticeTakesOnlyCancel) {
  // 4 is bit 2, the good at item 2, reached with the two downs.
  Member(0).SetStatusFlags(4);
  ShopScene& s = Open();
  Press(kCommandDown);
  Press(kCommandDown);
  Sounds();
  // A good already held opens the notice, with the decide sound, instead of the question.
  Press(kCommandX);
  EXPECT_EQ(s.GetShopState(), ShopState::kHeldNotice);
  EXPECT_EQ(LookFrame(*s.GetCheckSprite()), 0);  // the notice
  EXPECT_EQ(Sounds(), std::vector<int>{kDecide});
  // X, left and down are all ignored while the notice shows: no move and no sound.
  for (int command : {kCommandX, kCommandLeft, kCommandDown}) Press(command);
  EXPECT_EQ(s.GetShopState(), ShopState::kHeldNotice);
  EXPECT_EQ(s.GetMemberTab(), 0);
  EXPECT_TRUE(Sounds().empty());
  // Z closes it with the cancel sound and puts the operation sprite back on its browsing frame, 1.
  Press(kCommandZ);
  EXPECT_EQ(s.GetShopState(), ShopState::kBrowsing);
  EXPECT_EQ(Sounds(), std::vector<int>{kCancel});
  EXPECT_EQ(LookFrame(*s.GetOperationSprite()), 1);
  EXPECT_EQ(context.GetGameData().GetMoney(), 1000);

  // The question's cancel closes it the same way, and buys nothing.
  Press(kCommandUp);
  Press(kCommandX);
  EXPECT_EQ(s.GetShopState(), ShopState::kAsking);
  Press(kCommandZ);
  EXPECT_EQ(s.GetShopState(), ShopState::kBrowsing);
  EXPECT_EQ(Member(0).GetStatusFlags(), 4);
}

TEST_F(ShopSceneTest, DirectionsWrapTheMembersAndStopAtTheEndsOfTheGoods) {
  ShopScene& s = Open();
  struct Step {
    int command;
    int tab;
    int item;
    bool sound;
  } steps[] = {
      {kCommandLeft, 5, 0, true},  {kCommandRight, 0, 0, true}, {kCommandUp, 0, 0, false},
      {kCommandDown, 0, 1, true},  {kCommandDown, 0, 2, true},  {kCommandDown, 0, 3, true},
      {kCommandDown, 0, 3, false}, {kCommandLeft, 5, 3, true},  {kCommandRight, 0, 3, true},
  };
  // Members wrap: left from tab 0 goes to 5 and right from 5 back to 0; goods stop: up at item 0
  // and down at item 3 do nothing and play no sound, and the item is kept across tab changes.
  for (const Step& step : steps) {
    // Zeroed before each press so the 150 check proves the press itself, blocked or not, restarted
    // the countdown.
    platform::KeyRepeatDelay = 0;
    Press(step.command);
    EXPECT_EQ(s.GetMemberTab(), step.tab);
    EXPECT_EQ(s.GetItem(), step.item);
    EXPECT_EQ(Sounds(), step.sound ? std::vector<int>{kCursor} : std::vector<int>{});
    EXPECT_EQ(platform::KeyRepeatDelay, 150);
  }
  EXPECT_EQ(MotionFrame(s.GetItemCursor()), 30);
  EXPECT_EQ(LookFrame(s.GetDescription()), 30);
  EXPECT_EQ(MotionFrame(s.GetMemberCursor()), 0);

  // An empty slot hides the status panel; back on a member it shows again.
  Press(kCommandRight);
  Press(kCommandRight);
  EXPECT_EQ(s.GetMemberTab(), 2);
  EXPECT_FALSE(s.GetComment().IsVisible());
  EXPECT_FALSE(s.GetBar().IsVisible());
  EXPECT_FALSE(s.GetIcon(0).IsVisible());
  // All nine stat digits hide along with the comment, bar and icons.
  EXPECT_EQ(Stats(), (std::array<int, 9>{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_FALSE(s.GetImage(5).HasPicture());
  // Back to slot 1, which is occupied: the panel and image 5 return.
  Press(kCommandLeft);
  EXPECT_TRUE(s.GetComment().IsVisible());
  EXPECT_TRUE(s.GetImage(5).HasPicture());
}

TEST_F(ShopSceneTest, HeldDirectionsRepeatWhenTheCountdownRunsOut) {
  ShopScene& s = Open();
  platform::DirectInput& input = context.GetDirectInput();
  input.GetButton(kCommandRight).SetPressed(true);
  input.GetButton(kCommandDown).SetPressed(true);  // only the first held direction acts
  // Each Run takes its frame time off the countdown: 100 − 60 − 60 leaves −20 with no move yet;
  // the third Run finds it spent, moves one tab and restarts it at 150, so the move comes the
  // frame after the countdown passes zero.
  platform::KeyRepeatDelay = 100;
  s.Run(60, false);
  s.Run(60, false);
  EXPECT_EQ(s.GetMemberTab(), 0);
  EXPECT_EQ(platform::KeyRepeatDelay, -20);
  s.Run(16, false);
  EXPECT_EQ(s.GetMemberTab(), 1);
  EXPECT_EQ(s.GetItem(), 0);
  EXPECT_EQ(platform::KeyRepeatDelay, 150);

  // Not while the exit dialog is open; not outside browsing.
  platform::KeyRepeatDelay = 0;
  gui::SetExitDialogState(gui::ExitDialogState::kOpen);
  s.Run(16, false);
  EXPECT_EQ(s.GetMemberTab(), 1);
  gui::SetExitDialogState(gui::ExitDialogState::kNone);
  s.SetState(ShopState::kAsking);
  s.Run(16, false);
  EXPECT_EQ(s.GetMemberTab(), 1);
}

TEST_F(ShopSceneTest, CancelLeavesAfterCapturingTheLastFrame) {
  ShopScene& s = Open();
  // Z starts leaving at once with the cancel sound; later presses are ignored.
  Press(kCommandZ);
  EXPECT_EQ(s.GetShopState(), ShopState::kLeaving);
  EXPECT_EQ(Sounds(), std::vector<int>{kCancel});
  Press(kCommandX);  // ignored while leaving
  EXPECT_EQ(s.GetShopState(), ShopState::kLeaving);
  // The first leaving frame asks the transition to capture the screen and still returns kStay; the
  // next returns kToCamp and draws nothing.
  EXPECT_EQ(s.Run(33, false), ShopResult::kStay);
  EXPECT_EQ(context.GetTransition().GetState(), graphics::Transition::State::kCaptureRequested);
  EXPECT_EQ(s.GetShopState(), ShopState::kLeft);
  device.Reset();
  EXPECT_EQ(s.Run(33, false), ShopResult::kToCamp);
  EXPECT_TRUE(device.Draws().empty());
}

}  // namespace
}  // namespace map
