#include "game/camp/camp_layout.h"

#include "engine/util/sjis.h"
#include "game/frontend/progress_looks.h"

namespace camp {
namespace {

using frontend::InfoItem;
using frontend::LookKey;
using frontend::OneTrackLook;
using gui::AnimationData;
using gui::LookLayout;
using gui::SpriteLayout;
using gui::TrackLayout;
using platform::ArgbColor;
using platform::Rect;

constexpr ArgbColor kOpaque{255, 255, 255, 255};
constexpr ArgbColor kClear{0, 255, 255, 255};
constexpr Rect kScreen{0, 0, 640, 480};

AnimationData MotionKey(const char* label, int start, int length, Rect box, ArgbColor color, int animationMode,
                        int passMode) {
  return {.label = label, .frameStart = start, .frameLength = length, .scaleX = 1.0f, .scaleY = 1.0f,
          .imgPos = box, .color = color, .animationMode = animationMode, .passMode = passMode};
}

AnimationData Key(const char* label, int start, int length, Rect source, ArgbColor color, int animationMode,
                  int passMode) {
  AnimationData key = LookKey(label, start, length, passMode, source);
  key.color = color;
  key.animationMode = animationMode;
  return key;
}

TrackLayout StillMotion(Rect box) { return {0, {MotionKey("", 0, 0, box, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_THROUGH)}}; }

TrackLayout ScreenMotion() {
  return {0, {MotionKey("START", 0, 0, kScreen, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH)}};
}

// "START" holds opaque, "IN" fades in over 7 frames, "OUT" fades out over 7.
TrackLayout FadeMotion(Rect box) {
  return {17,
          {MotionKey("START", 0, 1, box, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
           MotionKey("IN", 1, 7, box, kClear, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
           MotionKey("", 8, 1, box, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
           MotionKey("OUT", 9, 7, box, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
           MotionKey("", 16, 1, box, kClear, gui::ANIMMODE_NOT, gui::PASSMODE_STOP)}};
}

LookLayout SinglePicture(Rect source) { return OneTrackLook(0, {LookKey("", 0, 0, gui::PASSMODE_THROUGH, source)}); }

SpriteLayout Layout(const char* name, graphics::TiledTexture* picture, bool visible, TrackLayout motion,
                    LookLayout normal) {
  SpriteLayout layout;
  layout.name = name;
  layout.picture = picture;
  layout.visible = visible;
  layout.motion = std::move(motion);
  layout.normal = std::move(normal);
  return layout;
}

ArgbColor Alpha(uint8_t alpha) { return {alpha, 255, 255, 255}; }

struct RecordItem {
  const char* name;
  Rect box;
};

// Indexed by InfoItem (the plate is the camp's own panel, laid out apart).
constexpr RecordItem kRecordItems[frontend::kInfoItemCount - 1] = {
    {"m_sprTitle2", {214, 9, 63, 15}},       {"m_sprTitle", {30, 9, 204, 15}},
    {"m_sprTimeL1", {30, 47, 14, 16}},       {"m_sprTimeL0", {46, 47, 14, 16}},
    {"m_sprTimeR1", {110, 47, 14, 16}},      {"m_sprTimeR0", {126, 47, 14, 16}},
    {"m_sprScore4", {192, 47, 14, 16}},      {"m_sprScore3", {208, 47, 14, 16}},
    {"m_sprScore2", {224, 47, 14, 16}},      {"m_sprScore1", {240, 47, 14, 16}},
    {"m_sprScore0", {256, 47, 14, 16}},      {"m_sprGameRank", {290, 49, 76, 14}},
    {"m_sprWinPercent2", {404, 47, 14, 16}}, {"m_sprWinPercent1", {420, 47, 14, 16}},
    {"m_sprWinPercent0", {436, 47, 14, 16}}, {"m_sprPercent", {452, 47, 16, 16}},
};

constexpr const char* kFaceNames[kFaceCount] = {"m_sprFace0", "m_sprFace1", "m_sprFace2",
                                                "m_sprFace3", "m_sprFace4", "m_sprFace5"};
constexpr const char* kItemNames[kMenuEntryCount] = {"m_sprItem0", "m_sprItem1", "m_sprItem2",
                                                     "m_sprItem3", "m_sprItem4", "m_sprItem5"};

constexpr int kMenuTop = 74;
constexpr int kEntryStep = 46;

}  // namespace

const std::array<const char*, kPictureCount> kCampPictureNames = {"cg101.png",   "black.png",   "data900.png",
                                                                   "data010.png", "data030.png", "data930.png"};
const utility::String& EntryLabel(int entry) {
  static const std::array<utility::String, kMenuEntryCount> kLabels = {SJ("編成"), SJ("灯屋"), SJ("休息"),
                                                                         SJ("記録"), SJ("読込"), SJ("異聞録")};
  return kLabels.at(static_cast<size_t>(entry));
}

SpriteLayout BlackLayout(const CampPictures& p) {
  struct Step {
    const char* label;
    int start, length;
    uint8_t alpha;
    bool anim, stop;
  };
  static constexpr Step kSteps[] = {
      {"STEP_0", 0, 5, 0, false, false},     {"STEP_1", 5, 34, 0, true, false}, {"", 39, 1, 255, false, true},
      {"WAIT", 40, 120, 255, true, false},   {"", 160, 1, 255, false, true},    {"STEP_2", 161, 13, 255, true, false},
      {"", 174, 35, 255, true, false},       {"", 209, 1, 0, false, true},      {"BREAK1", 210, 89, 0, true, false},
      {"", 299, 1, 255, false, true},        {"BREAK2", 300, 89, 255, true, false}, {"", 389, 1, 0, false, true},
      {"IN_8", 390, 7, 0, true, false},      {"", 397, 1, 255, false, true},    {"OUT_8", 398, 7, 255, true, false},
      {"", 405, 1, 0, false, true},
  };
  std::vector<AnimationData> keys;
  for (const Step& s : kSteps) {
    keys.push_back(Key(s.label, s.start, s.length, kScreen, Alpha(s.alpha), s.anim ? gui::ANIMMODE_ANIM : gui::ANIMMODE_NOT,
                       s.stop ? gui::PASSMODE_STOP : gui::PASSMODE_THROUGH));
  }
  return Layout("m_sprBlack", p[1], false, ScreenMotion(), OneTrackLook(406, std::move(keys)));
}

SpriteLayout RecordItemLayout(InfoItem item, const CampPictures& p) {
  const RecordItem& data = kRecordItems[static_cast<int>(item)];
  graphics::TiledTexture* picture = p[3];
  LookLayout look;
  switch (item) {
    case InfoItem::kTitle2:
      picture = p[5];
      look = SinglePicture({384, 529, 63, 15});
      break;
    case InfoItem::kTitle:
      picture = p[5];
      look = frontend::ChapterTitleLook();
      break;
    case InfoItem::kGameRank:
      look = frontend::RankLook();
      break;
    case InfoItem::kPercent:
      look = frontend::PercentLook();
      break;
    default:
      look = frontend::DigitLook();
      break;
  }
  return Layout(data.name, picture, true, StillMotion(data.box), std::move(look));
}

SpriteLayout FaceLayout(int slot, const CampPictures& p) {
  const Rect box{5 + 105 * slot, 349, 105, 105};
  constexpr Rect kFace{0, 0, 105, 105};
  TrackLayout face{30,
                   {Key("ON", 0, 10, kFace, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
                    Key("OFF", 10, 10, kFace, Alpha(0), gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
                    Key("END", 20, 10, kFace, {255, 128, 128, 128}, gui::ANIMMODE_NOT, gui::PASSMODE_STOP)}};
  for (AnimationData& key : face.keys) key.picture = p[2];
  TrackLayout backing{30, {Key("", 0, 30, {638, 0, 105, 105}, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_THROUGH)}};
  LookLayout look{{std::move(face), std::move(backing)}, 30};
  return Layout(kFaceNames[slot], p[4], true, StillMotion(box), std::move(look));
}

SpriteLayout CursorLayout(const CampPictures& p) {
  std::vector<AnimationData> motion;
  for (int i = 0; i < kMenuEntryCount; ++i) {
    motion.push_back(MotionKey("", 10 * i, 10, {5, kMenuTop + kEntryStep * i, 128, 44},
                               kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP));
    motion.back().label = EntryLabel(i);
  }
  constexpr Rect kCell{848, 0, 128, 44};
  std::vector<AnimationData> keys = {
      Key("START", 0, 29, kCell, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 29, 30, kCell, Alpha(128), gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 59, 1, kCell, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_JUMPPLAY),
      Key("SELECT", 60, 2, kCell, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 62, 2, kCell, Alpha(64), gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 64, 2, kCell, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 66, 2, kCell, Alpha(64), gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 68, 2, kCell, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 70, 2, kCell, Alpha(64), gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 72, 1, kCell, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
  };
  keys[2].jumpLabel = "START";
  return Layout("m_sprCursor", p[3], true, TrackLayout{60, std::move(motion)}, OneTrackLook(73, std::move(keys)));
}

SpriteLayout ItemLayout(int entry, const CampPictures& p) {
  const Rect box{5, kMenuTop + kEntryStep * entry, 128, 44};
  return Layout(kItemNames[entry], p[4], true, FadeMotion(box), SinglePicture({0, 32 + kEntryStep * entry, 128, 44}));
}

SpriteLayout PanelLayout(const CampPictures& p) {
  return Layout("m_sprPanel", p[3], true, FadeMotion({5, 1, 488, 72}), SinglePicture({144, 224, 488, 72}));
}

SpriteLayout CommentLayout(const CampPictures& p) {
  return Layout("m_sprComment", p[4], false, FadeMotion({135, 74, 488, 72}),
                OneTrackLook(20, {LookKey("SELECT_1", 0, 10, gui::PASSMODE_STOP, {144, 32, 488, 72}),
                                  LookKey("SELECT_2", 10, 10, gui::PASSMODE_STOP, {144, 112, 488, 72})}));
}

SpriteLayout OperationLayout(const CampPictures& p) {
  constexpr Rect kBox{3, 454, 634, 26};
  constexpr Rect kGuide{0, 0, 634, 26};
  TrackLayout motion{8,
                     {MotionKey("START", 0, 7, kBox, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
                      MotionKey("", 7, 1, kBox, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP)}};
  TrackLayout guide{26,
                    {Key("SELECT_1", 0, 5, kGuide, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
                     Key("OFF", 5, 5, kGuide, Alpha(0), gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
                     Key("SELECT_2", 10, 7, kGuide, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
                     Key("", 17, 1, kGuide, Alpha(0), gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
                     Key("SELECT_3", 18, 7, kGuide, Alpha(0), gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
                     Key("", 25, 1, kGuide, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP)}};
  TrackLayout strip{26, {Key("", 0, 26, {0, 368, 634, 26}, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_THROUGH)}};
  return Layout("m_sprOperation", p[4], true, std::move(motion), LookLayout{{std::move(guide), std::move(strip)}, 26});
}

SpriteLayout BackGroundLayout(const CampPictures& p) {
  std::vector<AnimationData> keys = {
      Key("STEP_0", 0, 5, kScreen, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
      Key("STEP_1", 5, 44, kScreen, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 49, 1, kScreen, {255, 160, 160, 160}, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
  };
  return Layout("m_sprBackGround", p[0], true, ScreenMotion(), OneTrackLook(50, std::move(keys)));
}

}  // namespace camp
