/*
 * Builds the camp menu's screen as data, one SpriteLayout per sprite, for the camp scene's set-up
 * to register. Each function takes the six shared pictures by slot, picks the picture it cuts
 * from, and pairs a motion track (where the sprite sits and how it fades) with a look track (which
 * rectangle of the picture it draws). Named keys such as WAIT, IN_8, SELECT_2 or an entry label
 * are what the scene later plays or shows by name. The sprite names, boxes and menu geometry sit
 * in the tables below.
 */
#include "game/camp/camp_layout.h"

#include "engine/gui/layout_keys.h"
#include "engine/util/sjis.h"
#include "game/frontend/progress_looks.h"

namespace camp {
namespace {

using frontend::InfoItem;
using namespace gui::layout;

// A record sprite's name and its screen box; the scene skips kPanel before RecordItemLayout
// indexes this table with the item's value.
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

// Menu entry i's box starts at y = 74 + 46 * i and is 44 tall. Entry 5, for example, spans y 304
// to 347, just above the faces' row at 349.
constexpr int kMenuTop = 74;
constexpr int kEntryStep = 46;

}  // namespace

// Slot i here is loaded into CampPictures slot i, so this order must match CampPicturesOf in the
// scene.
const std::array<const char*, kPictureCount> kCampPictureNames = {"cg101.png",   "black.png",   "data900.png",
                                                                   "data010.png", "data030.png", "data930.png"};
// These labels also name the cursor's motion keys, so SelectItem can jump to an entry by label.
// Any entry outside 0-5 makes at() throw std::out_of_range.
const utility::String& EntryLabel(int entry) {
  static const std::array<utility::String, kMenuEntryCount> kLabels = {SJ("編成"), SJ("灯屋"), SJ("休息"),
                                                                         SJ("記録"), SJ("読込"), SJ("異聞録")};
  return kLabels.at(static_cast<size_t>(entry));
}

// One full-screen track of 406 frames over the black picture. Labelled segments are played by
// name, and each unlabelled one-frame key with kStop holds the alpha the segment ends on.
SpriteLayout BlackLayout(const CampPictures& p) {
  struct Step {
    const char* label;
    int start, length;
    uint8_t alpha;
    bool anim, stop;
  };
  // For example, BREAK1 runs frames 210 to 298 from alpha 0 and stops at 299 on alpha 255, while
  // BREAK2 runs 300 to 388 and stops at 389 on alpha 0. The final stop key at 405 sets the track
  // length 406.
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
    keys.push_back(
        Cut(s.label, s.start, s.length, kScreen, Alpha(s.alpha), s.anim ? kAnim : kNot, s.stop ? kStop : kThrough));
  }
  return Layout("m_sprBlack", p[1], ScreenMotion(), OneTrack(406, std::move(keys)), false);
}

