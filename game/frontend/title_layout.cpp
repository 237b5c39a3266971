// The title and save/load screens as data. Motion keys place and fade a
// sprite (ImgPos is its box on the 640 x 480 screen); look keys cut the
// picture (ImgRect) and draw it at the sprite's position in its own size.
#include "game/frontend/title_layout.h"

#include "engine/gui/layout_keys.h"
#include "game/frontend/progress_looks.h"

namespace frontend {
namespace {

using namespace gui::layout;

// How far the game panel sits below the slot panel: every game item's box moves down by this, e.g.
// the plate from y 3 to 109.
constexpr int kGamePanelDrop = 106;

struct InfoItemData {
  const char* name;
  Rect box;  // in the slot panel
};

// Indexed by the InfoItem value, so the rows must stay in the enum's order; each box is the item's
// place in the slot panel, with the digits 14 x 16 and 16 pixels apart.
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

// Where the panel plate is cut from the menu picture; the game panel shows it still, the slot
// panel's STEP_1 shows it and STEP_2 shows the plate at the picture's corner.
constexpr Rect kPlatePicture{144, 224, 488, 72};

}  // namespace

// BuildSprites sets up the slot panel's sprites in this order: the percent sign first, the plate
// last.
const std::array<InfoItem, kInfoItemCount> kSlotPanelOrder = {
    InfoItem::kPercent, InfoItem::kWinPercent2, InfoItem::kWinPercent1, InfoItem::kWinPercent0, InfoItem::kGameRank,
    InfoItem::kScore4,  InfoItem::kScore3,      InfoItem::kScore2,      InfoItem::kScore1,      InfoItem::kScore0,
    InfoItem::kTimeL1,  InfoItem::kTimeL0,      InfoItem::kTimeR1,      InfoItem::kTimeR0,      InfoItem::kTitle2,
    InfoItem::kTitle,   InfoItem::kPanel,
};

SpriteLayout InfoItemLayout(InfoPanelKind kind, InfoItem item, const TitlePictures& pictures) {
  // The game panel differs in three ways: its boxes drop kGamePanelDrop pixels, its title narrows
  // from 220 to 204, and its names gain "_1" (m_sprTitle becomes m_sprTitle_1).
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
      look = Picture({384, 529, 63, 15});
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
      motion = {0, {Place("START", 0, 1, box, kOpaque, kNot, kStop)}};
      // SelectSlot plays STEP_1 for a readable slot and STEP_2 for an unreadable one, each a
      // 10-frame cut in a 20-frame track.
      look = game ? Picture(kPlatePicture)
                  : OneTrack(20, {Cut("STEP_1", 0, 10, kPlatePicture, kOpaque, kNot, kStop),
                                  Cut("STEP_2", 10, 10, {0, 0, 488, 72}, kOpaque, kNot, kStop)});
      break;
    default:
      look = DigitLook();
      break;
  }
  // The layout is built unnamed and named afterwards, so the sprite gets the game panel's suffixed
  // name.
  SpriteLayout layout = Layout("", picture, std::move(motion), std::move(look), !game);
  layout.name = name;
  return layout;
}

SpriteLayout BlackLayout(const TitlePictures& pictures) {
  auto key = [&](const char* label, int start, int length, uint8_t alpha, AnimationMode mode, PassMode pass) {
    return Cut(label, start, length, kScreen, Alpha(alpha), mode, pass);
  };
  // StartNewGame plays STEP_1 (alpha 0 at frame 5 to a stop key of 255 at 39) and LeaveAfterSlot
  // plays SLOW_FADE (0 at 210 to a stop of 255 at 299); the scene hands over once the look stops.
  return Layout("m_sprBlack", pictures.black, ScreenMotion(kScreen),
                OneTrack(300, {key("STEP_0", 0, 5, 0, kNot, kThrough), key("STEP_1", 5, 34, 0, kAnim, kThrough),
                               key("", 39, 1, 255, kNot, kStop), key("WAIT", 40, 120, 255, kAnim, kThrough),
                               key("", 160, 1, 255, kNot, kStop), key("STEP_2", 161, 13, 255, kAnim, kThrough),
                               key("", 174, 35, 255, kAnim, kThrough), key("", 209, 1, 0, kNot, kStop),
                               key("SLOW_FADE", 210, 89, 0, kAnim, kThrough), key("", 299, 1, 255, kNot, kStop)}),
                false);
}

