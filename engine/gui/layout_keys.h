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

// The black screen of the map and the route select: "STEP_0" clear,
// "STEP_1" darkens over 34 frames and stops; "WAIT" holds dark for 120 and
// stops; "STEP_2" holds, then clears over 35 frames and stops.
inline LookLayout BlackStepsLook() {
  return OneTrack(210, {Cut("STEP_0", 0, 5, kScreen, kClear), Cut("STEP_1", 5, 34, kScreen, kClear, kAnim),
                        Cut("", 39, 1, kScreen, kOpaque, kNot, kStop), Cut("WAIT", 40, 120, kScreen, kOpaque, kAnim),
                        Cut("", 160, 1, kScreen, kOpaque, kNot, kStop),
                        Cut("STEP_2", 161, 13, kScreen, kOpaque, kAnim), Cut("", 174, 35, kScreen, kOpaque, kAnim),
                        Cut("", 209, 1, kScreen, kClear, kNot, kStop)});
}

// `at` (its place and cell) with these frames, label, alpha and modes.
inline AnimationData Retimed(AnimationData at, const utility::String& label, int start, int length, uint8_t alpha,
                             AnimationMode animationMode, PassMode passMode) {
  at.label = label;
  at.frameStart = start;
  at.frameLength = length;
  at.color = Alpha(alpha);
  at.animationMode = animationMode;
  at.passMode = passMode;
  return at;
}

// An endless pulse of the alpha: from `label` at frame `start` the sprite
// holds opaque for `hold` frames, fades to `dim` over `fall` frames and back
// to opaque over `rise`; a one-frame key then jumps back to `label`.
struct Pulse {
  utility::String label = "START";
  int start = 0;
  int hold = 0;
  int fall = 29;
  int rise = 30;
  uint8_t dim = 128;
};

// The keys of `pulse`, each a copy of `at`.
inline std::vector<AnimationData> PulseKeys(const AnimationData& at, const Pulse& pulse = {}) {
  std::vector<AnimationData> keys;
  int frame = pulse.start;
  if (pulse.hold > 0) {
    keys.push_back(Retimed(at, pulse.label, frame, pulse.hold, 255, kAnim, kThrough));
    frame += pulse.hold;
  }
  keys.push_back(Retimed(at, keys.empty() ? pulse.label : utility::String(), frame, pulse.fall, 255, kAnim, kThrough));
  keys.push_back(Retimed(at, "", frame + pulse.fall, pulse.rise, pulse.dim, kAnim, kThrough));
  AnimationData back = Retimed(at, "", frame + pulse.fall + pulse.rise, 1, 255, kNot, kLoop);
  back.jumpLabel = pulse.label;
  keys.push_back(back);
  return keys;
}

// Three blinks, each a copy of `at`: from "SELECT" at `start`, six keys of
// two frames alternate between opaque and `dim`; a one-frame key at `end`
// alpha then stops.
inline std::vector<AnimationData> BlinkKeys(const AnimationData& at, uint8_t dim, int start = 0, uint8_t end = 255) {
  std::vector<AnimationData> keys;
  for (int i = 0; i < 6; ++i) {
    keys.push_back(Retimed(at, i == 0 ? "SELECT" : "", start + 2 * i, 2, i % 2 == 0 ? uint8_t{255} : dim, kAnim,
                           kThrough));
  }
  keys.push_back(Retimed(at, "", start + 12, 1, end, kNot, kStop));
  return keys;
}

// A cursor's look, `source` drawn at the sprite's corner: "START" pulses
// down to `dim` and back every 59 frames; "SELECT" (frame 60) blinks down to
// `blink` and stops at frame 72 at `end` alpha.
inline LookLayout CursorLook(Rect source, uint8_t dim = 128, uint8_t blink = 64, uint8_t end = 255) {
  const AnimationData at = Cut("", 0, 0, source);
  std::vector<AnimationData> keys = PulseKeys(at, {.dim = dim});
  for (const AnimationData& k : BlinkKeys(at, blink, 60, end)) keys.push_back(k);
  return OneTrack(73, std::move(keys));
}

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
