// The settings screen's layout. Every widget draws from one sheet; each
// motion holds its widget opaque at frame 0 and fades it out from "OUT"
// (frames 5 to 13). Looks are one key per track unless a table says more.
#include "game/frontend/config_scene_layout.h"

#include <array>
#include <initializer_list>
#include <string>

#include "engine/gui/layout_keys.h"
#include "engine/util/sjis.h"
#include "game/frontend/config_scene.h"

namespace frontend {
namespace {

using namespace gui::layout;
using platform::Point;

constexpr ArgbColor kGrey{255, 180, 180, 180};  // disabled looks

// A key of a look: `source` from the sheet drawn at `at` (relative to the motion's place).
AnimationData PieceKey(Rect source, Point at, ArgbColor color, int start = 0, int length = 0,
                       AnimationMode animationMode = kNot, PassMode passMode = kThrough, const char* label = "") {
  AnimationData key =
      Place(label, start, length, {at.x, at.y, source.width, source.height}, color, animationMode, passMode);
  key.imgRect = source;
  return key;
}

struct Piece {
  Rect source;
  Point at{0, 0};
  ArgbColor color = kOpaque;
};

// A look of still pieces, the first on top.
LookLayout Look(std::initializer_list<Piece> pieces) {
  LookLayout look;
  for (const Piece& p : pieces) look.tracks.push_back({0, {PieceKey(p.source, p.at, p.color)}});
  return look;
}

// Held opaque at frame 0 ("START" where asked); "OUT" fades to transparent and holds at 13.
TrackLayout FadeOutMotion(Rect place, bool startLabel = false) {
  return {14,
          {Place(startLabel ? "START" : "", 0, 5, place, kOpaque, kNot, kStop),
           Place("OUT", 5, 8, place, kOpaque, kAnim, kThrough), Place("", 13, 1, place, kClear, kNot, kStop)}};
}

SpriteLayout Plain(graphics::TiledTexture* sheet, const utility::String& name, Rect place, LookLayout normal,
                   bool visible = true, bool startLabel = false) {
  return {.name = name, .picture = sheet, .visible = visible, .motion = FadeOutMotion(place, startLabel),
          .normal = std::move(normal)};
}

// ---- The key binding panel

constexpr Rect kTick{481, 304, 24, 24};

struct RowPlaces {
  const char* letter;
  Point digit;   // 20 x 28
  Point label;   // 65 x 28
  Point icon;    // the small icon, 26 x 26
  int iconSourceX;
};

constexpr std::array<RowPlaces, kKeyRowCount> kRows{{
    {"A", {307, 132}, {242, 132}, {215, 134}, 506},
    {"S", {517, 132}, {452, 132}, {425, 134}, 480},
    {"Z", {307, 165}, {242, 165}, {215, 167}, 558},
    {"X", {517, 165}, {452, 165}, {425, 167}, 532},
}};
constexpr Point kLargeIcon{42, 204};

const RowPlaces& RowAt(int row) { return kRows.at(static_cast<size_t>(row)); }

// Nine held keys, "0" to "8", five frames apart.
LookLayout DigitLook(ArgbColor color) {
  TrackLayout track{45, {}};
  for (int d = 0; d <= 8; ++d) {
    AnimationData key = PieceKey({266 + 20 * d, 306, 20, 28}, {0, 0}, color, 5 * d, 5, kNot, kStop);
    key.label = utility::String(static_cast<char>('0' + d));
    track.keys.push_back(key);
  }
  return {{track}, 45};
}

// The bar's motion: per row a pulse that loops every 99 frames; "OUT" fades it at row X's place.
TrackLayout HighlightMotion() {
  TrackLayout track{408, {}};
  for (int row = 0; row < kKeyRowCount; ++row) {
    const Rect place{row % 2 == 0 ? 210 : 410, row < 2 ? 132 : 165, 200, 31};
    const int base = 100 * row;
    const std::vector<AnimationData> pulse =
        PulseKeys(Place("", 0, 0, place), {.label = HighlightLabel(row), .start = base, .fall = 50, .rise = 49});
    track.keys.insert(track.keys.end(), pulse.begin(), pulse.end());
  }
  const Rect rowX{410, 165, 200, 31};
  track.keys.push_back(Place("OUT", 400, 7, rowX, kOpaque, kColor, kThrough));
  track.keys.push_back(Place("", 407, 1, rowX, kClear, kColor, kStop));
  return track;
}

// ---- The settings rows

gui::CheckBoxLayout Box(graphics::TiledTexture* sheet, const char* name, Rect place, Rect area, ArgbColor areaColor,
                        Point tickAt, bool visible = true) {
  gui::CheckBoxLayout layout;
  layout.check = Look({{kTick, tickAt}, {area, {0, 0}, areaColor}});
  layout.sprite = Plain(sheet, name, place, Look({{area, {0, 0}, areaColor}}), visible);
  return layout;
}

// A radio box over its row: unchecked it draws nothing, checked only its tick.
gui::CheckBoxLayout Radio(graphics::TiledTexture* sheet, const char* name, Point at, bool left) {
  const Rect area{left ? 174 : 384, 2, 200, 36};
  return Box(sheet, name, {at.x, at.y, 200, 36}, area, kClear, {15, 6});
}

gui::SliderLayout Slider(graphics::TiledTexture* sheet, const char* name, Rect place, Rect row) {
  return {.fill = Look({{{0, 336, 300, 19}, {218, 11}}}), .sprite = Plain(sheet, name, place, Look({{row}}))};
}

// The start button's three pictures.
constexpr Rect kCaption{362, 267, 104, 36};
constexpr Point kCaptionAt{38, 2};
constexpr Rect kGlow{183, 267, 179, 36};
constexpr Point kGlowAt{2, 2};
constexpr Rect kFrame{0, 265, 183, 40};

// Caption over glow over frame; the caption and frame hold for `lastFrame`, the glow runs `glow`.
LookLayout StartLook(int lastFrame, std::vector<AnimationData> glow) {
  return {{{lastFrame, {PieceKey(kCaption, kCaptionAt, kOpaque, 0, lastFrame)}},
           {lastFrame, std::move(glow)},
           {lastFrame, {PieceKey(kFrame, {0, 0}, kOpaque, 0, lastFrame)}}},
          lastFrame};
}

// Hovered: the glow pulses 255 -> 128 -> 255 and loops every 19 frames.
LookLayout StartHighlight() {
  return StartLook(20, PulseKeys(PieceKey(kGlow, kGlowAt, kOpaque), {.fall = 9, .rise = 10}));
}

// Clicked: "SELECT" flickers the glow three times and stops at frame 12.
LookLayout StartDisabled() {
  std::vector<AnimationData> glow = BlinkKeys(PieceKey(kGlow, kGlowAt, kOpaque), 128);
  glow.push_back(PieceKey(kGlow, kGlowAt, kOpaque, 13, 61, kNot, kThrough, "WAIT"));
  glow.push_back(PieceKey(kGlow, kGlowAt, kOpaque, 74, 1, kNot, kStop));
  return StartLook(75, std::move(glow));
}

}  // namespace

const utility::String& ConfigSheetName() { return SJ("宵霞夢譚_環境設定.png"); }
const utility::String& ConfigBackgroundName() { return SJ("edcg018.png"); }

const utility::String& HighlightLabel(int row) {
  static const std::array<utility::String, kKeyRowCount> labels{"STARTA", "STARTS", "STARTZ", "STARTX"};
  return labels.at(static_cast<size_t>(row));
}

SpriteLayout OkMarkerLayout(graphics::TiledTexture* sheet) {
  constexpr Rect kSource{512, 332, 65, 28};
  SpriteLayout layout = Plain(sheet, "m_sprOK", {540, 166, 65, 28}, Look({{kSource}}));
  layout.disabled = Look({{kSource, {0, 0}, kGrey}});
  return layout;
}

SpriteLayout CancelMarkerLayout(graphics::TiledTexture* sheet) {
  constexpr Rect kSource{512, 302, 65, 28};
  SpriteLayout layout = Plain(sheet, "m_sprCancel", {330, 166, 65, 28}, Look({{kSource}}));
  layout.disabled = Look({{kSource, {0, 0}, kGrey}});
  return layout;
}

SpriteLayout KeyDigitLayout(graphics::TiledTexture* sheet, int row) {
  const RowPlaces& r = RowAt(row);
  SpriteLayout layout = Plain(sheet, utility::String("m_spr") + r.letter + "_0", {r.digit.x, r.digit.y, 20, 28},
                              DigitLook(kOpaque), false);
  layout.disabled = DigitLook(kGrey);
  return layout;
}

SpriteLayout KeyLabelLayout(graphics::TiledTexture* sheet, int row) {
  constexpr Rect kSource{200, 306, 65, 28};
  const RowPlaces& r = RowAt(row);
  SpriteLayout layout = Plain(sheet, utility::String("m_sprButton") + r.letter, {r.label.x, r.label.y, 65, 28},
                              Look({{kSource}}), false);
  layout.disabled = Look({{kSource, {0, 0}, kGrey}});
  return layout;
}

SpriteLayout KeyIconLayout(graphics::TiledTexture* sheet, int row, bool large) {
  const RowPlaces& r = RowAt(row);
  const Rect source{r.iconSourceX, 268, 26, 26};
  const Point at = large ? kLargeIcon : r.icon;
  SpriteLayout layout = Plain(sheet, utility::String("m_spr") + r.letter + (large ? "2" : "1"),
                              {at.x, at.y, 26, 26}, Look({{source}}), false);
  if (!large) layout.disabled = Look({{source, {0, 0}, kGrey}});
  return layout;
}

SpriteLayout HighlightBarLayout(graphics::TiledTexture* sheet) {
  LookLayout normal{{{0, {PieceKey({0, 305, 200, 31}, {0, 0}, kOpaque, 0, 0, kAnim, kThrough, "START")}}}};
  return {.name = "m_sprBtnBack", .picture = sheet, .visible = false, .motion = HighlightMotion(),
          .normal = std::move(normal)};
}

gui::CheckBoxLayout FullScreenBoxLayout(graphics::TiledTexture* sheet) {
  return Radio(sheet, "m_cbxFullScreen", {201, 52}, true);
}
gui::CheckBoxLayout WindowBoxLayout(graphics::TiledTexture* sheet) {
  return Radio(sheet, "m_cbxWindow", {411, 52}, false);
}
gui::CheckBoxLayout KeyboardBoxLayout(graphics::TiledTexture* sheet) {
  return Radio(sheet, "m_cbxKeyboard", {201, 98}, true);
}
gui::CheckBoxLayout ControllerBoxLayout(graphics::TiledTexture* sheet) {
  return Radio(sheet, "m_cbxController", {411, 98}, false);
}

SpriteLayout ScreenModeRowLayout(graphics::TiledTexture* sheet) {
  return Plain(sheet, "m_sprScreenMode", {27, 50, 586, 40}, Look({{{0, 0, 586, 40}}}), true, true);
}
SpriteLayout ControlRowLayout(graphics::TiledTexture* sheet) {
  return Plain(sheet, "m_sprControl", {27, 96, 586, 105}, Look({{{0, 40, 586, 105}}}), true, true);
}
SpriteLayout ControllerStripLayout(graphics::TiledTexture* sheet) {
  return Plain(sheet, "m_sprContTect", {69, 203, 484, 27}, Look({{{0, 361, 484, 27}}}), false);
}

// The gauge starts 218 pixels into the row: the music gauge at x 244, the effect gauge one pixel further right.
gui::SliderLayout BgmSliderLayout(graphics::TiledTexture* sheet) {
  return Slider(sheet, "m_slbBGM", {26, 233, 586, 40}, {0, 185, 586, 40});
}
gui::SliderLayout SeSliderLayout(graphics::TiledTexture* sheet) {
  return Slider(sheet, "m_slbSE", {27, 279, 586, 40}, {0, 145, 586, 40});
}

gui::CheckBoxLayout NextBoxLayout(graphics::TiledTexture* sheet) {
  return Box(sheet, "m_cbxNext", {27, 330, 586, 40}, {0, 225, 586, 40}, kOpaque, {58, 8}, false);
}

gui::ButtonLayout StartButtonLayout(graphics::TiledTexture* sheet) {
  constexpr Rect kPlace{228, 330, 183, 40};
  TrackLayout motion = FadeOutMotion(kPlace, true);
  // "WAIT" after the fade; nothing plays it, so the fade holds at frame 13.
  motion.lastFrame = 75;
  motion.keys.push_back(Place("WAIT", 14, 60, kPlace, kClear, kNot, kThrough));
  motion.keys.push_back(Place("", 74, 1, kPlace, kClear, kNot, kStop));
  return {.highlight = StartHighlight(),
          .sprite = {.name = "m_btnStart", .picture = sheet, .motion = std::move(motion),
                     .normal = Look({{kCaption, kCaptionAt, {255, 200, 200, 200}}, {kFrame}}),
                     .disabled = StartDisabled()}};
}

}  // namespace frontend
