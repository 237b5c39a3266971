/*
 * Builds the data set's story animation file as CP932 text through the fixture LAO writer. Key
 * builders feed group builders for the background scroll, the layer fades and the message box.
 * MakeAnimationFile gathers eight animations in a fixed order, and WriteAnimationFile puts the
 * resulting bytes under text/. The scroll's labels come from the battle background names, by
 * default those of the location table.
 */
#include "tools/dataset/animation_writer.h"

#include <fstream>

#include "engine/platform/codepage.h"
#include "engine/util/sjis.h"
#include "game/data/builtin_tables.h"
#include "tools/fixture/lao_writer.h"

namespace dataset {

namespace {

using fixture::LaoAnimation;
using fixture::LaoGroup;
using fixture::LaoKeyframe;

// Literals here are UTF-8, but the file's text must be CP932.
std::string Sjis(const std::string& utf8) { return platform::Utf8ToCp932(utf8); }

// A key showing the whole 640 x 480 layer.
LaoKeyframe FullScreenKey(int frame, const char* effect = "EFFECT_NOT", const char* alpha = "255") {
  LaoKeyframe key;
  // Set and List return the key itself, so callers keep chaining to override fields. The first
  // color entry is the alpha value.
  key.Set("FlameStart", frame)
      .Set("FlameLength", 1)
      .List("ImgRect", {"0", "0", "640", "480"})
      .List("ImgPos", {"0", "0", "640", "480"})
      .List("color", {alpha, "255", "255", "255"})
      .Set("EffectGroup", effect);
  return key;
}

// "背景スクロール": each label holds a scroll of every background layer; a layer scrolls
// slower the further back it lies.
LaoAnimation BackgroundScroll(const std::vector<std::string>& battleBackgrounds) {
  // Two backgrounds, for example, give 1 + 2 × 3 = 7 labels, and a group length of 70.
  std::vector<std::string> labels{Sjis("宇宙半・ラスト")};
  for (const std::string& name : battleBackgrounds) {
    for (const char* phase : {"1", "2", "3"}) labels.push_back(Sjis(name + phase));
  }
  LaoAnimation animation{Sjis("背景スクロール"), "1", {}};
  const int last = static_cast<int>(labels.size()) * 10;
  for (int layer = 0; layer < 8; ++layer) {
    LaoGroup group{"m_sprBackGround" + std::to_string(layer + 1), "Root", last, {}};
    for (size_t i = 0; i < labels.size(); ++i) {
      LaoKeyframe key = FullScreenKey(static_cast<int>(i) * 10, "EFFECT_SCROLL");
      // The first Param1 value is 80 for the front layer and falls by 10 per layer to 10 for the
      // eighth.
      key.List("Param1", {std::to_string(10 * (8 - layer)), "0"});
      // Only the first layer carries the labels and the stops; the other layers' keys sit on the
      // same frames.
      if (layer == 0) key.Set("Label", labels[i]).Set("PassMode", "PASSMODE_STOP");
      group.keys.push_back(key);
    }
    animation.groups.push_back(group);
  }
  return animation;
}

// A fade of one layer: "IN" from transparent to opaque, "OUT" back; each ends at rest.
LaoGroup FadeGroup(const std::string& parent, const char* crossfade) {
  LaoGroup group{parent, "Root", 40, {}};
  // Runs 15 frames from alpha 0 to the opaque key at frame 15, which stops. OUT runs from frame 20
  // to the transparent key at 35. The group length is 40.
  group.keys.push_back(FullScreenKey(0, "EFFECT_NOT", "0").Set("Label", "IN").Set("AnimationMode", crossfade).Set("FlameLength", 15));
  group.keys.push_back(FullScreenKey(15).Set("PassMode", "PASSMODE_STOP"));
  group.keys.push_back(FullScreenKey(20).Set("Label", "OUT").Set("AnimationMode", "ANIMMODE_ANIM").Set("FlameLength", 15));
  group.keys.push_back(FullScreenKey(35, "EFFECT_NOT", "0").Set("PassMode", "PASSMODE_STOP"));
  return group;
}

// The message box: "IN" slides it up from below the screen to rest at y 380, "OUT" back down.
LaoGroup MessageBoxGroup() {
  auto key = [](int frame, int y) {
    LaoKeyframe k;
    k.Set("FlameStart", frame)
        .Set("FlameLength", 1)
        .List("ImgRect", {"0", "0", "640", "100"})
        .List("ImgPos", {"0", std::to_string(y), "640", "100"})
        .List("color", {"255", "255", "255", "255"})
        .Set("EffectGroup", "EFFECT_NOT");
    return k;
  };
  LaoGroup group{"m_SpriteMessage", "Root", 30, {}};
  // Starts at y 480, just off the 480-pixel screen, and moves 100 pixels in 10 frames, so the
  // 100-pixel box rests flush with the bottom.
  group.keys.push_back(key(0, 480).Set("Label", "IN").Set("AnimationMode", "ANIMMODE_ANIM").Set("FlameLength", 10));
  group.keys.push_back(key(10, 380).Set("PassMode", "PASSMODE_STOP"));
  group.keys.push_back(key(20, 380).Set("Label", "OUT").Set("AnimationMode", "ANIMMODE_ANIM").Set("FlameLength", 10));
  group.keys.push_back(key(30, 480).Set("PassMode", "PASSMODE_STOP"));
  return group;
}

}  // namespace

std::vector<std::string> LocationBattleBackgrounds() {
  std::vector<std::string> names;
  // Column 1 of each location row is its battle background name.
  for (const data::LocationRow& row : data::LocationTable) names.push_back(utility::ToUtf8(row[1]));
  return names;
}

std::string MakeAnimationFile(const std::vector<std::string>& battleBackgrounds) {
  std::vector<LaoAnimation> animations;
  animations.push_back(BackgroundScroll(battleBackgrounds));
  // The two background layers fade together, but only the first uses the crossfade mode.
  animations.push_back({Sjis("2層背景画像1"), "1",
                        {FadeGroup("m_sprBackGround1", "ANIMMODE_CEOSSFADE"),
                         FadeGroup("m_sprBackGround2", "ANIMMODE_ANIM")}});
  for (int i = 1; i <= 3; ++i) {
    animations.push_back({Sjis("2層キャラ" + std::to_string(i)), "1",
                          {FadeGroup("m_sprChar" + std::to_string(i), "ANIMMODE_CEOSSFADE")}});
  }
  // The staff roll ends when the layer's slide arrives, not by its frames.
  LaoGroup roll{"m_sprChar6", "Root", 10, {FullScreenKey(0).Set("Label", Sjis("スタッフロール")), FullScreenKey(10).Set("PassMode", "PASSMODE_STOP")}};
  animations.push_back({Sjis("キャラ6"), "1", {roll}});
  // The transition effect only needs its label; the screen transition does the work.
  LaoGroup transition{"", "Root", 1, {FullScreenKey(0).Set("Label", Sjis("トランシジョン")), FullScreenKey(1).Set("PassMode", "PASSMODE_STOP")}};
  animations.push_back({Sjis("エフェクト"), "0", {transition}});
  animations.push_back({Sjis("メッセージ"), "0", {MessageBoxGroup()}});
  return fixture::WriteLao(animations, "LAO");
}

bool WriteAnimationFile(const std::filesystem::path& folder, const std::vector<std::string>& battleBackgrounds) {
  std::error_code ec;
  // The error_code form keeps a failed directory creation from throwing; the ofstream then fails
  // to open, and the function returns false.
  std::filesystem::create_directories(folder / "text", ec);
  std::ofstream out(folder / "text" / "アニメーション.lao", std::ios::binary);
  const std::string bytes = MakeAnimationFile(battleBackgrounds);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // False when the file could not be opened or the write failed.
  return static_cast<bool>(out);
}

}  // namespace dataset
