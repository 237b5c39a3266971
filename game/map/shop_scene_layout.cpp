// The shop screen's layout. Every key is opaque white at scale 1 unless a
// table says otherwise; motions carry the screen rectangle, looks the cell
// and its offset inside the motion's rectangle.
#include "game/map/shop_scene_layout.h"

#include <utility>
#include <vector>

#include "engine/gui/layout_keys.h"
#include "engine/util/sjis.h"

namespace map {
namespace {

using namespace gui::layout;

// One key's timing, label and look flags; the defaults give an opaque, still, pass-through key at
// frame 0 with length 0, so a table entry only lists what differs.
struct KeySpec {
  int start = 0;
  int length = 0;
  utility::String label{};
  ArgbColor color = kOpaque;
  AnimationMode animationMode = kNot;
  PassMode passMode = kThrough;
};

// Builds the key through Place with an empty label, then sets the spec's label and the source
// cell. Motion keys pass the screen rectangle as `place`; look keys pass a place relative to the
// motion.
AnimationData Key(const KeySpec& k, Rect place, Rect source = {}) {
  AnimationData key = Place("", k.start, k.length, place, k.color, k.animationMode, k.passMode);
  key.label = k.label;
  key.imgRect = source;
  return key;
}

// A motion of keys that all carry `place`.
TrackLayout Motion(Rect place, const std::vector<KeySpec>& keys, int lastFrame, Rect source = {}) {
  // Each spec becomes one key sharing `place` and `source`, so keys differ only in timing, label,
  // colour and modes.
  TrackLayout track{lastFrame, {}};
  for (const KeySpec& k : keys) track.keys.push_back(Key(k, place, source));
  return track;
}
// A look track of keys that all draw `cell` at `offset` (its size from the cell).
TrackLayout Cells(Rect cell, const std::vector<KeySpec>& keys, int lastFrame, platform::Point offset = {0, 0}) {
  TrackLayout track{lastFrame, {}};
  // The place is `offset` plus the cell's size. For a money digit, MoneyDigitCell {392,147,10,14}
  // at offset {137,11} gives place {137,11,10,14}.
  for (const KeySpec& k : keys) track.keys.push_back(Key(k, {offset.x, offset.y, cell.width, cell.height}, cell));
  return track;
}
LookLayout Look(std::vector<TrackLayout> tracks, int lastFrame) { return {std::move(tracks), lastFrame}; }

// Fields not named here (enabled, visible, disabled) keep their defaults; callers that need them
// set them on the returned record.
SpriteLayout Sprite(const char* name, graphics::TiledTexture* picture, TrackLayout motion, LookLayout normal) {
  return {.name = name, .picture = picture, .motion = std::move(motion), .normal = std::move(normal)};
}

// One key at frame 0 for the motion and one for the look.
SpriteLayout Still(const char* name, graphics::TiledTexture* picture, Rect place, Rect cell, PassMode passMode,
                   platform::Point offset = {0, 0}, Rect motionSource = {}) {
  // The same spec serves the motion key and the look key, so both share `passMode`; both tracks
  // end at frame 0.
  const KeySpec k{.passMode = passMode};
  return Sprite(name, picture, Motion(place, {k}, 0, motionSource), Look({Cells(cell, {k}, 0, offset)}, 0));
}

// Held opaque at 0; "IN" fades in to frame 8, "OUT" fades out to frame 16.
std::vector<KeySpec> FadeKeys(const char* firstLabel) {
  // The stop keys at frames 0, 8 and 16 are the three resting states: held, faded in, faded out.
  return {{0, 1, firstLabel, Alpha(255), kNot, kStop},
          {1, 7, "IN", Alpha(0), kAnim},
          {8, 1, "", Alpha(255), kNot, kStop},
          {9, 7, "OUT", Alpha(255), kAnim},
          {16, 1, "", Alpha(0), kNot, kStop}};
}

// The length 17 covers frames 0 to 16. With `cells` the key draws `rect` as its source at the
// origin, for a look; otherwise `rect` is the screen place, for a motion. For example,
// OperationLayout's {3,454,634,26} becomes source {3,454,634,26} at place {0,0,634,26}.
TrackLayout FadeTrack(Rect rect, const char* firstLabel, bool cells) {
  TrackLayout track{17, {}};
  for (const KeySpec& k : FadeKeys(firstLabel)) {
    track.keys.push_back(cells ? Key(k, {0, 0, rect.width, rect.height}, rect) : Key(k, rect));
  }
  return track;
}

// A label per key, "0" … "n-1", ten frames each, all stops.
TrackLayout LabelledKeys(int count, Rect (*place)(int), bool cells) {
  // There are six names, so `count` is at most 6; the callers pass 4 and 6.
  static const char* const kNames[] = {"0", "1", "2", "3", "4", "5"};
  // Key i starts at frame 10·i. For count 4, the keys start at 0, 10, 20 and 30 and the track ends
  // at 40, which matches the description look's last frame.
  TrackLayout track{10 * count, {}};
  for (int i = 0; i < count; ++i) {
    const KeySpec k{10 * i, 10, kNames[i], Alpha(255), kNot, kStop};
    const Rect r = place(i);
    // As in FadeTrack, `cells` gives a look key drawing r at the origin; otherwise r places the
    // sprite on screen.
    track.keys.push_back(cells ? Key(k, {0, 0, r.width, r.height}, r) : Key(k, r));
  }
  return track;
}

// Rows are 35 high with a 37 pitch: row 2 is {2,75,200,35}.
Rect GoodsRow(int i) { return {2, 1 + 37 * i, 200, 35}; }
// Faces are 105 apart: slot 3 starts at x 320, and slot 5 spans x 530 to 635.
Rect FaceRect(int i) { return {5 + 105 * i, 349, 105, 105}; }
Rect Description(int i) {
  // Index must be 0-3; only the first cell lies in the right-hand column of the sheet.
  static constexpr Rect kCells[] = {{204, 1, 385, 72}, {2, 147, 385, 72}, {2, 219, 385, 72}, {2, 291, 385, 72}};
  return kCells[i];
}

// The motion source shared by the money digits and the goods rows.
constexpr Rect kItemMotionSource{3, 3, 230, 35};
// Used both as the check window's screen place and as its look cell.
constexpr Rect kWindowPlace{420, 282, 200, 65};

// Reads `names[i]` with no range check; each caller's table fixes the valid indices.
const char* IndexedName(const char* const* names, int i) { return names[i]; }

}  // namespace

// %02d pads to at least two digits: 3 gives "pm2_03.png" and 123 gives "pm2_123.png".
utility::String ShopStatusPictureName(int id) { return utility::FormatString("pm2_%02d.png", id); }

Rect MoneyDigitCell() { return {392, 147, 10, 14}; }
// `kind` must be 0-2; the three strips lie at y 513, 545 and 576.
Rect StatDigitCell(int kind) {
  static constexpr int kY[] = {513, 545, 576};
  return {398, kY[kind], 15, 21};
}
SpriteLayout ScoreLayout(const ShopPictures& p, int place) {
  // Entry 0 is empty so that `place` 1-4 indexes the table directly.
  static const char* const kNames[] = {"", "m_sprScore1", "m_sprScore2", "m_sprScore3", "m_sprScore4"};
  // Higher places sit further left. Place 4 is at x 154 and place 1 at x 202, and the cell is
  // drawn 137 further right inside that rectangle.
  const int x = 154 + 16 * (4 - place);
  return Still(IndexedName(kNames, place), p.sheet, {x, 74, 147, 25}, MoneyDigitCell(), kStop, {137, 11},
               kItemMotionSource);
}

// Key "i" sits on goods row i, so playing a label moves the cursor to that row.
SpriteLayout ItemCursorLayout(const ShopPictures& p) {
  return Sprite("m_sprCursor2", p.sheet, LabelledKeys(4, GoodsRow, false),
                CursorLook({2, 363, 200, 35}));
}

SpriteLayout ItemLayout(const ShopPictures& p, int item) {
  static const char* const kNames[] = {"m_sprItem0", "m_sprItem1", "m_sprItem2",
                                       "m_sprItem3", "m_sprItem4", "m_sprItem5"};
  const char* name = IndexedName(kNames, item);
  // The description keeps one still place. Its look switches among the four Description cells by
  // labels "0"-"3", each drawn at the origin.
  if (item == 4) {
    return Sprite(name, p.sheet, Motion({204, 1, 385, 72}, {{.passMode = kStop}}, 0),
                  Look({LabelledKeys(4, Description, true)}, 40));
  }
  // The money panel (item 5) takes its own cell; goods rows use the same rectangle as place and
  // cell.
  const Rect cell = item == 5 ? Rect{204, 75, 200, 35} : GoodsRow(item);
  return Still(name, p.sheet, cell, cell, kStop, {0, 0}, kItemMotionSource);
}

SpriteLayout IconLayout(const ShopPictures& p, int item) {
  static const char* const kNames[] = {"m_sprIcon0", "m_sprIcon1", "m_sprIcon2", "m_sprIcon3"};
  // Icons draw from the party sheet and start disabled, with row y 592 as their normal cell.
  SpriteLayout layout = Still(IndexedName(kNames, item), p.partySheet, {269 + 16 * item, 316, 16, 16},
                              {560 + 16 * item, 592, 16, 16}, kThrough);
  layout.enabled = false;
  // When disabled, the icon shows the cell one row lower, at y 608.
  layout.disabled = Look({Cells({560 + 16 * item, 608, 16, 16}, {{}}, 0)}, 0);
  return layout;
}

SpriteLayout NumLayout(const ShopPictures& p, int index) {
  static const char* const kNames[] = {"m_sprNum0", "m_sprNum1", "m_sprNum2", "m_sprNum3", "m_sprNum4",
                                       "m_sprNum5", "m_sprNum6", "m_sprNum7", "m_sprNum8"};
  // Within a triple, x drops by 11 per digit; between triples, it drops by 14 (216 to 205, then
  // 180 to 169).
  static constexpr int kX[] = {252, 241, 230, 216, 205, 194, 180, 169, 158};
  // Index 0-2 gives kind 2, 3-5 gives kind 1, and 6-8 gives kind 0. For example, index 7 gives 2 −
  // 2 = 0, the strip at y 513.
  const int kind = 2 - index / 3;  // 8-6 技量, 5-3 魔力, 2-0 霊感
  // The look is a single 5-frame key labelled "0" showing the strip's first cell.
  return Sprite(IndexedName(kNames, index), p.partySheet, Motion({kX[index], 312, 15, 21}, {{}}, 0),
                Look({Cells(StatDigitCell(kind), {{0, 5, "0"}}, 5)}, 5));
}

SpriteLayout BarLayout(const ShopPictures& p) {
  // A 25-frame single-track look built from PulseKeys over the bar's cell.
  const Pulse pulse{.hold = 5, .fall = 9, .rise = 10, .dim = 160};
  return Sprite("m_sprBar", p.partySheet, Motion({43, 156, 3, 181}, {{}}, 0),
                OneTrack(25, PulseKeys(Cut("", 0, 0, {1040, 208, 3, 181}), pulse)));
}

SpriteLayout MemberCursorLayout(const ShopPictures& p) {
  // Like the item cursor: label "i" puts the cursor on face slot i.
  return Sprite("m_sprCursor", p.partySheet, LabelledKeys(6, FaceRect, false),
                CursorLook({400, 80, 105, 105}));
}

SpriteLayout FaceLayout(const ShopPictures& p, int slot) {
  static const char* const kNames[] = {"m_sprFace0", "m_sprFace1", "m_sprFace2",
                                       "m_sprFace3", "m_sprFace4", "m_sprFace5"};
  // "ON" shows the face, "OFF" makes it transparent, and "END" draws it at alpha 255 tinted to 128
  // grey.
  TrackLayout face = Cells({0, 0, 105, 105},
                           {{0, 10, "ON", Alpha(255), kNot, kStop},
                            {10, 10, "OFF", Alpha(0), kNot, kStop},
                            {20, 10, "END", {255, 128, 128, 128}, kNot, kStop}},
                           30);
  // A second track, spanning all 30 frames, draws the frame over the face.
  TrackLayout frame = Cells({400, 192, 105, 105}, {{0, 30}}, 30);
  // The sprite's picture is the portraits sheet, so only this key is switched to the party sheet.
  frame.keys[0].picture = p.partySheet;
  return Sprite(IndexedName(kNames, slot), p.portraits, Motion(FaceRect(slot), {{}}, 0),
                Look({std::move(face), std::move(frame)}, 30));
}

SpriteLayout CommentLayout(const ShopPictures& p) {
  const utility::String& status = SJ("ステータス");
  // The sprite draws from the member's status picture. Its single "status" key stops at frame 0
  // for 10 frames.
  return Sprite("m_sprComment", p.status, Motion({0, 144, 401, 203}, {{.passMode = kStop}}, 0),
                Look({Cells({0, 0, 401, 203}, {{0, 10, status, Alpha(255), kNot, kStop}}, 10)}, 10));
}

SpriteLayout CheckLayout(const ShopPictures& p) {
  // The motion fades the window as a whole. Key "0" (frames 0-10) shows the cell at kWindowPlace.
  SpriteLayout layout = Sprite("m_sprCheck", p.sheet, FadeTrack(kWindowPlace, "", false),
                               Look({Cells(kWindowPlace, {{0, 10, "0", Alpha(255), kNot, kStop}}, 20)}, 20));
  // Key "1" (frames 10-20) shows the cell 65 pixels lower on the sheet, at the same origin.
  AnimationData question = Key({10, 10, "1", Alpha(255), kNot, kStop}, {0, 0, 200, 65}, {420, 347, 200, 65});
  layout.normal.tracks[0].keys.push_back(question);
  // Starts hidden.
  layout.visible = false;
  return layout;
}

SpriteLayout OperationLayout(const ShopPictures& p) {
  // One 17-frame key from the party sheet, matching the fade track's length.
  TrackLayout confirming = Cells({390, 329, 634, 26}, {{0, 17}}, 17);
  confirming.keys[0].picture = p.partySheet;
  // The guide text fades through its own look track while the bar track stays for all 17 frames.
  return Sprite("m_sprOperation", p.sheet, Motion({3, 454, 634, 26}, {{.passMode = kStop}}, 0),
                Look({FadeTrack({3, 454, 634, 26}, "START", true), std::move(confirming)}, 17));
}

SpriteLayout KeeperLayout(const ShopPictures& p) {
  // The keeper fades as a whole through its motion; its look is one still cell.
  return Sprite("m_sprChar", p.keeper, FadeTrack({360, 20, 320, 360}, "START", false),
                Look({Cells({0, 0, 320, 360}, {{}}, 0)}, 0));
}

SpriteLayout BackGroundLayout(const ShopPictures& p) {
  // The motion is one animated "START" key. The look holds "STEP_0" for frames 0-5, animates
  // "STEP_1" over frames 5-49, and ends at frame 49 tinted to 160 grey.
  return Sprite("m_sprBackGround", p.background, Motion({0, 0, 640, 480}, {{0, 0, "START", Alpha(255), kAnim}}, 0),
                Look({Cells({0, 0, 640, 480},
                            {{0, 5, "STEP_0", Alpha(255), kNot, kStop},
                             {5, 44, "STEP_1", Alpha(255), kAnim},
                             {49, 1, "", {255, 160, 160, 160}, kNot, kStop}},
                            50)},
                     50));
}

}  // namespace map
