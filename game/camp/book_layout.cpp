/*
 * Builds the encyclopedia screen's sprite layouts from the pictures in BookPictures, one function
 * per named sprite. Both cursors come from one helper whose motion is a single placed key, so the
 * scene moves a cursor by rewriting that key's place. The guide carries the START, IN and OUT
 * labels the scene plays to fade the screen in and out, with a strip from party formation's sheet
 * beneath it. The topic list holds one stop cut per tab, labelled by tab number.
 */
#include "game/camp/book_layout.h"

#include "engine/gui/layout_keys.h"
#include "engine/util/sjis.h"

namespace camp {
namespace {

using namespace gui::layout;

// A cursor whose motion holds one key; the scene moves its place.
SpriteLayout CursorLayout(const char* name, graphics::TiledTexture* sheet, Rect box, Rect cell) {
  TrackLayout motion{0, {Place("", 0, 0, box, kOpaque, kNot, kThrough)}};
  // The key's label is set after construction, because Place is given an empty one.
  motion.keys[0].label = SJ("常夜庵");
  return Layout(name, sheet, std::move(motion), CursorLook(cell, 180, 128));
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
  // Guide track: frame 0 is clear. Frames 1 to 7 under IN run from clear to opaque, and frame 8
  // holds opaque. Frames 9 to 15 under OUT run from opaque to clear, and frame 16 holds clear.
  TrackLayout guide{16,
                    {Cut("START", 0, 1, kGuide, kClear, kNot, kStop), Cut("IN", 1, 7, kGuide, kClear, kAnim, kThrough),
                     Cut("", 8, 1, kGuide, kOpaque, kNot, kStop), Cut("OUT", 9, 7, kGuide, kOpaque, kAnim, kThrough),
                     Cut("", 16, 1, kGuide, kClear, kNot, kStop)}};
  // The strip beneath the guide is a cell of party formation's sheet; without
  // that sheet it stays clear rather than draw that cell of our own sheet.
  const uint8_t stripAlpha = p.partySheet ? 255 : 0;
  TrackLayout strip{17, {Cut("", 0, 17, {390, 329, 634, 26}, Alpha(stripAlpha), kNot, kThrough)}};
  // This key draws from the party sheet rather than the layout's own sheet.
  strip.keys[0].picture = p.partySheet;
  return Layout("m_sprOperation", p.sheet, StillMotion({3, 454, 634, 26}),
                LookLayout{{std::move(guide), std::move(strip)}, 17});
}

SpriteLayout BookPageLayout(const BookPictures& p) {
  return Layout("m_sprPanel", p.page, StillMotion({205, 48, 432, 404}), OneTrack(0, {Cut("", 0, 0, {0, 0, 432, 404})}));
}

SpriteLayout BookTabsLayout(const BookPictures& p) {
  return Layout("m_sprItem1", p.sheet, StillMotion({205, 2, 388, 44}), OneTrack(0, {Cut("", 0, 0, {205, 2, 388, 44})}));
}

SpriteLayout BookTopicsLayout(const BookPictures& p) {
  return Layout("m_sprItem0", p.sheet, StillMotion({3, 48, 200, 220}),
                OneTrack(30, {Cut("1", 0, 10, {3, 48, 200, 331}, kOpaque, kNot, kStop),
                              Cut("2", 10, 10, {203, 48, 200, 331}, kOpaque, kNot, kStop),
                              Cut("3", 20, 10, {403, 48, 200, 220}, kOpaque, kNot, kStop)}));
}

SpriteLayout BookBackGroundLayout(const BookPictures& p) {
  // After STEP_0 holds frames 0 to 4 and STEP_1 plays frames 5 to 48, the look stops on this
  // tinted frame 49.
  AnimationData dark = Cut("", 49, 1, kScreen, kOpaque, kNot, kStop);
  dark.color = {255, 160, 160, 160};
  TrackLayout motion{0, {Place("START", 0, 0, kScreen, kOpaque, kNot, kThrough)}};
  return Layout("m_sprBackGround", p.background, std::move(motion),
                OneTrack(50, {Cut("STEP_0", 0, 5, kScreen, kOpaque, kNot, kStop),
                              Cut("STEP_1", 5, 44, kScreen, kOpaque, kAnim, kThrough), dark}));
}

}  // namespace camp
