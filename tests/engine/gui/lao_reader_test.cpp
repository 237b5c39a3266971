/*
 * Reads animation text with ReadAnimationText and LoadAnimationFile into an AnimationTable and
 * checks the keys, groups, labels and play segments it yields. The fixture names one sprite layer0
 * and resolves group names through ResolveFromSprites, so a group of any other name gets no
 * target. Files come from fixture writers, so the tests can compare what was read against
 * TrackLayout records built by the layout kit, and cut or damage the bytes to check that bad text
 * fails with a line and reason. Loading from a folder also checks the message box and close
 * request raised on failure.
 */
#include "engine/gui/lao_reader.h"

#include <memory>

#include "engine/gui/layout_kit.h"
#include "engine/gui/sprite.h"
#include "engine/platform/close_request.h"
#include "engine/platform/resource_pack.h"
#include "tests/support/test_support.h"
#include "tools/dataset/animation_writer.h"
#include "tools/fixture/lao_writer.h"

namespace gui {
namespace {

using fixture::LaoAnimation;
using fixture::LaoGroup;
using fixture::LaoKeyframe;
using testsupport::Sjis;
using enum OriginMode;
using enum ColorMode;
using enum AnimationMode;
using enum PassMode;
using enum EffectGroup;

class LaoReaderTest : public testsupport::HeadlessTest {
protected:
  // layer0 is the only name a group can resolve to here; the list also holds a null entry before
  // it.
  LaoReaderTest() {
    layer.SetName("layer0");
    sprites = {nullptr, &layer};
  }
  // Clears any close request left by an earlier test, since the load tests expect TakeCloseRequest
  // to report only their own.
  void SetUp() override { platform::TakeCloseRequest(); }

  // Parses bytes into table; on failure error gets the line and reason.
  bool Read(const std::string& bytes, LaoError* error = nullptr) {
    return ReadAnimationText(bytes, table, ResolveFromSprites(sprites), error);
  }

