#include "game/camp/book_layout.h"

#include "engine/util/sjis.h"
#include "game/frontend/progress_looks.h"

namespace camp {
namespace {

using frontend::LookKey;
using frontend::OneTrackLook;
using gui::AnimationData;
using gui::LookLayout;
using gui::SpriteLayout;
using gui::TrackLayout;
using platform::ArgbColor;
using platform::Rect;

constexpr ArgbColor kOpaque{255, 255, 255, 255};

ArgbColor Alpha(uint8_t alpha) { return {alpha, 255, 255, 255}; }

AnimationData MotionKey(const char* label, int start, int length, Rect box, int animationMode, int passMode) {
  return {.label = label, .frameStart = start, .frameLength = length, .scaleX = 1.0f, .scaleY = 1.0f,
          .imgPos = box, .color = kOpaque, .animationMode = animationMode, .passMode = passMode};
}

AnimationData Key(const char* label, int start, int length, Rect source, uint8_t alpha, int animationMode, int passMode) {
  AnimationData key = LookKey(label, start, length, passMode, source);
  key.color = Alpha(alpha);
  key.animationMode = animationMode;
  return key;
}

TrackLayout StillMotion(Rect box) { return {0, {MotionKey("", 0, 0, box, gui::ANIMMODE_NOT, gui::PASSMODE_THROUGH)}}; }

SpriteLayout Layout(const char* name, graphics::TiledTexture* picture, TrackLayout motion, LookLayout normal) {
  SpriteLayout layout;
  layout.name = name;
  layout.picture = picture;
  layout.motion = std::move(motion);
  layout.normal = std::move(normal);
  return layout;
}

// A cursor: an endless pulse from "START", three blinks under "SELECT"; the
// motion holds one key whose place the scene moves.
SpriteLayout CursorLayout(const char* name, graphics::TiledTexture* sheet, Rect box, Rect cell) {
  std::vector<AnimationData> keys = {
      Key("START", 0, 29, cell, 255, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 29, 30, cell, 180, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 59, 1, cell, 255, gui::ANIMMODE_NOT, gui::PASSMODE_JUMPPLAY),
      Key("SELECT", 60, 2, cell, 255, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 62, 2, cell, 128, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 64, 2, cell, 255, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 66, 2, cell, 128, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 68, 2, cell, 255, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 70, 2, cell, 128, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
      Key("", 72, 1, cell, 255, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
  };
  keys[2].jumpLabel = "START";
  TrackLayout motion{0, {MotionKey("", 0, 0, box, gui::ANIMMODE_NOT, gui::PASSMODE_THROUGH)}};
  motion.keys[0].label = SJ("常夜庵");
  return Layout(name, sheet, std::move(motion), OneTrackLook(73, std::move(keys)));
}

}  // namespace

SpriteLayout BookTabCursorLayout(const BookPictures& p) {
  return CursorLayout("m_sprCursor2", p.sheet, {205, 2, 128, 44}, {75, 2, 128, 44});
}

SpriteLayout BookTopicCursorLayout(const BookPictures& p) {
  return CursorLayout("m_sprCursor", p.sheet, {3, 48, 200, 35}, {3, 381, 200, 35});
}

SpriteLayout BookOperationLayout(const BookPictures& p) {
  constexpr Rect kGuide{3, 454, 634, 26};
  TrackLayout guide{16,
                    {Key("START", 0, 1, kGuide, 0, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
                     Key("IN", 1, 7, kGuide, 0, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
                     Key("", 8, 1, kGuide, 255, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
                     Key("OUT", 9, 7, kGuide, 255, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH),
                     Key("", 16, 1, kGuide, 0, gui::ANIMMODE_NOT, gui::PASSMODE_STOP)}};
  // The strip beneath the guide is a cell of the party scene's sheet; with
  // nothing lent it stays clear rather than draw that cell of our own sheet.
  const uint8_t stripAlpha = p.partySheet ? 255 : 0;
  TrackLayout strip{17, {Key("", 0, 17, {390, 329, 634, 26}, stripAlpha, gui::ANIMMODE_NOT, gui::PASSMODE_THROUGH)}};
  strip.keys[0].picture = p.partySheet;
  return Layout("m_sprOperation", p.sheet, StillMotion({3, 454, 634, 26}),
                LookLayout{{std::move(guide), std::move(strip)}, 17});
}

SpriteLayout BookPageLayout(const BookPictures& p) {
  return Layout("m_sprPanel", p.page, StillMotion({205, 48, 432, 404}),
                OneTrackLook(0, {LookKey("", 0, 0, gui::PASSMODE_THROUGH, {0, 0, 432, 404})}));
}

SpriteLayout BookTabsLayout(const BookPictures& p) {
  return Layout("m_sprItem1", p.sheet, StillMotion({205, 2, 388, 44}),
                OneTrackLook(0, {LookKey("", 0, 0, gui::PASSMODE_THROUGH, {205, 2, 388, 44})}));
}

SpriteLayout BookTopicsLayout(const BookPictures& p) {
  return Layout("m_sprItem0", p.sheet, StillMotion({3, 48, 200, 220}),
                OneTrackLook(30, {LookKey("1", 0, 10, gui::PASSMODE_STOP, {3, 48, 200, 331}),
                                  LookKey("2", 10, 10, gui::PASSMODE_STOP, {203, 48, 200, 331}),
                                  LookKey("3", 20, 10, gui::PASSMODE_STOP, {403, 48, 200, 220})}));
}

SpriteLayout BookBackGroundLayout(const BookPictures& p) {
  constexpr Rect kScreen{0, 0, 640, 480};
  AnimationData dark = Key("", 49, 1, kScreen, 255, gui::ANIMMODE_NOT, gui::PASSMODE_STOP);
  dark.color = {255, 160, 160, 160};
  TrackLayout motion{0, {MotionKey("START", 0, 0, kScreen, gui::ANIMMODE_NOT, gui::PASSMODE_THROUGH)}};
  return Layout("m_sprBackGround", p.background, std::move(motion),
                OneTrackLook(50, {Key("STEP_0", 0, 5, kScreen, 255, gui::ANIMMODE_NOT, gui::PASSMODE_STOP),
                                  Key("STEP_1", 5, 44, kScreen, 255, gui::ANIMMODE_ANIM, gui::PASSMODE_THROUGH), dark}));
}

}  // namespace camp