namespace {
// A confirmation plate: a fade motion at its box and a single 10-frame SELECT_1 cut of a 200 x 65
// source; Decide plays its motion's IN, Cancel its OUT.
SpriteLayout Plate(const char* name, graphics::TiledTexture* picture, Rect box, Rect source) {
  return Layout(name, picture, FadeMotion(box), OneTrack(10, {Cut("SELECT_1", 0, 10, source, kOpaque, kNot, kStop)}),
                false);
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
  return Layout("m_sprArrow", pictures.menu, StillMotion({350, 75, 32, 32}), Picture({640, 72, 32, 32}), false);
}

// Eight 10-frame motion keys labelled "0" to "7", each placing the cursor over its entry, 46
// pixels apart; e.g. key "7" sits at y 3 + 46 × 7 = 325.
SpriteLayout CursorLayout(const TitlePictures& pictures) {
  TrackLayout motion{80, {}};
  for (int n = 0; n < kSlotEntryCount; ++n) {
    const char label[2] = {static_cast<char>('0' + n), '\0'};
    motion.keys.push_back(Place(label, 10 * n, 10, {3, 3 + 46 * n, 128, 44}, kOpaque, kNot, kStop));
  }
  return Layout("m_sprCursor", pictures.menu, std::move(motion), CursorLook({848, 0, 128, 44}), true);
}

// Entry must be 0-7, as it indexes kNames; the box and the cut both step 46 pixels per entry, e.g.
// entry 2 sits at y 95 and cuts from y 204.
SpriteLayout SlotEntryLayout(int entry, const TitlePictures& pictures) {
  static const char* const kNames[kSlotEntryCount] = {"m_sprItem0", "m_sprItem1", "m_sprItem2", "m_sprItem3",
                                                      "m_sprItem4", "m_sprItem5", "m_sprItem6", "m_sprItem7"};
  const Rect box{3, 3 + 46 * entry, 128, 44};
  const Rect source{0, 112 + 46 * entry, 128, 44};
  // Only entry 0 fades: the list group copies its alpha.
  SpriteLayout layout = Layout(kNames[entry], pictures.menu, entry == 0 ? FadeMotion(box) : StillMotion(box, kStop),
                               OneTrack(0, {Cut("IN", 0, 0, source, kOpaque, kNot, kStop)}), true);
  // A disabled entry draws the same cut with its colour at 128 of 255 and full alpha.
  layout.disabled = OneTrack(0, {Cut("", 0, 0, source, {255, 128, 128, 128}, kNot, kThrough)});
  return layout;
}

SpriteLayout OperationLayout(const TitlePictures& pictures) {
  constexpr Rect kTitleGuide{144, 112, 634, 26};
  constexpr Rect kGameGuide{144, 304, 634, 26};
  auto key = [](const char* label, int start, int length, Rect source, uint8_t alpha, AnimationMode mode, PassMode pass) {
    return Cut(label, start, length, source, Alpha(alpha), mode, pass);
  };
  // Guide plays these labels: SELECT_3 fades the title guide in to 255 at frame 25, SELECT_5 the
  // game guide at 41, and SELECT_2 and SELECT_4 fade them out to 0.
  TrackLayout guide{
      42,
      {key("SELECT_1", 0, 10, kTitleGuide, 255, kNot, kStop), key("SELECT_2", 10, 7, kTitleGuide, 255, kAnim, kThrough),
       key("", 17, 1, kTitleGuide, 0, kNot, kStop), key("SELECT_3", 18, 7, kTitleGuide, 0, kAnim, kThrough),
       key("", 25, 1, kTitleGuide, 255, kNot, kStop), key("SELECT_4", 26, 7, kGameGuide, 255, kAnim, kThrough),
       key("", 33, 1, kGameGuide, 0, kNot, kStop), key("SELECT_5", 34, 7, kGameGuide, 0, kAnim, kThrough),
       key("", 41, 1, kGameGuide, 255, kNot, kStop)}};
  // The band under the text keeps its alpha whatever label plays.
  TrackLayout band{42, {key("", 0, 42, {0, 80, 634, 26}, 255, kNot, kThrough)}};
  // The strip's box ends at y 454 + 26 = 480, the screen's bottom edge; the look holds both tracks
  // and is 42 frames long.
  return Layout("m_sprOperation", pictures.menu, ScreenMotion({3, 454, 634, 26}),
                LookLayout{{std::move(guide), std::move(band)}, 42}, true);
}

// Run keeps the title screen at its opening, drawing only this sprite, until STEP_1 has stopped.
SpriteLayout BackGroundLayout(const TitlePictures& pictures) {
  // "STEP_1" dims the picture to 160/255 and holds it there.
  return Layout("m_sprBackGround", pictures.background, ScreenMotion(kScreen),
                OneTrack(50, {Cut("STEP_0", 0, 5, kScreen, kOpaque, kNot, kStop),
                              Cut("STEP_1", 5, 44, kScreen, kOpaque, kAnim, kThrough),
                              Cut("", 49, 1, kScreen, {255, 160, 160, 160}, kNot, kStop)}),
                true);
}

}  // namespace frontend