  Sprite layer;
  std::vector<Sprite*> sprites;
  AnimationTable table;
};

// Keys in the file form and the records the layout kit writes for them.
const std::vector<LaoAnimation> kFile = {
    {"walk", "3",
     {LaoGroup{"layer0", "Root", 40,
               {LaoKeyframe()
                    .Set("Label", "IN")
                    .Set("FlameStart", 0)
                    .Set("FlameLength", 10)
                    .Set("OriginMode", "ORIGIN_CENTER_CENTER")
                    .List("Scale", {"1.5", "0.5"})
                    .Set("Rotation", "90")
                    .Set("ColorMode", "COLORMODE_COLOR")
                    .List("ImgRect", {"1", "2", "30", "40"})
                    .List("ImgPos", {"5", "6", "70", "80"})
                    .List("color", {"255", "10", "20", "300"})
                    .Set("AnimationMode", "ANIMMODE_ANIM")
                    .Set("EffectGroup", "EFFECT_SCROLL")
                    .List("Param1", {"5", "", "7"})
                    .List("Param2", {"9"})
                    .Set("Unknown", "ignored"),
                LaoKeyframe()
                    .Set("Label", "LOOP")
                    .Set("FlameStart", 10)
                    .Set("PassMode", "PASSMODE_STOP"),
                LaoKeyframe()
                    .Set("FlameStart", 30)
                    .Set("PassMode", "PASSMODE_JUMPPLAY")
                    .Set("JumpLabel", "LOOP")
                    .Set("AnimationMode", "ANIMMODE_CEOSSFADE")}},
      LaoGroup{"nobody", "Root", 50,
               {LaoKeyframe().Set("Label", "OUT").Set("FlameStart", 30).Set("PassMode", "PASSMODE_STOP"),
                LaoKeyframe()
                    .Set("FlameStart", 20)
                    .Set("PassMode", "PASSMODE_JUMPSTOP")
                    .Set("JumpLabel", "NONE"),
                LaoKeyframe().Set("FlameStart", 50).Set("PassMode", "PASSMODE_JUMPSTOP").Set("JumpLabel", "IN")}}}},
    {"", "", {LaoGroup{"layer0", "Root", 5, {LaoKeyframe().Set("FlameStart", 0)}}}},  // no name: dropped
    {"walk", "", {}},                                                                 // duplicate: first stays
};

// What the first group of kFile should read as: color 300 does not fit a byte and is kept as 300 -
// 256 = 44, the empty Param1 entry reads 0 and missing entries fill with 0, and the Unknown key
// leaves nothing behind.
TrackLayout ExpectedFirstTrack() {
  return {40,
          {
              {.label = "IN", .frameStart = 0, .frameLength = 10, .originMode = ORIGIN_CENTER_CENTER, .scaleX = 1.5f,
               .scaleY = 0.5f, .rotation = 90.0f, .colorMode = COLORMODE_COLOR, .imgRect = {1, 2, 30, 40},
               .imgPos = {5, 6, 70, 80}, .color = {255, 10, 20, 44}, .animationMode = ANIMMODE_ANIM,
               .effectGroup = EFFECT_SCROLL, .param1 = {5, 0, 7, 0}, .param2 = {9, 0, 0, 0}},
              {.label = "LOOP", .frameStart = 10, .passMode = PASSMODE_STOP},
              {.frameStart = 30, .animationMode = ANIMMODE_CEOSSFADE, .passMode = PASSMODE_JUMPPLAY,
               .jumpLabel = "LOOP"},
          }};
}

// Keys stay in file order (30, 20, 50) rather than being sorted; only the player's segments are
// ordered by frame.
TrackLayout ExpectedSecondTrack() {
  return {50,
          {
              {.label = "OUT", .frameStart = 30, .passMode = PASSMODE_STOP},
              {.frameStart = 20, .passMode = PASSMODE_JUMPSTOP, .jumpLabel = "NONE"},
              {.frameStart = 50, .passMode = PASSMODE_JUMPSTOP, .jumpLabel = "IN"},
          }};
}

// Compares field by field so a failure names the field; floats use EXPECT_FLOAT_EQ.
void ExpectSameKey(const AnimationData& a, const AnimationData& b) {
  EXPECT_EQ(a.label, b.label);
  EXPECT_EQ(a.frameStart, b.frameStart);
  EXPECT_EQ(a.frameLength, b.frameLength);
  EXPECT_EQ(a.originMode, b.originMode);
  EXPECT_FLOAT_EQ(a.scaleX, b.scaleX);
  EXPECT_FLOAT_EQ(a.scaleY, b.scaleY);
  EXPECT_FLOAT_EQ(a.rotation, b.rotation);
  EXPECT_EQ(a.colorMode, b.colorMode);
  EXPECT_EQ(a.imgRect, b.imgRect);
  EXPECT_EQ(a.imgPos, b.imgPos);
  EXPECT_EQ(a.color, b.color);
  EXPECT_EQ(a.animationMode, b.animationMode);
  EXPECT_EQ(a.passMode, b.passMode);
  EXPECT_EQ(a.jumpLabel, b.jumpLabel);
  EXPECT_EQ(a.jumpFrame, b.jumpFrame);
  EXPECT_EQ(a.effectGroup, b.effectGroup);
  EXPECT_EQ(a.param1, b.param1);
  EXPECT_EQ(a.param2, b.param2);
}

TEST_F(LaoReaderTest, GeneratedFileLoadsGroupsLabelsAndSegments) {
  ASSERT_TRUE(Read(fixture::WriteLao(kFile)));
  // One animation: the nameless block is dropped and the second walk is a duplicate, so the first
  // stays.
  ASSERT_EQ(table.size(), 1u);
  AnimationGroupSet& set = table.at("walk");
  // The player checked below is read after Compile.
  set.Compile();
  // The 3 given after the name is the skip speed.
  EXPECT_EQ(set.GetSkipSpeed(), 3);
  ASSERT_EQ(set.GetGroups().size(), 2u);
  EXPECT_EQ(set.GetGroups()[0].target, &layer);
  // nobody matches no sprite, so that group keeps a null target but is still loaded.
  EXPECT_EQ(set.GetGroups()[1].target, nullptr);
  EXPECT_EQ(set.FindGroup("layer0"), &set.GetGroups()[0]);
  EXPECT_EQ(set.FindGroup("nobody"), nullptr);

  const AnimPlayer& player = set.GetPlayer();
  // The player spans the longer group: max(40, 50) = 50.
  EXPECT_EQ(player.GetLastFrame(), 50);
  // Labels from both groups merge in frame order, and the segments below take their jump frames
  // from them: JUMPPLAY to LOOP gives 10, JUMPSTOP to IN gives 0, and JUMPSTOP to the unknown
  // label NONE also ends with 0.
  EXPECT_EQ(player.GetLabels(), (std::vector<AnimLabel>{{"IN", 0}, {"LOOP", 10}, {"OUT", 30}}));
  // The STOP at 30 comes after the JUMPPLAY at 30 in the file: the first stays.
  EXPECT_EQ(player.GetSegments(), (std::vector<AnimSegment>{{10, PASSMODE_STOP, 0, 0},
                                                            {20, PASSMODE_JUMPSTOP, 0, 0},
                                                            {30, PASSMODE_JUMPPLAY, 10, 0},
                                                            {50, PASSMODE_JUMPSTOP, 0, 0}}));

  // The layout kit derives the same records from the same keys.
  AnimSprite look;
  // The expected records go in as two tracks of one look, in the same group order as the file.
  BuildLook(look, {{ExpectedFirstTrack(), ExpectedSecondTrack()}});
  EXPECT_EQ(look.GetPlayer().GetLastFrame(), 50);
  EXPECT_EQ(look.GetPlayer().GetLabels(), player.GetLabels());
  EXPECT_EQ(look.GetPlayer().GetSegments(), player.GetSegments());
  // Each group's track must match the built track key for key, so the reader and the kit agree on
  // the values of fields the file leaves out.
  for (size_t g = 0; g < 2; ++g) {
    const auto& read = set.GetGroups()[g].track;
    const auto& built = look.GetTracks()[g];
    EXPECT_EQ(read.GetLastFrame(), built.GetLastFrame());
    ASSERT_EQ(read.GetKeys().size(), built.GetKeys().size());
    for (size_t k = 0; k < read.GetKeys().size(); ++k) {
      SCOPED_TRACE(testing::Message() << "group " << g << " key " << k);
      ExpectSameKey(read.GetKeys()[k], built.GetKeys()[k]);
    }
  }
  // The reader also resolves the jump label LOOP to its frame 10 on the key itself.
  EXPECT_EQ(set.GetGroups()[0].track.GetKeys()[2].jumpFrame, 10);
}

TEST_F(LaoReaderTest, WordValues) {
  struct Case {
    const char* key;
    const char* word;
    int (*field)(const AnimationData&);  // the field the key sets, as its number
    int expected;
  };
  // Each lambda turns one enum field into an int so a single case table can check all five.
  const auto origin = [](const AnimationData& k) { return static_cast<int>(k.originMode); };
  const auto color = [](const AnimationData& k) { return static_cast<int>(k.colorMode); };
  const auto animation = [](const AnimationData& k) { return static_cast<int>(k.animationMode); };
  const auto pass = [](const AnimationData& k) { return static_cast<int>(k.passMode); };
  const auto effect = [](const AnimationData& k) { return static_cast<int>(k.effectGroup); };
  // Unmatched words give 0: EFFECT_SCROLL is no OriginMode word, and lowercase colormode_color
  // does not match, so matching is case-sensitive. EffectGroup alone maps EFFECT_NOT to -1.
  const Case cases[] = {
      {"OriginMode", "ORIGIN_LEFT_TOP", origin, 1},
      {"OriginMode", "ORIGIN_LEFT_CENTER", origin, 2},
      {"OriginMode", "ORIGIN_LEFT_BOTTOM", origin, 3},
      {"OriginMode", "ORIGIN_CENTER_TOP", origin, 4},
      {"OriginMode", "ORIGIN_CENTER_CENTER", origin, 5},
      {"OriginMode", "ORIGIN_CENTER_BOTTOM", origin, 6},
      {"OriginMode", "ORIGIN_RIGHT_TOP", origin, 7},
      {"OriginMode", "ORIGIN_RIGHT_CENTER", origin, 8},
      {"OriginMode", "ORIGIN_RIGHT_BOTTOM", origin, 9},
      {"OriginMode", "EFFECT_SCROLL", origin, 0},
      {"ColorMode", "COLORMODE_COLOR", color, 1},
      {"ColorMode", "colormode_color", color, 0},
      {"AnimationMode", "ANIMMODE_NOT", animation, 0},
      {"AnimationMode", "ANIMMODE_ANIM", animation, 1},
      {"AnimationMode", "ANIMMODE_COLOR", animation, 2},
      {"AnimationMode", "ANIMMODE_CEOSSFADE", animation, 3},
      {"PassMode", "PASSMODE_THROUGH", pass, 0},
      {"PassMode", "PASSMODE_STOP", pass, 1},
      {"PassMode", "PASSMODE_JUMPPLAY", pass, 2},
      {"PassMode", "PASSMODE_JUMPSTOP", pass, 3},
      {"EffectGroup", "EFFECT_NOT", effect, -1},
      {"EffectGroup", "EFFECT_SCROLL", effect, 0},
      {"EffectGroup", "EFFECT_COLOR", effect, 2},
      {"EffectGroup", "EFFECT_WIPE", effect, 3},
      {"EffectGroup", "EFFECT_SHAKE", effect, 4},
      {"EffectGroup", "EFFECT_GRAYSCALE", effect, 5},
      {"EffectGroup", "EFFECT_INVERT", effect, 6},
      {"EffectGroup", "EFFECT_BOKASHI", effect, 7},
      {"EffectGroup", "EFFECT_SHARP", effect, 8},
      {"EffectGroup", "EFFECT_MOSAIC", effect, 9},
      {"EffectGroup", "EFFECT_CANCEL", effect, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << "=" << c.word);
    // Cleared each time because every case uses the name a, and a duplicate name would keep the
    // earlier case's keys.
    table.clear();
    // One group with one key, and that key sets only the field under test.
    const LaoAnimation a{"a", "", {LaoGroup{"", "Root", 1, {LaoKeyframe().Set(c.key, c.word)}}}};
    ASSERT_TRUE(Read(fixture::WriteLao({a})));
    EXPECT_EQ(c.field(table.at("a").GetGroups()[0].track.GetKeys()[0]), c.expected);
  }
}

TEST_F(LaoReaderTest, MalformedTextFailsCleanly) {
  // The first line is skipped whatever it holds, so head can be any text.
  const std::string head = "LAO\r\n";
  const std::string keyOpen = head + "Start_Groups\r\nName=a\r\nStart_Group\r\nStart_Root\r\nStart_AnimationData\r\n";
  const std::string keyClose = "End_AnimationData\r\nEnd_SpriteData\r\nEnd_Group\r\nEnd_Groups\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    size_t animations;
    int errorLine;
  };
  const std::vector<Case> cases = {
      {"empty file", "", false, 0, 0},
      {"one byte", "x", true, 0, 0},
      {"first line is skipped", "Start_Groups\r\nName=a\r\nEnd_Groups\r\n", true, 0, 0},
      {"ends inside Groups", head + "Start_Groups\r\nName=a\r\n", false, 0, 3},
      {"no final line break loses the last byte", head + "Start_Groups\r\nName=a\r\nEnd_Groups", false, 0, 4},
      {"ends inside a key", keyOpen + "FlameStart=1\n", false, 0, 7},
      {"unknown pass mode", keyOpen + "PassMode=PASSMODE_LATER\r\n" + keyClose, false, 0, 7},
      {"unknown effect", keyOpen + "EffectGroup=\r\n" + keyClose, false, 0, 7},
      {"animation mode without value", keyOpen + "AnimationMode\r\n" + keyClose, false, 0, 7},
      {"five parameters", keyOpen + "Param1=1,2,3,4,5\r\n" + keyClose, false, 0, 7},
      {"short lines read as zero", keyOpen + "Scale=2\r\nImgRect=1\r\ncolor\r\nParam2=\r\nLabel\r\n" + keyClose, true, 1, 0},
      {"zero byte ends the text", head + "Start_Groups\r\nName=a\r\nEnd_Groups\r\n" + std::string(1, '\0') +
                                       "Start_Groups\r\n\r\n", true, 1, 0},
      {"stray separators", head + "=\r\n,,,\r\nStart_Groups\r\n=,=\r\nName=b=c\r\nEnd_Groups\r\n", true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table.clear();
    LaoError error;
    EXPECT_EQ(Read(c.bytes, &error), c.ok);
    EXPECT_EQ(table.size(), c.animations);
    if (!c.ok) {
      // error.reason is streamed so a wrong line shows why the read failed.
      EXPECT_EQ(error.line, c.errorLine) << error.reason;
    }
  }
  // Every cut of a good file either loads or fails with a line, never reading past its bytes.
  const std::string good = fixture::WriteLao(kFile);
  // Every prefix from empty to whole; a failed read must still give a non-empty reason.
  for (size_t cut = 0; cut <= good.size(); ++cut) {
    table.clear();
    LaoError error;
    const std::string bytes = good.substr(0, cut);  // a copy, so the sanitizers see its exact end
    if (!Read(bytes, &error)) {
      EXPECT_FALSE(error.reason.empty());
    }
  }
  table.clear();
  // Short lines fill what they give and leave the rest 0: Scale=2 sets scaleX only, ImgRect=1 sets
  // only x, and a bare color key zeroes all four channels.
  ASSERT_TRUE(Read(keyOpen + "Scale=2\r\nImgRect=1\r\ncolor\r\n" + keyClose));
  const AnimationData& key = table.at("a").GetGroups()[0].track.GetKeys()[0];
  EXPECT_FLOAT_EQ(key.scaleX, 2.0f);
  EXPECT_FLOAT_EQ(key.scaleY, 0.0f);
  EXPECT_EQ(key.imgRect, (platform::Rect{1, 0, 0, 0}));
  EXPECT_EQ(key.color, (platform::ArgbColor{0, 0, 0, 0}));
}

TEST_F(LaoReaderTest, LoadAnimationFileFromTextFolder) {
  testsupport::TempDir dir;
  const utility::String name = SJ("アニメーション.lao");

  // No file exists yet: loading fails, shows one message box titled with the file name's bytes,
  // and raises a close request.
  EXPECT_FALSE(LoadAnimationFile(name, table, ResolveFromSprites(sprites)));
  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Sjis("ファイルが開けません"));
  EXPECT_EQ(boxes[0].title, name.Bytes());
  EXPECT_TRUE(platform::TakeCloseRequest());

