// The battle screen: forty sprites on the 640 x 480 screen. Motion keys place
// the whole sprite (their source rectangle is empty); look keys cut a cell
// from the picture and place it relative to the motion. Every key scales by
// 1 and is opaque white unless a table says otherwise.
#include "game/battle/battle_layout.h"

#include <algorithm>
#include <initializer_list>

#include "engine/gui/layout_keys.h"
#include "engine/util/sjis.h"

namespace battle {
namespace {

using namespace gui::layout;

// The label is what Play and Hold look up, such as "IN" or "右IN".
AnimationData Labelled(const utility::String& label, AnimationData key) {
  key.label = label;
  return key;
}

AnimationData Curve(AnimationData key) {
  // Only the effect group changes; position, timing and alpha stay as given.
  key.effectGroup = gui::EffectGroup::EFFECT_CURVE;
  return key;
}

// A look key: `cell` of the picture at `pos` relative to the motion.
AnimationData Cell(AnimationData key, Rect cell) {
  key.imgRect = cell;
  return key;
}

// A track ends where its last key ends.
TrackLayout Track(std::vector<AnimationData> keys) {
  // Spell's motion, for example, ends with a key at frame 36 of length 1, so its track is 37
  // frames long.
  int last = 0;
  for (const AnimationData& k : keys) last = std::max(last, k.frameStart + k.frameLength);
  return {last, std::move(keys)};
}

// Gives every key of a track the same source cell.
TrackLayout CellTrack(std::vector<AnimationData> keys, Rect cell) {
  // Overwrites imgRect on every key, so a cell set earlier through Cell is replaced.
  for (AnimationData& k : keys) k.imgRect = cell;
  return Track(std::move(keys));
}

// A one-key track that holds still.
TrackLayout StillTrack(Rect cell, Rect pos, int alpha = 255) {
  // The key starts at frame 0 with length 0, so the track's length is 0. Passing alpha 0 makes the
  // piece start hidden, as in the top bar and Window3.
  return Track({Cell(Place("", 0, 0, pos, Alpha(alpha)), cell)});
}

// The sprite keeps a pointer into `pictures` at `slot`, so the slot array must outlive the layout.
// The name comes from kNames by the same id.
SpriteLayout Sprite(BattleSprite id, PictureSlots& pictures, int slot, bool visible, TrackLayout motion,
                    LookLayout normal) {
  SpriteLayout s;
  s.name = BattleSpriteName(id);
  s.picture = &pictures[static_cast<size_t>(slot)];
  s.visible = visible;
  s.motion = std::move(motion);
  s.normal = std::move(normal);
  return s;
}

// ---- The overlay, popups, banner and top bar ----

SpriteLayout WinAll(PictureSlots& p) {
  // The "タイトル" key rises from clear over 30 frames, holds opaque until 120 and fades to a stop key
  // at 149. "IN" then runs 150 … 209, ending opaque; the track is 210 frames.
  const Rect screen{0, 0, 640, 480};
  TrackLayout look =
      CellTrack({Labelled(SJ("タイトル"), Place("", 0, 30, screen, kClear, kAnim)), Place("", 30, 90, screen, kOpaque),
                 Place("", 120, 29, screen, kOpaque, kAnim), Place("", 149, 1, screen, kClear, kNot, kStop),
                 Place("IN", 150, 59, screen, kClear, kAnim), Place("", 209, 1, screen, kOpaque, kNot, kStop)},
                screen);
  return Sprite(BattleSprite::WinAll, p, kBlackPicture, false, StillMotion(screen), {{look}});
}

// The four digit tracks of a number jump one after another, two frames apart.
TrackLayout NumberDigitTrack(int i) {
  // Digit i takes the i-th 32-pixel column of Number0's 128-pixel place. Every bounce key of digit
  // i starts 2 × i frames later: digit 2 waits hidden from frame 1 to 5, then bounces from frame
  // 5.
  const auto at = [i](int y) { return Rect{32 * i, y, 32, 48}; };
  struct Bounce {
    int start, length, y, alpha;
    bool curve;
  };
  static constexpr Bounce kBounce[] = {{1, 6, 100, 100, true}, {7, 6, -190, 255, false}, {13, 1, -48, 255, false},
                                       {14, 3, -48, 255, true}, {17, 3, -62, 255, false}, {20, 1, -48, 255, false},
                                       {21, 2, -48, 255, true}, {23, 2, -52, 255, false}, {25, 1, -48, 255, false}};
  std::vector<AnimationData> keys;
  const int shift = 2 * i;
  // Only digit 0 carries "START", and below its first bounce key gets "JUMP". That matches
  // Number0's motion, where "JUMP" also starts at frame 1.
  if (i == 0) {
    keys.push_back(Place("START", 0, 1, at(0), kOpaque, kNot, kStop));
  } else {
    keys.push_back(Place("", 0, 1, at(0)));
    keys.push_back(Place("", 1, shift, at(100), kClear));  // waits hidden for its turn
  }
  for (const Bounce& b : kBounce) {
    AnimationData k = Place("", b.start + shift, b.length, at(b.y), Alpha(b.alpha), kAnim);
    keys.push_back(b.curve ? Curve(k) : k);
  }
  if (i == 0) keys[1].label = "JUMP";
  // The last run's length shrinks by the same shift, so every digit reaches its final key at frame
  // 44: 35 + 2i plus 9 − 2i.
  keys.push_back(Place("", 26 + shift, 9, at(-48), kOpaque, kAnim));
  keys.push_back(Place("", 35 + shift, 9 - shift, at(-48), kOpaque, kAnim));
  keys.push_back(Place("", 44, 1, at(-48), kOpaque, kNot, kStop));
  // CellTrack gives every key of every digit the same cell.
  return CellTrack(std::move(keys), {336, 455, 32, 48});
}

SpriteLayout Number0(PictureSlots& p) {
  const Rect pos{-23, 349, 128, 48};
  // The last key, at frame 47, is clear and stretched three times vertically; the track is 48
  // frames, like SWindow6's.
  AnimationData fade = Place("", 47, 1, pos, kClear, kNot, kStop);
  fade.scaleY = 3.0f;
  TrackLayout motion = Track({Place("START", 0, 1, pos, kOpaque, kNot, kStop),
                              Place("JUMP", 1, 40, pos, kOpaque, kAnim), Place("", 41, 6, pos, kOpaque, kAnim), fade});
  LookLayout look;
  for (int i = 0; i < 4; ++i) look.tracks.push_back(NumberDigitTrack(i));
  return Sprite(BattleSprite::Number0, p, kPartsSheet, false, motion, look);
}

// The effect window's face: digits, sign, turns, name and background.
LookLayout EffectFace() {
  // Two digit pieces share one cell at x 70 and 83; the sign, the turns, the name plate and the
  // 105 × 64 background follow. The background is the last track.
  return {{StillTrack({688, 128, 16, 22}, {70, 24, 16, 22}), StillTrack({688, 128, 16, 22}, {83, 24, 16, 22}),
           StillTrack({863, 127, 12, 13}, {55, 30, 12, 13}), StillTrack({320, 224, 64, 16}, {24, 45, 64, 16}),
           StillTrack({320, 192, 64, 25}, {20, 4, 64, 25}), StillTrack({208, 192, 105, 64}, {0, 0, 105, 64})}};
}

SpriteLayout SWindow6(PictureSlots& p) {
  struct Step {
    int start, length, y;
    bool curve;
  };
  // Each step lasts its length, so the next starts where it ends: 1 + 7 = 8, 8 + 7 = 15, up to 41
  // + 6 = 47, where the fade key sits.
  static constexpr Step kSteps[] = {{1, 7, 413, true},   {8, 7, 184, false},  {15, 1, 349, false},
                                    {16, 3, 349, true},  {19, 3, 336, false}, {22, 1, 349, false},
                                    {23, 2, 349, true},  {25, 2, 346, false}, {27, 1, 349, false},
                                    {28, 13, 349, false}, {41, 6, 349, false}};
  const auto at = [](int y) { return Rect{5, y, 105, 64}; };
  std::vector<AnimationData> keys{Place("START", 0, 1, at(349), kOpaque, kNot, kStop)};
  for (const Step& s : kSteps) {
    AnimationData k = Place("", s.start, s.length, at(s.y), kOpaque, kAnim);
    keys.push_back(s.curve ? Curve(k) : k);
  }
  // The first step, at frame 1, is "JUMP", as in Number0's motion.
  keys[1].label = "JUMP";
  AnimationData fade = Place("", 47, 1, at(349), kClear, kNot, kStop);
  fade.scaleY = 3.0f;
  keys.push_back(fade);
  // The origin loop runs after the fade key is pushed, so that key is anchored at its left-bottom
  // corner too.
  for (AnimationData& k : keys) k.originMode = gui::OriginMode::ORIGIN_LEFT_BOTTOM;
  return Sprite(BattleSprite::SWindow6, p, kPartsSheet, false, Track(std::move(keys)), EffectFace());
}

SpriteLayout Spell(PictureSlots& p) {
  const Rect pos{160, 24, 320, 32};
  // "IN" rises from clear over frames 1 … 18 and stops opaque; "OUT" runs 19 … 36 and stops clear.
  // ShowEnemySpell plays "IN".
  TrackLayout motion = Track({Place("", 0, 1, pos, kOpaque, kNot, kStop), Place("IN", 1, 17, pos, kClear, kAnim),
                              Place("", 18, 1, pos, kOpaque, kNot, kStop), Place("OUT", 19, 17, pos, kOpaque, kAnim),
                              Place("", 36, 1, pos, kClear, kNot, kStop)});
  TrackLayout look = Track({Cell(Place("", 0, 0, {0, 0, 320, 32}, kOpaque, kNot, kStop), {0, 0, 320, 32})});
  return Sprite(BattleSprite::Spell, p, kBannerSheet, false, motion, {{look}});
}

SpriteLayout TopBar(PictureSlots& p) {
  const Rect pos{9, 0, 624, 22};
  // "WAIT" keeps the bar clear for 32 frames. "IN" fades it in over frames 34 … 49, which
  // StepOpening waits on through IsPlaying; "OUT" runs 50 … 64.
  TrackLayout motion = Track({Place("START", 0, 1, pos, kOpaque, kNot, kStop), Place("WAIT", 1, 32, pos, kClear, kAnim),
                              Place("", 33, 1, pos, kClear, kNot, kStop), Place("IN", 34, 15, pos, kClear, kAnim),
                              Place("", 49, 1, pos, kOpaque, kNot, kStop), Place("OUT", 50, 14, pos, kOpaque, kAnim),
                              Place("", 64, 1, pos, kClear, kNot, kStop)});
  LookLayout look{{StillTrack({688, 96, 159, 16}, {0, 6, 159, 16}), StillTrack({308, 123, 1, 16}, {0, 0, 1, 16})}};
  // Bar 0 is 307 pixels wide at x 1; bars 1 … 5 are 62 wide at GuardBarX(g). Each bar adds four
  // tracks: row 92, row 108 starting at alpha 0, a 1-pixel piece at x + w, and row 123. With the
  // two first tracks that makes 26.
  for (int g = 0; g < 6; ++g) {
    const int sx = g == 0 ? 1 : 309;
    const int w = g == 0 ? 307 : 62;
    const int x = g == 0 ? 1 : GuardBarX(g);
    look.tracks.push_back(StillTrack({sx, 92, w, 14}, {x, 1, w, 14}));
    look.tracks.push_back(StillTrack({sx, 108, w, 14}, {x, 1, w, 14}, 0));
    look.tracks.push_back(StillTrack({308, 123, 1, 16}, {x + w, 0, 1, 16}));
    look.tracks.push_back(StillTrack({sx, 123, w, 16}, {x, 0, w, 16}));
  }
  return Sprite(BattleSprite::TopBar, p, kPartsSheet, true, motion, look);
}

SpriteLayout Cursor3(PictureSlots& p) {
  std::vector<AnimationData> rows;
  // Rows "0", "1" and "2" sit 10 frames apart at y 16, 53 and 90, the same places as Window3's
  // three rows below y 16.
  for (int r = 0; r < 3; ++r) {
    rows.push_back(Labelled(utility::FormatString("%d", r),
                            Place("", 10 * r, 10, {207, 16 + 37 * r, 192, 35}, kOpaque, kNot, kStop)));
  }
  return Sprite(BattleSprite::Cursor3, p, kPanelSheet, false, Track(std::move(rows)),
                CursorLook({416, 208, 192, 35}, 128, 64, 0));
}

// The single motion key scrolls the band, with `speed` in param1. Its look fades in over 29 frames
// ("IN") and out over 29 ("OUT"), in a 61-frame track. firstAlpha is the band's alpha before
// either plays.
SpriteLayout AttackBand(BattleSprite id, PictureSlots& p, int y, int speed, int firstAlpha) {
  const Rect pos{0, y, 640, 24};
  AnimationData scroll = Place("START", 0, 10, pos, kOpaque, kNot, kStop);
  scroll.effectGroup = gui::EffectGroup::EFFECT_SCROLL;
  scroll.param1 = {speed, 0, 0, 0};
  const Rect band{0, 0, 640, 24};
  TrackLayout look =
      CellTrack({Place("", 0, 1, band, Alpha(firstAlpha), kAnim, kStop), Place("IN", 1, 29, band, kClear, kAnim),
                 Place("", 30, 1, band, kOpaque, kNot, kStop), Place("OUT", 31, 29, band, kOpaque, kAnim),
                 Place("", 60, 1, band, kClear, kNot, kStop)},
                band);
  return Sprite(id, p, kPartsSheet, true, Track({scroll}), {{look}});
}

// A run of two-frame shake keys through `points`, starting at `frame`.
void AddShake(std::vector<AnimationData>& keys, int frame, std::initializer_list<std::pair<int, int>> points, int w,
              int h) {
  // Each point holds two frames: fourteen points starting at 61 end at 89, where Char puts its
  // resting key.
  for (const auto& [x, y] : points) {
    keys.push_back(Place("", frame, 2, {x, y, w, h}, kOpaque, kAnim));
    frame += 2;
  }
}

SpriteLayout Char(PictureSlots& p) {
  // The picture sits at y 123. "左IN" slides from x −640 and "右IN" from x 640 to 0 over 14 frames;
  // the two OUT labels slide back out. "ショック" at frame 60 starts the 28-frame shake.
  const auto at = [](int x) { return Rect{x, 123, 640, 184}; };
  std::vector<AnimationData> keys{Labelled(SJ("左IN"), Place("", 0, 14, at(-640), kOpaque, kAnim)),
                                  Place("", 14, 1, at(0), kOpaque, kNot, kStop),
                                  Labelled(SJ("左OUT"), Place("", 15, 14, at(0), kOpaque, kAnim)),
                                  Place("", 29, 1, at(-640), kOpaque, kNot, kStop),
                                  Labelled(SJ("右IN"), Place("", 30, 14, at(640), kOpaque, kAnim)),
                                  Place("", 44, 1, at(0), kOpaque, kNot, kStop),
                                  Labelled(SJ("右OUT"), Place("", 45, 14, at(0), kOpaque, kAnim)),
                                  Place("", 59, 1, at(640), kOpaque, kNot, kStop),
                                  Labelled(SJ("ショック"), Place("", 60, 1, at(0), kOpaque, kAnim))};
  AddShake(keys, 61,
           {{25, 113}, {-25, 133}, {-30, 111}, {30, 135}, {-35, 118}, {25, 128}, {-30, 135}, {0, 111}, {18, 130},
            {-15, 128}, {-8, 118}, {6, 125}, {1, 120}, {1, 122}},
           640, 184);
  keys.push_back(Place("", 89, 1, at(0), kOpaque, kNot, kStop));
  return Sprite(BattleSprite::Char, p, kCutInPicture, true, Track(std::move(keys)),
                {{StillTrack({0, 12, 640, 184}, {0, 0, 640, 184})}});
}

// ---- The status panel, its effect windows and the command panel ----

SpriteLayout EffectWindow(BattleSprite id, PictureSlots& p, int i) {
  // i counts from SWindow0 (i 0, x 6) up to SWindow5 (i 5, x 531), each 105 pixels further right.
  return Sprite(id, p, kPartsSheet, false, StillMotion({6 + 105 * i, 128, 105, 64}), EffectFace());
}

SpriteLayout Window2(PictureSlots& p) {
  // "IN" (frames 1 … 7) and "OUT" (8 … 15) move the window; the look's "OFF" fades the face from
  // opaque to clear over 28 frames, which SetBattleState plays. The cell at y 141 replaces the
  // face rectangle given in the keys.
  const Rect pos{221, 193, 200, 65};
  TrackLayout motion = Track({Place("START", 0, 1, pos, kOpaque, kNot, kStop), Place("IN", 1, 6, pos, kClear, kAnim),
                              Place("", 7, 1, pos, kOpaque, kNot, kStop), Place("OUT", 8, 7, pos, kOpaque, kAnim),
                              Place("", 15, 1, pos, kClear, kNot, kStop)});
  const Rect face{0, 0, 200, 65};
  TrackLayout look = CellTrack({Place("START", 0, 1, face, kOpaque, kNot, kStop),
                                Place("OFF", 1, 28, face, kOpaque, kAnim), Place("", 29, 1, face, kClear, kNot, kStop)},
                               {0, 141, 200, 65});
  return Sprite(BattleSprite::Window2, p, kPartsSheet, false, motion, {{look}});
}

SpriteLayout Window1(PictureSlots& p) {
  return Sprite(BattleSprite::Window1, p, kWindowPicture, true, StillMotion({401, 16, 200, 110}),
                {{StillTrack({0, 0, 200, 110}, {0, 0, 200, 110})}});
}

// Gives every key of the track its own picture, so one sprite can draw pieces from several sheets.
TrackLayout OwnPicture(TrackLayout track, graphics::TiledTexture* picture) {
  for (AnimationData& k : track.keys) k.picture = picture;
  return track;
}

SpriteLayout Window0(PictureSlots& p) {
  // Pieces with OwnPicture draw from the parts sheet or the face icons; the rest use the sprite's
  // panel sheet.
  graphics::TiledTexture* parts = &p[kPartsSheet];
  LookLayout look{{OwnPicture(StillTrack({688, 112, 159, 16}, {19, 6, 159, 16}), parts)}};
  for (int d = 0; d < 5; ++d) {
    look.tracks.push_back(OwnPicture(StillTrack({688, 128, 16, 22}, {110 + 14 * d, 30, 16, 22}), parts));
  }
  for (int v = 0; v < 5; ++v) {
    // Five values of three 9-pixel digits each; even values sit at y 88, odd ones at 80, so value
    // 1 covers x 56 … 74 at y 80.
    const int y = v % 2 == 0 ? 88 : 80;
    static constexpr int kX[] = {23, 56, 87, 119, 150};
    for (int d = 0; d < 3; ++d) look.tracks.push_back(StillTrack({0, 256, 9, 16}, {kX[v] + 9 * d, y, 9, 16}));
  }
  look.tracks.push_back(OwnPicture(StillTrack({645, 96, 38, 19}, {72, 33, 38, 19}), parts));
  look.tracks.push_back(OwnPicture(StillTrack({0, 0, 52, 52}, {19, 6, 52, 52}), &p[kFaceIcons]));
  // The 200 × 110 background is the last of the 24 tracks.
  look.tracks.push_back(StillTrack({208, 0, 200, 110}, {0, 0, 200, 110}));
  return Sprite(BattleSprite::Window0, p, kPanelSheet, true, StillMotion({5, 16, 200, 110}), look);
}

// A command plate: track 0 the plate shown, track 1 the one shown before;
// "CHANGE" fades the old one out, then the new one in.
LookLayout PlateLook(Rect cell, bool startStop) {
  // Over frames 1 … 16, "CHANGE" runs track 0 from clear to a stop key that is opaque. Track 1
  // goes from opaque at frame 1 to clear from frame 8, so the old plate is gone before the new one
  // settles.
  const Rect pos{0, 0, 192, 35};
  AnimationData first = Place("", 0, 1, pos);
  if (startStop) {
    first.label = "START";
    first.passMode = kStop;
  }
  return {
      {CellTrack({first, Place("CHANGE", 1, 7, pos, kClear, kAnim), Place("", 8, 8, pos, kClear, kAnim),
                  Place("", 16, 1, pos, kOpaque, kNot, kStop)},
                 cell),
       CellTrack({Place("", 0, 1, pos), Place("", 1, 7, pos, kOpaque, kAnim), Place("", 8, 9, pos, kClear)}, cell)}};
}

// X sits at y 53 with the sheet's top row, Z at y 90 with the row at 37.
SpriteLayout Plate(BattleSprite id, PictureSlots& p, int y, Rect cell) {
  return Sprite(id, p, kSpecialPlates, true, StillMotion({207, y, 192, 35}), PlateLook(cell, false));
}

SpriteLayout PlateS(PictureSlots& p) {
  // Only S starts with a "START" stop key; every track then draws from the plate slot rather than
  // the sprite's parts sheet.
  LookLayout look = PlateLook({0, 0, 192, 35}, true);
  for (TrackLayout& t : look.tracks) t = OwnPicture(std::move(t), &p[kPlateSlot]);
  return Sprite(BattleSprite::S, p, kPartsSheet, true, StillMotion({207, 16, 217, 35}), look);
}

SpriteLayout Window3(PictureSlots& p) {
  // The three row pieces start at alpha 0 at y 0, 37 and 74 of the window; the frame is drawn
  // last.
  return Sprite(BattleSprite::Window3, p, kPartsSheet, true, StillMotion({207, 16, 192, 109}),
                {{StillTrack({0, 416, 192, 35}, {0, 0, 192, 35}, 0), StillTrack({0, 416, 192, 35}, {0, 37, 192, 35}, 0),
                  StillTrack({0, 416, 192, 35}, {0, 74, 192, 35}, 0),
                  StillTrack({0, 208, 192, 109}, {0, 0, 192, 109})}});
}

// ---- Portraits, strips, cursors, the full-screen cut-in and the operation bar ----

// The shake of a portrait or strip; every slot's sprite rests at slot 0's place.
TrackLayout ShakeMotion() {
  // The portrait rests at (5, 349). "ショック" at frame 1 starts fourteen two-frame shakes from frame
  // 2 to 30, where it comes back to rest; the track is 31 frames.
  const auto at = [](int x, int y) { return Rect{x, y, 105, 105}; };
  std::vector<AnimationData> keys{Place("", 0, 1, at(5, 349), kOpaque, kNot, kStop),
                                  Labelled(SJ("ショック"), Place("", 1, 1, at(5, 349), kOpaque, kAnim))};
  AddShake(keys, 2,
           {{10, 340}, {-10, 360}, {0, 330}, {15, 360}, {-10, 344}, {15, 354}, {-5, 355}, {5, 335}, {12, 355},
            {0, 345}, {7, 352}, {3, 351}, {5, 348}, {5, 350}},
           105, 105);
  keys.push_back(Place("", 30, 1, at(5, 349), kOpaque, kNot, kStop));
  return Track(std::move(keys));
}

SpriteLayout StatusStripSprite(BattleSprite id, PictureSlots& p) {
  LookLayout look;
  // Every piece is one key of 20 frames at frame 0.
  const auto still = [](Rect cell, Rect pos) { return Track({Cell(Place("", 0, 20, pos), cell)}); };
  // Six 12-pixel icons sit side by side at x 0 … 60; the single pieces follow at 73, 85, 94 and
  // 72.
  for (int t = 0; t < 6; ++t) look.tracks.push_back(still({640, 192, 12, 12}, {12 * t, 0, 12, 12}));
  look.tracks.push_back(still({864, 144, 12, 12}, {73, 0, 12, 12}));
  look.tracks.push_back(still({864, 144, 12, 12}, {85, 0, 12, 12}));
  look.tracks.push_back(still({928, 160, 12, 12}, {94, 0, 12, 12}));
  look.tracks.push_back(still({928, 128, 33, 12}, {72, 0, 33, 12}));
  return Sprite(id, p, kPartsSheet, true, ShakeMotion(), look);
}

// A slot cursor's blinks end at `endAlpha`.
SpriteLayout SlotCursor(BattleSprite id, PictureSlots& p, Rect cell, uint8_t endAlpha) {
  // Labels "0" … "5" sit 10 frames apart at x 5 + 105 × k, so slot 3 is at x 320, one portrait per
  // slot.
  std::vector<AnimationData> keys;
  for (int k = 0; k < 6; ++k) {
    keys.push_back(Labelled(utility::FormatString("%d", k),
                            Place("", 10 * k, 10, {5 + 105 * k, 349, 105, 105}, kOpaque, kNot, kStop)));
  }
  return Sprite(id, p, kCursorSheet, false, Track(std::move(keys)),
                CursorLook(cell, 128, 64, endAlpha));
}

SpriteLayout Portrait(BattleSprite id, PictureSlots& p) {
  // The "ON" key shows the whole 105-pixel portrait cell.
  TrackLayout look = Track({Cell(Place("ON", 0, 0, {0, 0, 105, 105}, kOpaque, kNot, kStop), {0, 0, 105, 105})});
  return Sprite(id, p, kPortraitSheet, true, ShakeMotion(), {{look}});
}

SpriteLayout CharAnim(PictureSlots& p) {
  // With the centre origin applied below, (320, 240) centres the 640 × 480 picture on the screen.
  // (960, 240) and (−320, 240) place it one screen to the right or left.
  const auto at = [](int x, int y) { return Rect{x, y, 640, 480}; };
  // "右IN" curves in from the right and "左IN" from the left, each over 17 frames from clear. Each
  // then holds opaque to its stop key (27 and 54).
  std::vector<AnimationData> keys{Place("", 0, 1, at(960, 240), kOpaque, kNot, kStop),
                                  Curve(Labelled(SJ("右IN"), Place("", 1, 17, at(960, 240), kClear, kAnim))),
                                  Place("", 18, 2, at(320, 240), kOpaque, kAnim),
                                  Place("", 20, 7, at(320, 240)),
                                  Place("", 27, 1, at(320, 240), kOpaque, kNot, kStop),
                                  Curve(Labelled(SJ("左IN"), Place("", 28, 17, at(-320, 240), kClear, kAnim))),
                                  Place("", 45, 2, at(320, 240), kOpaque, kAnim),
                                  Place("", 47, 7, at(320, 240)),
                                  Place("", 54, 1, at(320, 240), kOpaque, kNot, kStop),
                                  Place("OUT", 55, 20, at(320, 240), kOpaque, kAnim)};
  // "OUT" runs 20 frames into a clear key at 2.5 times the size.
  AnimationData zoomed = Place("", 75, 1, at(320, 240), kClear, kNot, kStop);
  zoomed.scaleX = zoomed.scaleY = 2.5f;
  keys.push_back(zoomed);
  keys.push_back(Labelled(SJ("左OUT"), Place("", 76, 19, at(320, 240), kOpaque, kAnim)));
  keys.push_back(Place("", 95, 1, at(-320, 240), kOpaque, kNot, kStop));
  // "ショック" starts the shake at 96; fourteen points take frames 97 … 124, and the picture rests at
  // 125.
  keys.push_back(Labelled(SJ("ショック"), Place("", 96, 1, at(320, 240), kOpaque, kAnim)));
  AddShake(keys, 97,
           {{345, 230}, {295, 250}, {290, 228}, {350, 253}, {285, 235}, {345, 245}, {290, 253}, {320, 228},
            {338, 247}, {305, 245}, {312, 235}, {326, 242}, {319, 237}, {321, 239}},
           640, 480);
  keys.push_back(Place("", 125, 1, at(320, 240), kOpaque, kNot, kStop));
  // The origin loop runs after every key is pushed, so all of them are centred.
  for (AnimationData& k : keys) k.originMode = gui::OriginMode::ORIGIN_CENTER_CENTER;
  return Sprite(BattleSprite::CharAnim, p, kAnimPicture, true, Track(std::move(keys)),
                {{StillTrack({0, 0, 640, 480}, {0, 0, 640, 480})}});
}

SpriteLayout Operation(PictureSlots& p) {
  // "ROLL_OUT" moves the bar from y 454 to y 480, the bottom edge of the 480-pixel screen, over 13
  // frames.
  TrackLayout motion = Track({Place("START", 0, 1, {3, 454, 634, 26}, kOpaque, kAnim, kStop),
                              Place("ROLL_OUT", 1, 13, {3, 454, 634, 26}, kOpaque, kAnim),
                              Place("", 14, 1, {3, 480, 634, 26}, kOpaque, kNot, kStop)});
  SpriteLayout s = Sprite(BattleSprite::Operation, p, kPartsSheet, true, motion,
                          {{StillTrack({0, 64, 634, 26}, {0, 0, 634, 26})}});
  AnimationData greyed = Cell(Place("", 0, 0, {0, 0, 634, 26}), {0, 64, 634, 26});
  // The disabled look draws the same cell with every colour channel at 128.
  greyed.color = {128, 128, 128, 128};
  s.disabled = {{Track({greyed})}};
  return s;
}

// BattleSpriteName indexes this table by the enum's value, so the forty entries must stay in
// BattleSprite's declaration order. The ranges in BattleSpriteLayout rely on the same order.
constexpr const char* kNames[kBattleSpriteCount] = {
    "m_sprWinAll",   "m_sprNumber0",  "m_sprSWindow6", "m_sprSpell",    "m_sprTopBar",   "m_sprCursor3",
    "m_sprAttack11", "m_sprAttack00", "m_sprAttack1",  "m_sprAttack0",  "m_sprChar",     "m_sprSWindow5",
    "m_sprSWindow4", "m_sprSWindow3", "m_sprSWindow2", "m_sprSWindow1", "m_sprSWindow0", "m_sprWindow2",
    "m_sprWindow1",  "m_sprWindow0",  "m_sprZ",        "m_sprX",        "m_sprS",        "m_sprWindow3",
    "m_sprFace2_5",  "m_sprFace2_4",  "m_sprFace2_3",  "m_sprFace2_2",  "m_sprFace2_1",  "m_sprFace2_0",
    "m_sprCursor2",  "m_sprCursor",   "m_sprFace5",    "m_sprFace4",    "m_sprFace3",    "m_sprFace2",
    "m_sprFace1",    "m_sprFace0",    "m_sprCharAnim", "m_sprOperation"};

}  // namespace

// id must be below kBattleSpriteCount; the table is read without a check.
const char* BattleSpriteName(BattleSprite sprite) { return kNames[static_cast<int>(sprite)]; }

gui::SpriteLayout BattleSpriteLayout(BattleSprite id, PictureSlots& p) {
  const int n = static_cast<int>(id);
  using B = BattleSprite;
  // The three ranges and the switch together cover all forty names; the default answers any other
  // value with an empty layout.
  if (id >= B::SWindow5 && id <= B::SWindow0) return EffectWindow(id, p, static_cast<int>(B::SWindow0) - n);
  if (id >= B::Face2_5 && id <= B::Face2_0) return StatusStripSprite(id, p);
  if (id >= B::Face5 && id <= B::Face0) return Portrait(id, p);
  switch (id) {
    case B::WinAll: return WinAll(p);
    case B::Number0: return Number0(p);
    case B::SWindow6: return SWindow6(p);
    case B::Spell: return Spell(p);
    case B::TopBar: return TopBar(p);
    case B::Cursor3: return Cursor3(p);
    case B::Attack11: return AttackBand(id, p, 295, -100, 0);
    case B::Attack00: return AttackBand(id, p, 111, 100, 0);
    case B::Attack1: return AttackBand(id, p, 295, -100, 255);
    case B::Attack0: return AttackBand(id, p, 111, 100, 255);
    case B::Char: return Char(p);
    case B::Window2: return Window2(p);
    case B::Window1: return Window1(p);
    case B::Window0: return Window0(p);
    case B::Z: return Plate(id, p, 90, {0, 37, 192, 35});
    case B::X: return Plate(id, p, 53, {0, 0, 192, 35});
    case B::S: return PlateS(p);
    case B::Window3: return Window3(p);
    case B::Cursor2: return SlotCursor(id, p, {512, 192, 105, 105}, 0);
    case B::Cursor: return SlotCursor(id, p, {400, 80, 105, 105}, 255);
    case B::CharAnim: return CharAnim(p);
    case B::Operation: return Operation(p);
    default: return {};
  }
}

}  // namespace battle
