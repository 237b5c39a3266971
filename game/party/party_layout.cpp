// The party formation screen as data. Motion keys place and fade a sprite
// (ImgPos is its box on the 640 x 480 screen); look keys cut the picture
// (ImgRect) and draw it at the sprite's place in its own size.
#include "game/party/party_layout.h"

#include <algorithm>

#include "engine/gui/layout_keys.h"

namespace party {
namespace {

using namespace gui::layout;

// Cell k is the k-th of six 105-pixel squares on the row at y 349, starting at x 5; for example k
// = 2 gives x 215.
Rect Cell(int k) { return {5 + 105 * k, 349, 105, 105}; }

// The comment rests two pixels left of where it fades.
TrackLayout CommentMotion() {
  TrackLayout motion = FadeMotion({236, 3, 401, 344});
  // Only key 0 is overwritten here; any further keys that FadeMotion made keep the box at x 236.
  motion.keys[0].imgPos = {234, 3, 401, 344};
  return motion;
}

// Wraps Layout and adds the enabled flag and a disabled look, which stays an empty LookLayout when
// none is given.
SpriteLayout Sprite(const char* name, graphics::TiledTexture* picture, bool enabled, bool visible, TrackLayout motion,
                    LookLayout normal, LookLayout disabled = {}) {
  SpriteLayout layout = Layout(name, picture, std::move(motion), std::move(normal), visible);
  layout.enabled = enabled;
  layout.disabled = std::move(disabled);
  return layout;
}

// The bit picks both the screen slot and the sheet column: bit 3 places the icon at x 551 and cuts
// x 608, with the enabled look on row 592 and the disabled look on row 608. Icons start with
// enabled false, and SelectMember sets them from the member's status bits.
SpriteLayout Icon(const char* name, graphics::TiledTexture* sheet, int bit) {
  const int x = 560 + 16 * bit;
  return Sprite(name, sheet, false, true, StillMotion({503 + 16 * bit, 175, 16, 16}), Picture({x, 592, 16, 16}),
                Picture({x, 608, 16, 16}));
}

// Each digit has one five-frame key that cuts a 15 x 21 glyph at x 398 on its row. ShowDigit in
// the scene later shifts that cut 16 pixels per digit value.
SpriteLayout Digit(const char* name, graphics::TiledTexture* sheet, int x, int glyphRow) {
  return Sprite(name, sheet, true, true, StillMotion({x, 171, 15, 21}),
                OneTrack(5, {Cut("0", 0, 5, {398, glyphRow, 15, 21})}));
}

// One 50-frame track holding five labelled cuts: STANDBY on frames 0–9, then SLEEP4H on 10–20,
// SLEEP8H on 21–29, SLEEP12H on 30–39 and SLEEP16H on 40–49. ConditionLabel chooses which label is
// shown.
LookLayout StandbyLook() {
  auto sleep = [](const char* label, int start, int length, int x) {
    AnimationData key = Cut(label, start, length, {x, 544, 88, 32});
    // The sleep cuts are 88 x 32, larger than the 84 x 19 STANDBY cut, and each is drawn 12 pixels
    // above the sprite's place.
    key.imgPos = {0, -12, 88, 32};
    return key;
  };
  return OneTrack(50, {Cut("STANDBY", 0, 10, {559, 511, 84, 19}), sleep("SLEEP4H", 10, 11, 847),
                       sleep("SLEEP8H", 21, 9, 751), sleep("SLEEP12H", 30, 10, 655), sleep("SLEEP16H", 40, 10, 559)});
}

// The motion has six stopped keys labelled "0"–"5", ten frames apart, one on each Cell.
// SelectMember moves a cursor by playing the label of the cell number.
SpriteLayout Cursor(const char* name, graphics::TiledTexture* sheet, bool visible, Rect source) {
  TrackLayout motion{60, {}};
  static const char* const kCells[] = {"0", "1", "2", "3", "4", "5"};
  for (int k = 0; k < 6; ++k) motion.keys.push_back(Place(kCells[k], 10 * k, 10, Cell(k), kOpaque, kNot, kStop));
  return Sprite(name, sheet, true, visible, std::move(motion), CursorLook(source));
}

// There are two 30-frame tracks. The first cuts the face with ON opaque, OFF kClear and END
// tinted; the second draws the ground square. ShowPage later rewrites the x and y of the ON key's
// cut for each character.
SpriteLayout Face(const char* name, const PartyLayoutPictures& p, int cell) {
  constexpr Rect kFace{0, 0, 105, 105};
  TrackLayout face{30,
                   {Cut("ON", 0, 10, kFace, kOpaque, kNot, kStop), Cut("OFF", 10, 10, kFace, kClear, kNot, kStop),
                    Cut("END", 20, 10, kFace, {255, 128, 128, 128}, kNot, kStop)}};
  AnimationData ground = Cut("", 0, 30, {400, 192, 105, 105});
  // The ground key gets its own picture, so it draws from the interface sheet while the face track
  // draws from the sprite's picture.
  ground.picture = p.sheet;
  LookLayout look{{std::move(face), TrackLayout{30, {ground}}}, 30};
  return Sprite(name, p.faces, true, true, StillMotion(Cell(cell)), std::move(look));
}

LookLayout GuideLook() {
  // line(n) is the n-th 26-pixel row from y 381: n = 1 gives 381 and n = 5 gives 485.
  auto line = [](int n) { return Rect{390, 381 + 26 * (n - 1), 634, 26}; };
  static const char* const kOut[] = {"OUT_1", "OUT_2", "OUT_3", "OUT_4", "OUT_5"};
  static const char* const kIn[] = {"IN_1", "IN_2", "IN_3", "IN_4", "IN_5"};
  std::vector<AnimationData> keys = {Cut("SELECT_1", 0, 5, line(1), kOpaque, kNot, kStop),
                                     Cut("OFF", 5, 5, line(1), kClear, kNot, kStop)};
  // Each guide line n owns a 16-frame block starting at 10 + 16(n − 1): OUT_n for 7 frames, a
  // one-frame stop, IN_n for 7 frames, then another one-frame stop. For n = 2 that is OUT_2 on
  // 26–32, a stop on 33, IN_2 on 34–40 and a stop on 41. The n = 5 block ends on frame 89, which
  // sets the track length of 90.
  for (int n = 1; n <= 5; ++n) keys.push_back(Cut(kOut[n - 1], 10 + 16 * (n - 1), 7, line(n), kOpaque, kAnim));
  for (int n = 1; n <= 5; ++n) keys.push_back(Cut("", 17 + 16 * (n - 1), 1, line(n), kClear, kNot, kStop));
  for (int n = 1; n <= 5; ++n) keys.push_back(Cut(kIn[n - 1], 18 + 16 * (n - 1), 7, line(n), kClear, kAnim));
  for (int n = 1; n <= 5; ++n) keys.push_back(Cut("", 25 + 16 * (n - 1), 1, line(n), kOpaque, kNot, kStop));
  // The loops add the keys grouped by kind, so without this sort IN_1 at frame 18 would sit after
  // OUT_5 at frame 74. Sorting by frameStart puts every key in frame order.
  std::stable_sort(keys.begin(), keys.end(), [](const AnimationData& a, const AnimationData& b) {
    return a.frameStart < b.frameStart;
  });
  // The second track draws a fixed strip at y 329 across all 90 frames.
  return {{TrackLayout{90, std::move(keys)}, TrackLayout{90, {Cut("", 0, 90, {390, 329, 634, 26})}}}, 90};
}

}  // namespace

// The push order must match the PartySprite enum, because SetupSprite pairs layouts[i] with
// sprites_[i] and the scene looks sprites up by enum value.
std::vector<gui::SpriteLayout> PartyLayout(const PartyLayoutPictures& p) {
  std::vector<SpriteLayout> layouts;
  layouts.reserve(kPartySpriteCount);
  layouts.push_back(Icon("m_sprIcon3", p.sheet, 3));
  layouts.push_back(Icon("m_sprIcon2", p.sheet, 2));
  layouts.push_back(Icon("m_sprIcon1", p.sheet, 1));
  layouts.push_back(Icon("m_sprIcon0", p.sheet, 0));
  // Standby and RBar start hidden; SelectMember shows them only on reserve pages.
  layouts.push_back(Sprite("m_sprStandby", p.sheet, true, false, StillMotion({404, 173, 88, 20}), StandbyLook()));
  layouts.push_back(
      Sprite("m_sprRBar", p.sheet, true, false, StillMotion({237, 6, 32, 200}), Picture({1043, 3, 32, 200})));
  struct DigitRow {
    const char* name;
    int x;
    int glyphRow;
  };
  // There are three groups of three digits, one group per stat, with x stepping 11 inside a group.
  // The scene's kDigits maps Num8, Num7 and Num6 to the skill stat's hundreds, tens and ones.
  constexpr DigitRow kDigits[] = {{"m_sprNum8", 392, 513}, {"m_sprNum7", 403, 513}, {"m_sprNum6", 414, 513},
                                  {"m_sprNum5", 428, 545}, {"m_sprNum4", 439, 545}, {"m_sprNum3", 450, 545},
                                  {"m_sprNum2", 464, 576}, {"m_sprNum1", 475, 576}, {"m_sprNum0", 486, 576}};
  for (const DigitRow& d : kDigits) layouts.push_back(Digit(d.name, p.sheet, d.x, d.glyphRow));
  constexpr Rect kBar{1040, 208, 3, 181};
  const Pulse barPulse{.hold = 5, .fall = 9, .rise = 10, .dim = 160};
  layouts.push_back(Sprite("m_sprBar", p.sheet, true, true, StillMotion({277, 15, 3, 181}),
                           OneTrack(25, PulseKeys(Cut("", 0, 0, kBar), barPulse))));
  // Cursor2 starts hidden and is the cursor that SelectMember moves while the second pick of an
  // exchange is being chosen.
  layouts.push_back(Cursor("m_sprCursor2", p.sheet, false, {512, 192, 105, 105}));
  layouts.push_back(Cursor("m_sprCursor", p.sheet, true, {400, 80, 105, 105}));
  static const char* const kFaces[] = {"m_sprFace5", "m_sprFace4", "m_sprFace3", "m_sprFace2", "m_sprFace1", "m_sprFace0"};
  // With cell 5 − i, sprite m_sprFaceN lands in cell N; for example i = 0 builds m_sprFace5 in
  // cell 5.
  for (int i = 0; i < 6; ++i) layouts.push_back(Face(kFaces[i], p, 5 - i));

  constexpr Rect kNameBox{3, 3, 230, 35};
  TrackLayout nameMotion = FadeMotion(kNameBox, "START");
  nameMotion.keys[0].imgRect = {3, 3, 230, 35};
  layouts.push_back(Sprite("m_sprName", p.plates, true, true, std::move(nameMotion),
                           OneTrack(10, {Cut("ON", 0, 10, {0, 0, 230, 35}, kOpaque, kNot, kStop)})));
  std::vector<AnimationData> pages;
  static const char* const kPages[] = {"0", "1", "2", "3"};
  // Page k cuts a 401 x 344 picture at x 416k for ten frames, labelled "0"–"3".
  for (int page = 0; page < 4; ++page)
    pages.push_back(Cut(kPages[page], 10 * page, 10, {416 * page, 0, 401, 344}, kOpaque, kNot, kStop));
  layouts.push_back(Sprite("m_sprComment", p.profile, true, true, CommentMotion(), OneTrack(40, std::move(pages))));
  constexpr Rect kChangeBox{18, 282, 200, 65};
  layouts.push_back(
      Sprite("m_sprChange", p.sheet, true, false, FadeMotion(kChangeBox, ""), Picture({720, 160, 200, 65})));
  layouts.push_back(Sprite("m_sprOperation", p.sheet, true, true,
                           {0, {Place("START", 0, 0, {3, 454, 634, 26}, kOpaque, kAnim, kStop)}}, GuideLook()));
  constexpr Rect kCharBox{-42, -11, 320, 360};
  TrackLayout charMotion = FadeMotion(kCharBox, "START");
  // An unlabelled key at frame 0 goes in front of the fade keys, so the portrait already has a
  // place before START.
  charMotion.keys.insert(charMotion.keys.begin(), Place("", 0, 0, kCharBox));
  layouts.push_back(Sprite("m_sprChar", p.portrait, true, true, std::move(charMotion), Picture({0, 0, 320, 360})));
  // STEP_0 holds for 5 frames, STEP_1 animates over the next 44, and a final tinted key stops the
  // track on frame 49.
  layouts.push_back(Sprite(
      "m_sprBackGround", p.back, true, true, {0, {Place("START", 0, 0, kScreen, kOpaque, kAnim)}},
      OneTrack(50, {Cut("STEP_0", 0, 5, kScreen, kOpaque, kNot, kStop), Cut("STEP_1", 5, 44, kScreen, kOpaque, kAnim),
                    Cut("", 49, 1, kScreen, {255, 160, 160, 160}, kNot, kStop)})));
  return layouts;
}

}  // namespace party