  // A good animation, then a block that fails: the first is kept and playable.
  const std::string good = fixture::WriteLao({{"first", "", {LaoGroup{"layer0", "Root", 10,
      {LaoKeyframe().Set("FlameStart", 0).Set("Label", "IN"), LaoKeyframe().Set("FlameStart", 5).Set("PassMode", "PASSMODE_STOP")}}}}});
  // The loose file is read from the text folder; the good block is followed by a block cut off
  // after Start_Group.
  dir.Write("text/アニメーション.lao", good + "Start_Groups\r\nName=second\r\nStart_Group\r\n");
  EXPECT_FALSE(LoadAnimationFile(name, table, ResolveFromSprites(sprites)));
  boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Sjis("アニメーションデータ読込失敗！！"));
  EXPECT_EQ(boxes[0].title, name.Bytes());
  EXPECT_TRUE(platform::TakeCloseRequest());
  // The failure does not undo what was already read: first is kept with its one STOP segment at 5
  // and last frame 10.
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.at("first").GetPlayer().GetSegments().size(), 1u);
  EXPECT_EQ(table.at("first").GetPlayer().GetLastFrame(), 10);

  // Cleared so the good reload does not meet first as a duplicate.
  table.clear();
  dir.Write("text/アニメーション.lao", good);
  EXPECT_TRUE(LoadAnimationFile(name, table, ResolveFromSprites(sprites)));
  EXPECT_EQ(table.at("first").GetPlayer().GetLabels(), (std::vector<AnimLabel>{{"IN", 0}}));
  // A successful load raises no close request.
  EXPECT_FALSE(platform::TakeCloseRequest());

  // With a text pack configured the loose file is not read, and an entry missing from the pack loads nothing silently.
  table.clear();
  // Naming a text pack makes the loader look in the pack instead of the folder; the entry is
  // absent, so it returns false with an empty table and no close request.
  platform::GetPacks().text.fileName = "text.dat";
  EXPECT_FALSE(LoadAnimationFile(name, table, ResolveFromSprites(sprites)));
  // Reset right away so the global pack setting does not reach later tests.
  platform::GetPacks().text.fileName = "";
  EXPECT_TRUE(table.empty());
  EXPECT_FALSE(platform::TakeCloseRequest());
}

