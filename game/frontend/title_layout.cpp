// The title and save/load screens as data. Motion keys place and fade a
// sprite (ImgPos is its box on the 640 x 480 screen); look keys cut the
// picture (ImgRect) and draw it at the sprite's position in its own size.
#include "game/frontend/title_layout.h"

#include "game/frontend/progress_looks.h"

namespace frontend {
namespace {

using gui::AnimationData;
using gui::LookLayout;
using gui::SpriteLayout;
using gui::TrackLayout;
using platform::ArgbColor;
using platform::Rect;

constexpr ArgbColor kOpaque{255, 255, 255, 255};
constexpr ArgbColor kClear{0, 255, 255, 255};
constexpr int kGamePanelDrop = 106;

AnimationData MotionKey(const char* label, int start, int length, Rect box, ArgbColor color, int animationMode,
                        int passMode) {
  return {.label = label, .frameStart = start, .frameLength = length, .scaleX = 1.0f, .scaleY = 1.0f,
          .imgPos = box, .color = color, .animationMode = animationMode, .passMode = passMode};
}

// A motion that holds the sprite at its box.
TrackLayout StillMotion(Rect box, int passMode = gui::PASSMODE_THROUGH) {
  return {0, {MotionKey("", 0, 0, box, kOpaque, gui::ANIMMODE_NOT, passMode)}};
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

// A full-screen sprite's motion: "START" at the whole screen.
TrackLayout ScreenMotion(Rect box) {
  return {0, {MotionKey("START", 0, 0, box, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH)}};
}

AnimationData Key(const char* label, int start, int length, Rect source, ArgbColor color, int animationMode,
                  int passMode) {
  AnimationData key = LookKey(label, start, length, passMode, source);
  key.color = color;
  key.animationMode = animationMode;
  return key;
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

struct InfoItemData {
  const char* name;
  Rect box;  // in the slot panel
};

constexpr InfoItemData kInfoItems[kInfoItemCount] = {
    {"m_sprTitle2", {336, 11, 63, 15}},       {"m_sprTitle", {158, 11, 220, 15}},
    {"m_sprTimeL1", {158, 49, 14, 16}},       {"m_sprTimeL0", {174, 49, 14, 16}},
    {"m_sprTimeR1", {238, 49, 14, 16}},       {"m_sprTimeR0", {254, 49, 14, 16}},
    {"m_sprScore4", {320, 49, 14, 16}},       {"m_sprScore3", {336, 49, 14, 16}},
    {"m_sprScore2", {352, 49, 14, 16}},       {"m_sprScore1", {368, 49, 14, 16}},
    {"m_sprScore0", {384, 49, 14, 16}},       {"m_sprGameRank", {418, 51, 76, 14}},
    {"m_sprWinPercent2", {532, 49, 14, 16}},  {"m_sprWinPercent1", {548, 49, 14, 16}},
    {"m_sprWinPercent0", {564, 49, 14, 16}},  {"m_sprPercent", {580, 49, 16, 16}},
    {"m_sprPanel", {133, 3, 488, 72}},
};

constexpr Rect kPlatePicture{144, 224, 488, 72};

}  // namespace

const std::array<InfoItem, kInfoItemCount> kSlotPanelOrder = {
    InfoItem::kPercent, InfoItem::kWinPercent2, InfoItem::kWinPercent1, InfoItem::kWinPercent0, InfoItem::kGameRank,
    InfoItem::kScore4,  InfoItem::kScore3,      InfoItem::kScore2,      InfoItem::kScore1,      InfoItem::kScore0,
    InfoItem::kTimeL1,  InfoItem::kTimeL0,      InfoItem::kTimeR1,      InfoItem::kTimeR0,      InfoItem::kTitle2,
    InfoItem::kTitle,   InfoItem::kPanel,
};

SpriteLayout InfoItemLayout(InfoPanelKind kind, InfoItem item, const TitlePictures& pictures) {
  const bool game = kind == InfoPanelKind::kGame;
  const InfoItemData& data = kInfoItems[static_cast<int>(item)];
  Rect box = data.box;
  if (game) {
    box.y += kGamePanelDrop;
    if (item == InfoItem::kTitle) box.width = 204;
  }
  utility::String name = data.name;
  if (game) name = name + "_1";

  LookLayout look;
  TrackLayout motion = StillMotion(box);
  graphics::TiledTexture* picture = pictures.menu;
  switch (item) {
    case InfoItem::kTitle2:
      picture = pictures.titles;
      look = SinglePicture({384, 529, 63, 15});
      break;
    case InfoItem::kTitle:
      picture = pictures.titles;
      look = ChapterTitleLook();
      break;
    case InfoItem::kGameRank:
      look = RankLook();
      break;
    case InfoItem::kPercent:
      look = PercentLook();
      break;
    case InfoItem::kPanel:
      motion = {0, {MotionKey("START", 0, 1, box, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP)}};
      look = game ? SinglePicture(kPlatePicture)
                  : OneTrackLook(20, {LookKey("STEP_1", 0, 10, gui::PASSMODE_STOP, kPlatePicture),
                                      LookKey("STEP_2", 10, 10, gui::PASSMODE_STOP, {0, 0, 488, 72})});
      break;
    default:
      look = DigitLook();
      break;
  }
  SpriteLayout layout = Layout("", picture, !game, std::move(motion), std::move(look));
  layout.name = name;
  return layout;
}

SpriteLayout BlackLayout(const TitlePictures& pictures) {
  constexpr Rect kScreen{0, 0, 640, 480};
  auto key = [&](const char* label, int start, int length, uint8_t alpha, int mode, int pass) {
    return Key(label, start, length, kScreen, {alpha, 255, 255, 255}, mode, pass);
  };
  using gui::ANIMMODE_ANIM, gui::ANIMMODE_NOT, gui::PASSMODE_STOP, gui::PASSMODE_THROUGH;
  return Layout("m_sprBlack", pictures.black, false, ScreenMotion(kScreen),
                OneTrackLook(300, {key("STEP_0", 0, 5, 0, ANIMMODE_NOT, PASSMODE_THROUGH),
                                   key("STEP_1", 5, 34, 0, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                   key("", 39, 1, 255, ANIMMODE_NOT, PASSMODE_STOP),
                                   key("WAIT", 40, 120, 255, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                   key("", 160, 1, 255, ANIMMODE_NOT, PASSMODE_STOP),
                                   key("STEP_2", 161, 13, 255, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                   key("", 174, 35, 255, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                   key("", 209, 1, 0, ANIMMODE_NOT, PASSMODE_STOP),
                                   key("SLOW_FADE", 210, 89, 0, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                   key("", 299, 1, 255, ANIMMODE_NOT, PASSMODE_STOP)}));
}

namespace {
SpriteLayout Plate(const char* name, graphics::TiledTexture* picture, Rect box, Rect source) {
  return Layout(name, picture, false, FadeMotion(box),
                OneTrackLook(10, {LookKey("SELECT_1", 0, 10, gui::PASSMODE_STOP, source)}));
}
}  // namespace

SpriteLayout SavePlateLayout(const TitlePictures& pictures) {
  return Plate("m_sprSave", pictures.menu, {421, 183, 200, 65}, {144, 336, 200, 65});
}
SpriteLayout LoadPlateLayout(const TitlePictures& pictures) {
  return Plate("m_sprLoad", pictures.menu, {421, 77, 200, 65}, {144, 144, 200, 65});
}
SpriteLayout FirstPlateLayout(const TitlePictures& pictures) {
  return Plate("m_sprFirst", pictures.menu, {421, 3, 200, 65}, {352, 144, 200, 65});
}

SpriteLayout ArrowLayout(const TitlePictures& pictures) {
  return Layout("m_sprArrow", pictures.menu, false, StillMotion({350, 75, 32, 32}), SinglePicture({640, 72, 32, 32}));
}

SpriteLayout CursorLayout(const TitlePictures& pictures) {
  TrackLayout motion{80, {}};
  for (int n = 0; n < kSlotEntryCount; ++n) {
    const char label[2] = {static_cast<char>('0' + n), '\0'};
    motion.keys.push_back(
        MotionKey(label, 10 * n, 10, {3, 3 + 46 * n, 128, 44}, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP));
  }
  constexpr Rect kFrame{848, 0, 128, 44};
  auto key = [&](const char* label, int start, int length, uint8_t alpha, int mode, int pass) {
    return Key(label, start, length, kFrame, {alpha, 255, 255, 255}, mode, pass);
  };
  using gui::ANIMMODE_ANIM, gui::ANIMMODE_NOT, gui::PASSMODE_STOP, gui::PASSMODE_THROUGH;
  AnimationData back = key("", 59, 1, 255, ANIMMODE_NOT, gui::PASSMODE_JUMPPLAY);
  back.jumpLabel = "START";
  back.jumpFrame = 0;
  // "START" pulses for ever; "SELECT" flashes three times and stays lit.
  return Layout("m_sprCursor", pictures.menu, true, std::move(motion),
                OneTrackLook(73, {key("START", 0, 29, 255, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                  key("", 29, 30, 128, ANIMMODE_ANIM, PASSMODE_THROUGH), back,
                                  key("SELECT", 60, 2, 255, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                  key("", 62, 2, 64, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                  key("", 64, 2, 255, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                  key("", 66, 2, 64, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                  key("", 68, 2, 255, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                  key("", 70, 2, 64, ANIMMODE_ANIM, PASSMODE_THROUGH),
                                  key("", 72, 1, 255, ANIMMODE_NOT, PASSMODE_STOP)}));
}

SpriteLayout SlotEntryLayout(int entry, const TitlePictures& pictures) {
  static const char* const kNames[kSlotEntryCount] = {"m_sprItem0", "m_sprItem1", "m_sprItem2", "m_sprItem3",
                                                      "m_sprItem4", "m_sprItem5", "m_sprItem6", "m_sprItem7"};
  const Rect box{3, 3 + 46 * entry, 128, 44};
  const Rect source{0, 112 + 46 * entry, 128, 44};
  // Only entry 0 fades: the list group copies its alpha.
  SpriteLayout layout = Layout(kNames[entry], pictures.menu, true,
                               entry == 0 ? FadeMotion(box) : StillMotion(box, gui::PASSMODE_STOP),
                               OneTrackLook(0, {LookKey("IN", 0, 0, gui::PASSMODE_STOP, source)}));
  layout.disabled = OneTrackLook(
      0, {Key("", 0, 0, source, {255, 128, 128, 128}, gui::ANIMMODE_NOT, gui::PASSMODE_THROUGH)});
  return layout;
}

SpriteLayout OperationLayout(const TitlePictures& pictures) {
  constexpr Rect kTitleGuide{144, 112, 634, 26};
  constexpr Rect kGameGuide{144, 304, 634, 26};
  auto key = [](const char* label, int start, int length, Rect source, uint8_t alpha, int mode, int pass) {
    return Key(label, start, length, source, {alpha, 255, 255, 255}, mode, pass);
  };
  using gui::ANIMMODE_ANIM, gui::ANIMMODE_NOT, gui::PASSMODE_STOP, gui::PASSMODE_THROUGH;
  TrackLayout guide{42,
                    {key("SELECT_1", 0, 10, kTitleGuide, 255, ANIMMODE_NOT, PASSMODE_STOP),
                     key("SELECT_2", 10, 7, kTitleGuide, 255, ANIMMODE_ANIM, PASSMODE_THROUGH),
                     key("", 17, 1, kTitleGuide, 0, ANIMMODE_NOT, PASSMODE_STOP),
                     key("SELECT_3", 18, 7, kTitleGuide, 0, ANIMMODE_ANIM, PASSMODE_THROUGH),
                     key("", 25, 1, kTitleGuide, 255, ANIMMODE_NOT, PASSMODE_STOP),
                     key("SELECT_4", 26, 7, kGameGuide, 255, ANIMMODE_ANIM, PASSMODE_THROUGH),
                     key("", 33, 1, kGameGuide, 0, ANIMMODE_NOT, PASSMODE_STOP),
                     key("SELECT_5", 34, 7, kGameGuide, 0, ANIMMODE_ANIM, PASSMODE_THROUGH),
                     key("", 41, 1, kGameGuide, 255, ANIMMODE_NOT, PASSMODE_STOP)}};
  // The band under the text keeps its alpha whatever label plays.
  TrackLayout band{42, {key("", 0, 42, {0, 80, 634, 26}, 255, ANIMMODE_NOT, PASSMODE_THROUGH)}};
  return Layout("m_sprOperation", pictures.menu, true, ScreenMotion({3, 454, 634, 26}),
                LookLayout{{std::move(guide), std::move(band)}, 42});
}

SpriteLayout BackGroundLayout(const TitlePictures& pictures) {
  constexpr Rect kScreen{0, 0, 640, 480};
  // "STEP_1" dims the picture to 160/255 and holds it there.
  return Layout("m_sprBackGround", pictures.background, true, ScreenMotion(kScreen),
                OneTrackLook(50, {Key("STEP_0", 0, 5, kScreen, kOpaque, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
                                  Key("STEP_1", 5, 44, kScreen, kOpaque, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
                                  Key("", 49, 1, kScreen, {255, 160, 160, 160}, gui::ANIMMODE_NOT,
                                      gui::PASSMODE_STOP)}));
}

}  // namespace frontend
