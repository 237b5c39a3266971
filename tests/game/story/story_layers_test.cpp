// Starting the story's animations on the story scene's layers: the blocking
// animation and the background list, skip with effect cut, the wipe's
// effect, missing animations, and the scroll lines' crossfades and slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/lao_reader.h"
#include "game/story/adv_scene.h"
#include "game/story/scenario_player.h"
#include "tests/game/story/fake_story_host.h"
#include "tests/support/test_support.h"
#include "tools/dataset/animation_writer.h"
#include "tools/dataset/story_data.h"

namespace story {
namespace {

using testsupport::Sjis;

// Test strings are written in UTF-8 and converted to Shift-JIS bytes, which is how the game's
// names are stored.
utility::String S(const std::string& utf8) { return utility::String::FromBytes(Sjis(utf8)); }

class StoryLayers : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    scene.SetupSprites();
    // Setting up the sprites shows a box because there is no "mesbox.png" here; taking it keeps
    // later box checks clean.
    testsupport::MessageBoxes().Take();  // no "mesbox.png" here
    player.SetStoryHost(&host);
    scene.SetStory(&player, &host);
    player.SetPictureHook([](int, const utility::String&, bool, bool) {});
    // The animation file is built for the 草原 set, and its pictures are resolved against the
    // scene's sprites; each animation is then compiled before the layers are bound by name.
    ASSERT_TRUE(gui::ReadAnimationText(dataset::MakeAnimationFile({"草原"}), host.animations,
                                       gui::ResolveFromSprites(scene.GetSprites())));
    for (auto& [name, animation] : host.animations) animation.Compile();
    player.BindLayerAnimations();
  }
  gui::AnimationGroupSet& Animation(const std::string& name) { return host.animations.at(S(name)); }
  gui::Animation* EffectOfLayer(int layer) { return scene.GetLayer(layer)->GetMotion().GetAttachedEffect(); }
  // Builds a sheet from a header, one line with the given column texts, and a second line whose
  // text column (7) holds "stop".
  void Play(const std::vector<std::pair<int, std::string>>& cells) {
    utility::CsvRows rows{{"sheet", "0", "0"}};
    utility::CsvRow row(ScenarioLine::kCells);
    for (const auto& [column, text] : cells) row[static_cast<size_t>(column)] = S(text);
    rows.push_back(row);
    rows.push_back(utility::CsvRow(ScenarioLine::kCells));
    rows.back()[7] = S("stop");
    // The loader ignores the requested name and hands back the rows built above.
    player.Start("01_00.csv", [rows](const utility::String&, utility::CsvRows& out) {
      out = rows;
      return true;
    });
  }

  testing::FakeStoryHost host;
  ScenarioPlayer player;
  AdvScene scene;
};

// Layers 0 and 1 take the animations of those names; layer 2 has none, so its slot stays null.
TEST_F(StoryLayers, LayerAnimationsAreBoundByName) {
  EXPECT_EQ(player.GetLayerAnimation(0), &Animation("背景スクロール"));
  EXPECT_EQ(player.GetLayerAnimation(1), &Animation("2層背景画像1"));
  EXPECT_EQ(player.GetLayerAnimation(2), nullptr);
}

// With anim wait on (the default), each animation becomes the blocking one. Starting a second one
// moves the first to its stop frame and stops it.
TEST_F(StoryLayers, AnimationsBlockOrRunInTheBackgroundByAnimWait) {
  gui::AnimationGroupSet& first = Animation("2層キャラ1");
  gui::AnimationGroupSet& second = Animation("2層キャラ2");
  ASSERT_TRUE(player.PlayEffect(S("2層キャラ1"), "IN"));
  EXPECT_EQ(EffectOfLayer(8), &first.GetGroups()[0].track);
  EXPECT_TRUE(first.GetPlayer().IsPlaying());
  EXPECT_EQ(first.GetCurrentLabel(), utility::String("IN"));
  // A second blocking animation jumps the first to its stop frame.
  ASSERT_TRUE(player.PlayEffect(S("2層キャラ2"), "IN"));
  EXPECT_EQ(player.GetBlockingAnimation(), &second);
  EXPECT_FALSE(first.GetPlayer().IsPlaying());
  EXPECT_EQ(first.GetPlayer().GetCurrentFrame(), first.GetPlayer().GetStopFrame());

  // With anim wait off, animations go to the background list. Replaying the first puts it after
  // the second without a duplicate, and the blocking pointer keeps its last value.
  player.SetAnimWait(false);
  ASSERT_TRUE(player.PlayEffect(S("2層キャラ1"), "OUT"));
  ASSERT_TRUE(player.PlayEffect(S("2層キャラ2"), "OUT"));
  ASSERT_TRUE(player.PlayEffect(S("2層キャラ1"), "IN"));
  EXPECT_EQ(player.GetAnimationList(), (std::list<gui::AnimationGroupSet*>{&second, &first}));
  EXPECT_EQ(player.GetBlockingAnimation(), &second);
}

