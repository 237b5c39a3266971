// The party formation screen as data. Motion keys place and fade a sprite
// (ImgPos is its box on the 640 x 480 screen); look keys cut the picture
// (ImgRect) and draw it at the sprite's place in its own size.
#include "game/party/party_layout.h"

#include <algorithm>

namespace party {
namespace {

using gui::AnimationData;
using gui::LookLayout;
using gui::SpriteLayout;
using gui::TrackLayout;
using platform::ArgbColor;
using platform::Rect;

constexpr ArgbColor kOpaque{255, 255, 255, 255};
constexpr ArgbColor kClear{0, 255, 255, 255};
constexpr int kStop = gui::PASSMODE_STOP;
constexpr int kThrough = gui::PASSMODE_THROUGH;
constexpr int kAnim = gui::ANIMMODE_ANIM;
constexpr int kStill = gui::ANIMMODE_NOT;

Rect Cell(int k) { return {5 + 105 * k, 349, 105, 105}; }

AnimationData Key(const char* label, int start, int length, ArgbColor color, int animationMode, int passMode) {
  return {.label = label, .frameStart = start, .frameLength = length, .scaleX = 1.0f, .scaleY = 1.0f,
          .color = color, .animationMode = animationMode, .passMode = passMode};
}

AnimationData MotionKey(const char* label, int start, int length, Rect box, ArgbColor color = kOpaque,
                        int animationMode = kStill, int passMode = kThrough) {
  AnimationData key = Key(label, start, length, color, animationMode, passMode);
  key.imgPos = box;
  return key;
}

AnimationData LookKey(const char* label, int start, int length, Rect source, ArgbColor color = kOpaque,
                      int animationMode = kStill, int passMode = kThrough) {
  AnimationData key = Key(label, start, length, color, animationMode, passMode);
  key.imgRect = source;
  key.imgPos = {0, 0, source.width, source.height};
  return key;
}

AnimationData Jump(AnimationData key) {
  key.passMode = gui::PASSMODE_JUMPPLAY;
  key.jumpLabel = "START";
  return key;
}

TrackLayout Still(Rect box) { return {0, {MotionKey("", 0, 0, box)}}; }
LookLayout Look(int lastFrame, std::vector<AnimationData> keys) { return {{TrackLayout{lastFrame, std::move(keys)}}}; }
LookLayout Picture(Rect source) { return Look(0, {LookKey("", 0, 0, source)}); }

// Rest, "IN" over 7 frames, rest, "OUT" over 7 frames, rest.
TrackLayout FadeMotion(Rect rest, Rect box, const char* restLabel) {
  return {17,
          {MotionKey(restLabel, 0, 1, rest, kOpaque, kStill, kStop), MotionKey("IN", 1, 7, box, kClear, kAnim),
           MotionKey("", 8, 1, box, kOpaque, kStill, kStop), MotionKey("OUT", 9, 7, box, kOpaque, kAnim),
           MotionKey("", 16, 1, box, kClear, kStill, kStop)}};
}

SpriteLayout Sprite(const char* name, graphics::TiledTexture* picture, bool enabled, bool visible, TrackLayout motion,
                    LookLayout normal, LookLayout disabled = {}) {
  SpriteLayout layout;
  layout.name = name;
  layout.picture = picture;
  layout.enabled = enabled;
  layout.visible = visible;
  layout.motion = std::move(motion);
  layout.normal = std::move(normal);
  layout.disabled = std::move(disabled);
  return layout;
}

SpriteLayout Icon(const char* name, graphics::TiledTexture* sheet, int bit) {
  const int x = 560 + 16 * bit;
  return Sprite(name, sheet, false, true, Still({503 + 16 * bit, 175, 16, 16}), Picture({x, 592, 16, 16}),
                Picture({x, 608, 16, 16}));
}

SpriteLayout Digit(const char* name, graphics::TiledTexture* sheet, int x, int glyphRow) {
  return Sprite(name, sheet, true, true, Still({x, 171, 15, 21}), Look(5, {LookKey("0", 0, 5, {398, glyphRow, 15, 21})}));
}

LookLayout StandbyLook() {
  auto sleep = [](const char* label, int start, int length, int x) {
    AnimationData key = LookKey(label, start, length, {x, 544, 88, 32});
    key.imgPos = {0, -12, 88, 32};
    return key;
  };
  return Look(50, {LookKey("STANDBY", 0, 10, {559, 511, 84, 19}), sleep("SLEEP4H", 10, 11, 847),
                   sleep("SLEEP8H", 21, 9, 751), sleep("SLEEP12H", 30, 10, 655), sleep("SLEEP16H", 40, 10, 559)});
}

SpriteLayout Cursor(const char* name, graphics::TiledTexture* sheet, bool visible, Rect source) {
  TrackLayout motion{60, {}};
  static const char* const kCells[] = {"0", "1", "2", "3", "4", "5"};
  for (int k = 0; k < 6; ++k) motion.keys.push_back(MotionKey(kCells[k], 10 * k, 10, Cell(k), kOpaque, kStill, kStop));
  auto alpha = [](int a) { return ArgbColor{static_cast<uint8_t>(a), 255, 255, 255}; };
  LookLayout look = Look(73, {LookKey("START", 0, 29, source, alpha(255), kAnim),
                              LookKey("", 29, 30, source, alpha(128), kAnim),
                              Jump(LookKey("", 59, 1, source, alpha(255))),
                              LookKey("SELECT", 60, 2, source, alpha(255), kAnim),
                              LookKey("", 62, 2, source, alpha(64), kAnim),
                              LookKey("", 64, 2, source, alpha(255), kAnim),
                              LookKey("", 66, 2, source, alpha(64), kAnim),
                              LookKey("", 68, 2, source, alpha(255), kAnim),
                              LookKey("", 70, 2, source, alpha(64), kAnim),
                              LookKey("", 72, 1, source, alpha(255), kStill, kStop)});
  return Sprite(name, sheet, true, visible, std::move(motion), std::move(look));
}

SpriteLayout Face(const char* name, const PartyLayoutPictures& p, int cell) {
  constexpr Rect kFace{0, 0, 105, 105};
  TrackLayout face{30,
                   {LookKey("ON", 0, 10, kFace, kOpaque, kStill, kStop), LookKey("OFF", 10, 10, kFace, kClear, kStill, kStop),
                    LookKey("END", 20, 10, kFace, {255, 128, 128, 128}, kStill, kStop)}};
  AnimationData ground = LookKey("", 0, 30, {400, 192, 105, 105});
  ground.picture = p.sheet;
  LookLayout look{{std::move(face), TrackLayout{30, {ground}}}, 30};
  return Sprite(name, p.faces, true, true, Still(Cell(cell)), std::move(look));
}

LookLayout GuideLook() {
  auto line = [](int n) { return Rect{390, 381 + 26 * (n - 1), 634, 26}; };
  static const char* const kOut[] = {"OUT_1", "OUT_2", "OUT_3", "OUT_4", "OUT_5"};
  static const char* const kIn[] = {"IN_1", "IN_2", "IN_3", "IN_4", "IN_5"};
  std::vector<AnimationData> keys = {LookKey("SELECT_1", 0, 5, line(1), kOpaque, kStill, kStop),
                                     LookKey("OFF", 5, 5, line(1), kClear, kStill, kStop)};
  for (int n = 1; n <= 5; ++n) keys.push_back(LookKey(kOut[n - 1], 10 + 16 * (n - 1), 7, line(n), kOpaque, kAnim));
  for (int n = 1; n <= 5; ++n) keys.push_back(LookKey("", 17 + 16 * (n - 1), 1, line(n), kClear, kStill, kStop));
  for (int n = 1; n <= 5; ++n) keys.push_back(LookKey(kIn[n - 1], 18 + 16 * (n - 1), 7, line(n), kClear, kAnim));
  for (int n = 1; n <= 5; ++n) keys.push_back(LookKey("", 25 + 16 * (n - 1), 1, line(n), kOpaque, kStill, kStop));
  std::stable_sort(keys.begin(), keys.end(), [](const AnimationData& a, const AnimationData& b) {
    return a.frameStart < b.frameStart;
  });
  return {{TrackLayout{90, std::move(keys)}, TrackLayout{90, {LookKey("", 0, 90, {390, 329, 634, 26})}}}, 90};
}

}  // namespace

std::vector<gui::SpriteLayout> PartyLayout(const PartyLayoutPictures& p) {
  std::vector<SpriteLayout> layouts;
  layouts.reserve(kPartySpriteCount);
  layouts.push_back(Icon("m_sprIcon3", p.sheet, 3));
  layouts.push_back(Icon("m_sprIcon2", p.sheet, 2));
  layouts.push_back(Icon("m_sprIcon1", p.sheet, 1));
  layouts.push_back(Icon("m_sprIcon0", p.sheet, 0));
  layouts.push_back(Sprite("m_sprStandby", p.sheet, true, false, Still({404, 173, 88, 20}), StandbyLook()));
  layouts.push_back(Sprite("m_sprRBar", p.sheet, true, false, Still({237, 6, 32, 200}), Picture({1043, 3, 32, 200})));
  struct DigitRow {
    const char* name;
    int x;
    int glyphRow;
  };
  constexpr DigitRow kDigits[] = {{"m_sprNum8", 392, 513}, {"m_sprNum7", 403, 513}, {"m_sprNum6", 414, 513},
                                  {"m_sprNum5", 428, 545}, {"m_sprNum4", 439, 545}, {"m_sprNum3", 450, 545},
                                  {"m_sprNum2", 464, 576}, {"m_sprNum1", 475, 576}, {"m_sprNum0", 486, 576}};
  for (const DigitRow& d : kDigits) layouts.push_back(Digit(d.name, p.sheet, d.x, d.glyphRow));
  constexpr Rect kBar{1040, 208, 3, 181};
  layouts.push_back(Sprite("m_sprBar", p.sheet, true, true, Still({277, 15, 3, 181}),
                           Look(25, {LookKey("START", 0, 5, kBar, kOpaque, kAnim), LookKey("", 5, 9, kBar, kOpaque, kAnim),
                                     LookKey("", 14, 10, kBar, {160, 255, 255, 255}, kAnim),
                                     Jump(LookKey("", 24, 1, kBar))})));
  layouts.push_back(Cursor("m_sprCursor2", p.sheet, false, {512, 192, 105, 105}));
  layouts.push_back(Cursor("m_sprCursor", p.sheet, true, {400, 80, 105, 105}));
  static const char* const kFaces[] = {"m_sprFace5", "m_sprFace4", "m_sprFace3", "m_sprFace2", "m_sprFace1", "m_sprFace0"};
  for (int i = 0; i < 6; ++i) layouts.push_back(Face(kFaces[i], p, 5 - i));

  constexpr Rect kNameBox{3, 3, 230, 35};
  TrackLayout nameMotion = FadeMotion(kNameBox, kNameBox, "START");
  nameMotion.keys[0].imgRect = {3, 3, 230, 35};
  layouts.push_back(Sprite("m_sprName", p.plates, true, true, std::move(nameMotion),
                           Look(10, {LookKey("ON", 0, 10, {0, 0, 230, 35}, kOpaque, kStill, kStop)})));
  std::vector<AnimationData> pages;
  static const char* const kPages[] = {"0", "1", "2", "3"};
  for (int page = 0; page < 4; ++page)
    pages.push_back(LookKey(kPages[page], 10 * page, 10, {416 * page, 0, 401, 344}, kOpaque, kStill, kStop));
  layouts.push_back(Sprite("m_sprComment", p.profile, true, true,
                           FadeMotion({234, 3, 401, 344}, {236, 3, 401, 344}, "START"), Look(40, std::move(pages))));
  constexpr Rect kChangeBox{18, 282, 200, 65};
  layouts.push_back(Sprite("m_sprChange", p.sheet, true, false, FadeMotion(kChangeBox, kChangeBox, ""),
                           Picture({720, 160, 200, 65})));
  layouts.push_back(Sprite("m_sprOperation", p.sheet, true, true,
                           {0, {MotionKey("START", 0, 0, {3, 454, 634, 26}, kOpaque, kAnim, kStop)}}, GuideLook()));
  constexpr Rect kCharBox{-42, -11, 320, 360};
  TrackLayout charMotion = FadeMotion(kCharBox, kCharBox, "START");
  charMotion.keys.insert(charMotion.keys.begin(), MotionKey("", 0, 0, kCharBox));
  layouts.push_back(Sprite("m_sprChar", p.portrait, true, true, std::move(charMotion), Picture({0, 0, 320, 360})));
  constexpr Rect kScreen{0, 0, 640, 480};
  layouts.push_back(Sprite("m_sprBackGround", p.back, true, true,
                           {0, {MotionKey("START", 0, 0, kScreen, kOpaque, kAnim)}},
                           Look(50, {LookKey("STEP_0", 0, 5, kScreen, kOpaque, kStill, kStop),
                                     LookKey("STEP_1", 5, 44, kScreen, kOpaque, kAnim),
                                     LookKey("", 49, 1, kScreen, {255, 160, 160, 160}, kStill, kStop)})));
  return layouts;
}

}  // namespace party