// Time, score and win-percent digits use picture 3 with the digit look. Both titles come from
// picture 5, and the rank and the percent sign get their own looks.
SpriteLayout RecordItemLayout(InfoItem item, const CampPictures& p) {
  const RecordItem& data = kRecordItems[static_cast<int>(item)];
  graphics::TiledTexture* picture = p[3];
  LookLayout look;
  switch (item) {
    case InfoItem::kTitle2:
      picture = p[5];
      look = Picture({384, 529, 63, 15});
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
  return Layout(data.name, picture, StillMotion(data.box), std::move(look), true);
}

// Slot 5 sits at x = 5 + 525 = 530 and ends at 635, inside the 640-wide screen. The face track's
// keys are moved onto the portrait sheet (picture 2), while the sprite's own picture 4 supplies
// the backing track.
SpriteLayout FaceLayout(int slot, const CampPictures& p) {
  const Rect box{5 + 105 * slot, 349, 105, 105};
  constexpr Rect kFace{0, 0, 105, 105};
  TrackLayout face{30,
                   {Cut("ON", 0, 10, kFace, kOpaque, kNot, kStop), Cut("OFF", 10, 10, kFace, kClear, kNot, kStop),
                    Cut("END", 20, 10, kFace, {255, 128, 128, 128}, kNot, kStop)}};
  // ShowFaces later writes the character's portrait cell into key 0's rectangle, which is the ON
  // key.
  for (AnimationData& key : face.keys) key.picture = p[2];
  TrackLayout backing{30, {Cut("", 0, 30, {638, 0, 105, 105}, kOpaque, kNot, kThrough)}};
  LookLayout look{{std::move(face), std::move(backing)}, 30};
  return Layout(kFaceNames[slot], p[4], StillMotion(box), std::move(look), true);
}

// Frame 10 * i holds entry i's position, and the key is labelled with EntryLabel(i). The track's
// 60 frames are the six entries times ten.
SpriteLayout CursorLayout(const CampPictures& p) {
  std::vector<AnimationData> motion;
  for (int i = 0; i < kMenuEntryCount; ++i) {
    motion.push_back(Place("", 10 * i, 10, {5, kMenuTop + kEntryStep * i, 128, 44}, kOpaque, kNot, kStop));
    motion.back().label = EntryLabel(i);
  }
  return Layout("m_sprCursor", p[3], TrackLayout{60, std::move(motion)}, CursorLook({848, 0, 128, 44}), true);
}

SpriteLayout ItemLayout(int entry, const CampPictures& p) {
  const Rect box{5, kMenuTop + kEntryStep * entry, 128, 44};
  // The caption is cut from picture 4 with the same 46-pixel step as its screen box, so entry 2
  // reads from y 124.
  return Layout(kItemNames[entry], p[4], FadeMotion(box), Picture({0, 32 + kEntryStep * entry, 128, 44}), true);
}

SpriteLayout PanelLayout(const CampPictures& p) {
  return Layout("m_sprPanel", p[3], FadeMotion({5, 1, 488, 72}), Picture({144, 224, 488, 72}), true);
}

// SELECT_1 is the rest question and SELECT_2 the refusal, as OpenComment chooses. The box sits at
// x 135, right of the entry column.
SpriteLayout CommentLayout(const CampPictures& p) {
  return Layout("m_sprComment", p[4], FadeMotion({135, 74, 488, 72}),
                OneTrack(20, {Cut("SELECT_1", 0, 10, {144, 32, 488, 72}, kOpaque, kNot, kStop),
                              Cut("SELECT_2", 10, 10, {144, 112, 488, 72}, kOpaque, kNot, kStop)}),
                false);
}

// The guide strip at the screen's foot. The look's guide track fades between labels: SELECT_2 runs
// opaque to clear over frames 10 to 17, and SELECT_3 runs clear to opaque over frames 18 to 25.
// The scene ignores buttons while either plays.
SpriteLayout OperationLayout(const CampPictures& p) {
  constexpr Rect kBox{3, 454, 634, 26};
  constexpr Rect kGuide{0, 0, 634, 26};
  TrackLayout motion{
      8, {Place("START", 0, 7, kBox, kOpaque, kAnim, kThrough), Place("", 7, 1, kBox, kOpaque, kNot, kStop)}};
  TrackLayout guide{
      26,
      {Cut("SELECT_1", 0, 5, kGuide, kOpaque, kNot, kStop), Cut("OFF", 5, 5, kGuide, kClear, kNot, kStop),
       Cut("SELECT_2", 10, 7, kGuide, kOpaque, kAnim, kThrough), Cut("", 17, 1, kGuide, kClear, kNot, kStop),
       Cut("SELECT_3", 18, 7, kGuide, kClear, kAnim, kThrough), Cut("", 25, 1, kGuide, kOpaque, kNot, kStop)}};
  TrackLayout strip{26, {Cut("", 0, 26, {0, 368, 634, 26}, kOpaque, kNot, kThrough)}};
  return Layout("m_sprOperation", p[4], std::move(motion), LookLayout{{std::move(guide), std::move(strip)}, 26}, true);
}

// STEP_1 animates from opaque to the stop key at 49, which tints the background with {255, 160,
// 160, 160}.
SpriteLayout BackGroundLayout(const CampPictures& p) {
  std::vector<AnimationData> keys = {
      Cut("STEP_0", 0, 5, kScreen, kOpaque, kNot, kStop),
      Cut("STEP_1", 5, 44, kScreen, kOpaque, kAnim, kThrough),
      Cut("", 49, 1, kScreen, {255, 160, 160, 160}, kNot, kStop),
  };
  return Layout("m_sprBackGround", p[0], ScreenMotion(), OneTrack(50, std::move(keys)), true);
}

}  // namespace camp