// With skip mode and effect cut both on, a skip speed of 0 ends the animation at once, while a
// speed of 1 leaves it playing.
TEST_F(StoryLayers, SkipWithEffectCutEndsAnimationsWithoutASkipSpeedAtOnce) {
  host.skipMode = true;
  host.effectCut = true;
  gui::AnimationGroupSet& fade = Animation("2層キャラ3");
  for (int speed : {0, 1}) {
    fade.SetSkipSpeed(speed);
    ASSERT_TRUE(player.PlayEffect(S("2層キャラ3"), "IN"));
    EXPECT_EQ(fade.GetPlayer().IsPlaying(), speed > 0) << speed;
  }
}

// The wipe sets TransitionWait and asks the host for the transition even when its animation is
// gone. PlayEffect then returns false and shows a box naming the label.
TEST_F(StoryLayers, TheWipeStartsEvenWhenItsAnimationIsMissing) {
  EXPECT_TRUE(player.PlayEffect(S("エフェクト"), S("トランシジョン")));
  EXPECT_EQ(player.GetLineState(), LineState::TransitionWait);
  EXPECT_EQ(host.Take(), std::vector<std::string>{"StartTransition 0 0"});

  host.animations.erase(S("エフェクト"));
  player.SetLineState(LineState::GoOn);
  EXPECT_FALSE(player.PlayEffect(S("エフェクト"), S("トランシジョン")));
  EXPECT_EQ(player.GetLineState(), LineState::TransitionWait);
  EXPECT_EQ(host.Take(), std::vector<std::string>{"StartTransition 0 0"});
  // An unknown label on a known animation also fails with the same message, ending in the label.
  EXPECT_FALSE(player.PlayEffect(S("2層キャラ1"), "NOPE"));
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, Sjis("アニメーションデータがありません   トランシジョン"));
  EXPECT_EQ(boxes[1].text, Sjis("アニメーションデータがありません   ") + "NOPE");
}

// Layer 1 already has the background effect attached while layer 0 has none; after the scroll
// line, both layers carry that layer's group of the scroll animation, with a saved scroll.
TEST_F(StoryLayers, ScrollLinesCrossfadeTheirBackgroundsAndTheLastOneSlidesTwoLayersAway) {
  // Layer 0 had no effect yet, layer 1 had one: both start their crossfade and scroll.
  ASSERT_TRUE(player.PlayEffect(S("2層背景画像1"), "IN"));
  ASSERT_NE(EffectOfLayer(1), nullptr);
  ASSERT_EQ(EffectOfLayer(0), &Animation("2層背景画像1").GetGroups()[0].track);
  Play({{9, "背景スクロール"}, {10, "草原1"}, {16, "a.png"}, {17, "b.png"}});
  gui::AnimationGroupSet& scroll = Animation("背景スクロール");
  for (int layer : {0, 1}) {
    gui::Animation* effect = EffectOfLayer(layer);
    ASSERT_EQ(effect, &scroll.FindGroup(scene.GetLayer(layer)->GetName())->track) << layer;
    EXPECT_TRUE(effect->HasSavedScroll()) << layer;
    EXPECT_EQ(effect->GetEffectState(), gui::EffectState::EFFECT_STATE_SCROLL) << layer;
  }

  // The last scroll line puts layers 3 and 4 into the slide state and leaves layer 2 scrolling.
  Play({{9, "背景スクロール"}, {10, "宇宙半・ラスト"}});
  for (int layer : {3, 4}) EXPECT_EQ(EffectOfLayer(layer)->GetEffectState(), gui::EffectState::EFFECT_STATE_SLIDE) << layer;
  EXPECT_EQ(EffectOfLayer(2)->GetEffectState(), gui::EffectState::EFFECT_STATE_SCROLL);
}

}  // namespace
}  // namespace story

namespace story {
namespace {

// Checks every line of the first story sheet that names a label: its animation must exist and have
// that label. Names are converted from Shift-JIS to UTF-8 so failures print readably.
TEST_F(StoryLayers, EveryAnimationTheFirstStorySheetPlaysIsInTheAnimationFile) {
  std::vector<ScenarioLine> lines;
  ASSERT_TRUE(ReadScenarioSheet(dataset::MakeFirstStorySheet(), lines).ok);
  int played = 0;
  for (const ScenarioLine& line : lines) {
    if (line.GetAnimationLabel().IsEmpty()) continue;
    ++played;
    const auto found = host.animations.find(line.GetAnimationName());
    ASSERT_NE(found, host.animations.end()) << platform::Cp932ToUtf8(line.GetAnimationName().View());
    EXPECT_NE(found->second.GetPlayer().FindLabel(line.GetAnimationLabel()), nullptr)
        << platform::Cp932ToUtf8(line.GetAnimationLabel().View());
  }
  // At least two lines must play an animation, so an empty or wrongly parsed sheet cannot pass
  // trivially.
  EXPECT_GE(played, 2);
}

}  // namespace
}  // namespace story
