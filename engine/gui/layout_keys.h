#pragma once
// The key and sprite builders every scene layout shares. Motion keys (Place)
// put a sprite on the 640 x 480 screen; look keys (Cut) cut a cell of a sheet
// and draw it in its own size at the sprite's corner. Keys are unscaled
// (scale 1), opaque white, held (kNot) and passed through unless told
// otherwise. Frames are 33 ms. A layout file opens the kit with
// `using namespace gui::layout;` inside its own unnamed namespace.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/gui/layout_kit.h"

namespace gui::layout {

using gui::AnimationData;
using gui::AnimationMode;
using gui::PassMode;
using gui::LookLayout;
using gui::SpriteLayout;
using gui::TrackLayout;
using platform::ArgbColor;
using platform::Rect;

inline constexpr ArgbColor kOpaque{255, 255, 255, 255};
inline constexpr ArgbColor kClear{0, 255, 255, 255};
inline constexpr Rect kScreen{0, 0, 640, 480};

// The layouts' one name for each animation and pass mode.
inline constexpr AnimationMode kNot = AnimationMode::ANIMMODE_NOT;
inline constexpr AnimationMode kAnim = AnimationMode::ANIMMODE_ANIM;
inline constexpr AnimationMode kColor = AnimationMode::ANIMMODE_COLOR;
inline constexpr PassMode kThrough = PassMode::PASSMODE_THROUGH;
inline constexpr PassMode kStop = PassMode::PASSMODE_STOP;
inline constexpr PassMode kLoop = PassMode::PASSMODE_JUMPPLAY;

// White at this alpha.
constexpr ArgbColor Alpha(uint8_t alpha) { return {alpha, 255, 255, 255}; }

// A motion key: the sprite's box on the screen.
inline AnimationData Place(const char* label, int start, int length, Rect box, ArgbColor color = kOpaque,
                           AnimationMode animationMode = kNot, PassMode passMode = kThrough) {
  return {.label = label, .frameStart = start, .frameLength = length, .scaleX = 1.0f, .scaleY = 1.0f,
          .imgPos = box, .color = color, .animationMode = animationMode, .passMode = passMode};
}

// A look key: `source` drawn in its own size at the sprite's corner.
inline AnimationData Cut(const char* label, int start, int length, Rect source, ArgbColor color = kOpaque,
                         AnimationMode animationMode = kNot, PassMode passMode = kThrough) {
  AnimationData key = Place(label, start, length, {0, 0, source.width, source.height}, color, animationMode, passMode);
  key.imgRect = source;
  return key;
}

// A key that jumps back to "START" when reached.
inline AnimationData LoopToStart(AnimationData key) {
  key.passMode = kLoop;
  key.jumpLabel = "START";
  return key;
}

// A motion that holds the sprite at its box.
inline TrackLayout StillMotion(Rect box, PassMode passMode = kThrough) {
  return {0, {Place("", 0, 0, box, kOpaque, kNot, passMode)}};
}

// A full-screen sprite's motion: "START" at the box.
inline TrackLayout ScreenMotion(Rect box = kScreen) { return {0, {Place("START", 0, 0, box, kOpaque, kAnim)}}; }

// The fade every menu sprite shares: the first key ("START" unless named
// otherwise, opaque unless `first` says otherwise) holds, "IN" fades in over
// 7 frames to a stop at 8, "OUT" fades out over 7 to a stop at 16.
inline TrackLayout FadeMotion(Rect box, const char* firstLabel = "START", ArgbColor first = kOpaque) {
  return {17,
          {Place(firstLabel, 0, 1, box, first, kNot, kStop), Place("IN", 1, 7, box, kClear, kAnim),
           Place("", 8, 1, box, kOpaque, kNot, kStop), Place("OUT", 9, 7, box, kOpaque, kAnim),
           Place("", 16, 1, box, kClear, kNot, kStop)}};
}

// A look of one track; the look's last frame is the track's.
inline LookLayout OneTrack(int lastFrame, std::vector<AnimationData> keys) {
  return {{{lastFrame, std::move(keys)}}, lastFrame};
}

// A look that shows one cell, still.
inline LookLayout Picture(Rect source) { return OneTrack(0, {Cut("", 0, 0, source)}); }

inline SpriteLayout Layout(const char* name, graphics::TiledTexture* picture, TrackLayout motion, LookLayout normal,
                           bool visible = true) {
  SpriteLayout layout;
  layout.name = name;
  layout.picture = picture;
  layout.visible = visible;
  layout.motion = std::move(motion);
  layout.normal = std::move(normal);
  return layout;
}

}  // namespace gui::layout
