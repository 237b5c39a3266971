// The equipment screen's layout. Keys are opaque white, still and passing
// through unless a table says otherwise; looks draw at the motion's place.
#include "game/party/equip_layout.h"

#include <array>

#include "engine/gui/layout_keys.h"

namespace party {
namespace {

using namespace gui::layout;

// A look key that draws `source` at `place` (relative to the motion).
AnimationData Key(int start, int length, Rect source, Rect place, int alpha = 255, AnimationMode animationMode = kNot,
                  PassMode passMode = kThrough, const char* label = "") {
  // The alpha is cast to uint8_t; callers pass only 0 or 255.
  AnimationData key = Place(label, start, length, place, Alpha(static_cast<uint8_t>(alpha)), animationMode, passMode);
  key.imgRect = source;
  return key;
}

// The source's size, placed at the motion's origin.
Rect At0(Rect source) { return {0, 0, source.width, source.height}; }

// A motion of one key holding the sprite at `place`.
TrackLayout Still(Rect place, PassMode passMode = kThrough, const char* label = "",
                  AnimationMode animationMode = kNot) {
  // One key of length 0 with no source, in a track ending at frame 0.
  return {0, {Key(0, 0, {}, place, 255, animationMode, passMode, label)}};
}

// A look of one still key showing `source`.
LookLayout Plain(Rect source, PassMode passMode = kThrough, ArgbColor color = kOpaque) {
  AnimationData key = Key(0, 0, source, At0(source), 255, kNot, passMode);
  // A colour passed here replaces the alpha set by Key, as with the grey disabled buttons.
  key.color = color;
  return {{{0, {key}}}};
}

SpriteLayout Sprite(utility::String name, graphics::TiledTexture* picture, TrackLayout motion, LookLayout normal,
                    LookLayout disabled = {}) {
  // With no `disabled` argument, the disabled look is empty.
  return {.name = std::move(name), .picture = picture, .motion = std::move(motion), .normal = std::move(normal),
          .disabled = std::move(disabled)};
}

// The three tracks of a card on a sheet: page sheet, level bar, second sheet.
LookLayout CardLook(const EquipPictures& p, Rect source, Rect bar, int length) {
  // Three tracks of equal `length`. The sheet comes from blank2. The level bar's cell
  // {270,252,96,16} is drawn at `bar`. The second sheet uses the sprite's own picture and stops.
  AnimationData sheet = Key(0, length, source, At0(source));
  sheet.picture = p.blank2;
  AnimationData level = Key(0, length, {270, 252, 96, 16}, bar);
  AnimationData second = Key(0, length, source, At0(source));
  second.passMode = kStop;
  return {{{length, {sheet}}, {length, {level}}, {length, {second}}}, length};
}

}  // namespace

SpriteLayout FilterCursorLayout(const EquipPictures& p) {
  return Sprite("m_sprCursor3", p.interface, Still({kFilterCursorX, kFilterY, 56, 26}, kStop, "0"),
                CursorLook({208, 256, 56, 26}));
}

SpriteLayout FilterButtonLayout(const EquipPictures& p, int column, int row) {
  // Buttons are 57 apart across and 28 down. For example, column 2, row 3 gives source
  // {114,404,56,26}.
  const Rect source{57 * column, 320 + 28 * row, 56, 26};
  // The disabled look is the same cell tinted to 128 grey.
  return Sprite(utility::FormatString("m_sprBtn%d_%d", column, row), p.interface,
                Still({kFilterX[column], kFilterY + kFilterPitchY * row, 56, 26}),
                Plain(source), Plain(source, kThrough, {255, 128, 128, 128}));
}

SpriteLayout NewMarkLayout(const EquipPictures& p, int mark) {
  return Sprite(utility::FormatString("m_sprNew%d", mark), p.interface, Still({351, 141, 26, 10}),
                OneTrack(60, PulseKeys(Cut("", 0, 0, {177, 257, 26, 10}))));
}

SpriteLayout GridCursorLayout(const EquipPictures& p) {
  // Key "0" sits on grid column 0 and key "1" one column pitch to the right, 10 frames each.
  TrackLayout motion{20,
                     {Key(0, 10, {}, {kGridX, kGridY, 200, 35}, 255, kNot, kStop, "0"),
                      Key(10, 10, {}, {kGridX + kCellPitchX, kGridY, 200, 35}, 255, kNot,
                          kStop, "1")}};
  return Sprite("m_sprCursor2", p.interface, motion, CursorLook({208, 208, 200, 35}));
}

SpriteLayout HolderFaceLayout(const EquipPictures& p, int partySlot, int equipSlot) {
  return Sprite(utility::FormatString("m_sprFace%d_%d", partySlot, equipSlot), p.faces, Still({382, 121, 35, 35}),
                Plain({0, 192, 35, 35}));
}

SpriteLayout CardCellLayout(const EquipPictures& p, int column, int row) {
  // Place and source share the same pitch, so cell (1,2) reads source {kCellPitchX, 2·kCellPitchY}
  // from the interface sheet.
  const Rect place{kGridX + kCellPitchX * column, kGridY + kCellPitchY * row, 200, 35};
  return Sprite(utility::FormatString("m_sprSpellCard%d_%d", column, row), p.interface, Still(place),
                CardLook(p, {kCellPitchX * column, kCellPitchY * row, 200, 35}, {32, 16, 96, 16}, 10),
                Plain({0, 208, 200, 35}));
}

SpriteLayout DetailWindowLayout(const EquipPictures& p, bool lower) {
  SpriteLayout layout =
      lower ? Sprite("m_sprWindow3", p.detail, Still({18, 233, 200, 166}, kStop, "START"),
                     Plain({0, 112, 200, 166}, kStop))
            : Sprite("m_sprWindow2", p.detail, Still({18, 121, 200, 110}, kStop),
                     Plain({0, 0, 200, 110}, kStop));
  // The upper window starts visible and the lower one hidden.
  layout.visible = !lower;
  return layout;
}

SpriteLayout SlotCursorLayout(const EquipPictures& p) {
  TrackLayout motion{30, {}};
  // The cursor keys are 37 apart, matching the slot cards at y 11 + 37·slot; label "i" places it
  // on slot i.
  for (int slot = 0; slot < 3; ++slot) {
    static constexpr const char* kLabels[] = {"0", "1", "2"};
    motion.keys.push_back(Key(10 * slot, 10, {}, {239, 9 + 37 * slot, 192, 35}, 255, kNot,
                              kStop, kLabels[slot]));
  }
  return Sprite("m_sprCursor", p.interface, motion, CursorLook({416, 208, 192, 35}));
}

SpriteLayout SlotCardLayout(const EquipPictures& p, int slot) {
  // Slot 1's card look runs 10 frames; slots 0 and 2 stay at length 0.
  const int length = slot == 1 ? 10 : 0;
  return Sprite(utility::FormatString("m_sprSpellCardNo%d", slot), p.blank, Still({256, 11 + 37 * slot, 157, 31}),
                CardLook(p, {2, 2, 157, 31}, {31, 15, 96, 16}, length));
}

SpriteLayout SlotFrameLayout(const EquipPictures& p) {
  return Sprite("m_sprWindow1", p.interface, Still({213, 9, 218, 110}, kStop, "START"),
                Plain({416, 0, 218, 110}, kStop));
}

SpriteLayout SmallDigitLayout(const EquipPictures& p, int value, int place) {
  static constexpr std::array<int, 5> kHundredsX{40, 73, 105, 137, 168};
  // `value` must be 0-4 and `place` 0-2. For example, value 1, place 0 gives x 73 + 18 = 91. Even
  // values sit at y 97 and odd values at y 87.
  const int x = kHundredsX.at(static_cast<size_t>(value)) + 9 * (2 - place);
  // Value 0 is the left triple, m_spr4_*.
  return Sprite(utility::FormatString("m_spr%d_%d", 4 - value, place), p.interface,
                Still({x, value % 2 == 0 ? 97 : 87, 9, 16}), Plain({0, 256, 9, 16}));
}

SpriteLayout IconLayout(const EquipPictures& p, int icon) {
  const int s = 560 + 16 * icon;
  SpriteLayout layout = Sprite(utility::FormatString("m_sprIcon%d", icon), p.digits,
                               Still({129 + 16 * icon, 47, 16, 16}), Plain({s, 592, 16, 16}), Plain({s, 608, 16, 16}));
  layout.enabled = false;
  return layout;
}

// `stat` and `place` must each be 0-2; place 2 is the hundreds digit.
SpriteLayout BigDigitLayout(const EquipPictures& p, int stat, int place) {
  static constexpr std::array<int, 3> kHundredsX{91, 126, 161};
  static constexpr std::array<int, 3> kSourceY{513, 545, 576};
  const size_t i = static_cast<size_t>(stat);
  const Rect source{398, kSourceY.at(i), 15, 21};
  AnimationData key = Key(0, 5, source, At0(source));
  key.label = "0";
  // Skill's hundreds is m_sprNum8, spirit's ones m_sprNum0.
  return Sprite(utility::FormatString("m_sprNum%d", 3 * (2 - stat) + place), p.digits,
                Still({kHundredsX.at(i) + 11 * (2 - place), 18, 15, 21}), {{{5, {key}}}, 5});
}

SpriteLayout FaceLayout(const EquipPictures& p) {
  return Sprite("m_sprFace", p.faces, Still({38, 15, 52, 52}), Plain({0, 0, 52, 52}));
}

SpriteLayout PanelFrameLayout(const EquipPictures& p) {
  const Rect place{18, 9, 200, 110};
  const TrackLayout motion = FadeMotion(place);
  const Rect source{208, 0, 200, 110};
  // A single 10-frame "ON" key that stops.
  LookLayout look{{{10, {Key(0, 10, source, At0(source), 255, kNot, kStop, "ON")}}},
                  10};
  return Sprite("m_sprWindow0", p.interface, motion, look);
}

SpriteLayout GuideLayout(const EquipPictures& p) {
  struct Step {
    int start, length;
    const char* label;
    int sourceY, alpha;
    AnimationMode mode;
    PassMode pass;
  };
  // "SELECT_1" shows text row y 112 and "OFF" hides it. Each "OUT_n" animates from alpha 255 to a
  // transparent stop, and each "IN_n" from 0 back to an opaque stop. The rows are at y 112, 144,
  // 176 and 288 for n = 1 to 4, matching the labels played in equip_commands.cpp.
  static constexpr Step kSteps[] = {
      {0, 5, "SELECT_1", 112, 255, kNot, kStop}, {5, 5, "OFF", 112, 0, kNot, kStop},
      {10, 7, "OUT_1", 112, 255, kAnim, kThrough},   {17, 1, "", 112, 0, kNot, kStop},
      {18, 7, "IN_1", 112, 0, kAnim, kThrough},      {25, 1, "", 112, 255, kNot, kStop},
      {26, 7, "OUT_2", 144, 255, kAnim, kThrough},   {33, 1, "", 144, 0, kNot, kStop},
      {34, 7, "IN_2", 144, 0, kAnim, kThrough},      {41, 1, "", 144, 255, kNot, kStop},
      {42, 7, "OUT_3", 176, 255, kAnim, kThrough},   {49, 1, "", 176, 0, kNot, kStop},
      {50, 7, "IN_3", 176, 0, kAnim, kThrough},      {57, 1, "", 176, 255, kNot, kStop},
      {58, 7, "OUT_4", 288, 255, kAnim, kThrough},   {65, 1, "", 288, 0, kNot, kStop},
      {66, 7, "IN_4", 288, 0, kAnim, kThrough},      {73, 1, "", 288, 255, kNot, kStop},
  };
  // Every text key draws at the motion's origin at full guide size.
  constexpr Rect at{0, 0, 634, 26};
  TrackLayout text{74, {}};
  for (const Step& s : kSteps) {
    text.keys.push_back(Key(s.start, s.length, {0, s.sourceY, 634, 26}, at, s.alpha, s.mode, s.pass, s.label));
  }
  // The bar comes from the digits picture and lasts all 74 frames, under the text track.
  AnimationData bar = Key(0, 74, {390, 329, 634, 26}, at);
  bar.picture = p.digits;
  return Sprite("m_sprOperation", p.interface,
                Still({3, 454, 634, 26}, kThrough, "START", kAnim),
                {{text, {74, {bar}}}, 74});
}

SpriteLayout BackgroundLayout(const EquipPictures& p) {
  constexpr Rect screen{0, 0, 640, 480};
  // The final key at frame 49 stops on the screen tinted to 160 grey.
  AnimationData dark = Key(49, 1, screen, screen, 255, kNot, kStop);
  dark.color = {255, 160, 160, 160};
  TrackLayout track{50,
                    {Key(0, 5, screen, screen, 255, kNot, kStop, "STEP_0"),
                     Key(5, 44, screen, screen, 255, kAnim, kThrough, "STEP_1"), dark}};
  // As in the shop: "STEP_0" holds for frames 0-5 and "STEP_1" animates over frames 5-49 before
  // the dark key.
  return Sprite("m_sprBackGround", p.back, Still(screen, kThrough, "START", kAnim),
                {{track}, 50});
}

}  // namespace party