TEST_F(LaoReaderTest, DataSetAnimationsLoadOntoTheStoryLayers) {
  std::vector<std::unique_ptr<Sprite>> layers;
  std::vector<Sprite*> layerList;
  // Sixteen named layers: eight backgrounds, seven characters and the message layer, all handed to
  // the resolver below.
  for (int i = 1; i <= 8; ++i) layers.emplace_back(std::make_unique<Sprite>())->SetName(utility::FormatString("m_sprBackGround%d", i));
  for (int i = 1; i <= 7; ++i) layers.emplace_back(std::make_unique<Sprite>())->SetName(utility::FormatString("m_sprChar%d", i));
  layers.emplace_back(std::make_unique<Sprite>())->SetName("m_SpriteMessage");
  for (auto& layer : layers) layerList.push_back(layer.get());

  testsupport::TempDir dir;
  // Writes the data-set animation file into the temporary folder from the one-entry list given
  // here.
  ASSERT_TRUE(dataset::WriteAnimationFile(dir.Path(), {"草原"}));
  ASSERT_TRUE(LoadAnimationFile(SJ("アニメーション.lao"), table, ResolveFromSprites(layerList)));

  struct Expected {
    const char* name;
    size_t groups;
    std::vector<const char*> labels;
  };
  const Expected expected[] = {
      {"背景スクロール", 8, {"宇宙半・ラスト", "草原1", "草原2", "草原3"}},
      {"2層背景画像1", 2, {"IN", "OUT"}},
      {"2層キャラ1", 1, {"IN", "OUT"}},
      {"2層キャラ2", 1, {"IN", "OUT"}},
      {"2層キャラ3", 1, {"IN", "OUT"}},
      {"キャラ6", 1, {"スタッフロール"}},
      {"エフェクト", 1, {"トランシジョン"}},
      {"メッセージ", 1, {"IN", "OUT"}},
  };
  // The table size must equal the expected list, so no animation is dropped or extra.
  ASSERT_EQ(table.size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    AnimationGroupSet& set = table.at(utility::FromUtf8(e.name));
    ASSERT_EQ(set.GetGroups().size(), e.groups);
    for (const char* label : e.labels) EXPECT_NE(set.GetPlayer().FindLabel(utility::FromUtf8(label)), nullptr) << label;
    // Only the set checked as targetless has groups with no target; in every other set each group
    // resolves to a layer.
    const bool targetless = std::string_view(e.name) == "エフェクト";
    for (const AnimationGroup& group : set.GetGroups()) EXPECT_EQ(group.target == nullptr, targetless);
    // Every label comes to rest.
    for (const AnimLabel& label : set.GetPlayer().GetLabels()) {
      // Played from each label, the player's stop frame must not lie before that label's frame.
      set.PlayFrom(label.frame);
      EXPECT_GT(set.GetPlayer().GetStopFrame(), label.frame - 1);
    }
  }
  AnimationGroupSet& scroll = table.at(SJ("背景スクロール"));
  // Group order follows the file, so the third group is the one for m_sprBackGround3.
  EXPECT_EQ(scroll.FindGroup("m_sprBackGround3"), &scroll.GetGroups()[2]);
}

}  // namespace
}  // namespace gui
