#pragma once
// One keyframe of a sprite part (AnimationData) and the label and segment
// records of a timeline. The ".lao" reader and the scene layouts build the
// same records. Frames are 33 ms animation frames; rectangles are pixels.
#include <array>
#include <cstddef>

#include "engine/platform/geometry.h"
#include "engine/util/string.h"

namespace graphics {
class TiledTexture;  // a picture as a grid of texture tiles (engine/graphics)
}

namespace gui {

// The enums below have a fixed underlying type: a record built in code may
// hold a value outside the named ones, and the code that reads it reports
// or ignores such a value rather than trusting it.

// Anchor of a sprite's look; 0 means none.
enum class OriginMode : int {
  ORIGIN_NONE = 0,
  ORIGIN_LEFT_TOP = 1,
  ORIGIN_LEFT_CENTER = 2,
  ORIGIN_LEFT_BOTTOM = 3,
  ORIGIN_CENTER_TOP = 4,
  ORIGIN_CENTER_CENTER = 5,
  ORIGIN_CENTER_BOTTOM = 6,
  ORIGIN_RIGHT_TOP = 7,
  ORIGIN_RIGHT_CENTER = 8,
  ORIGIN_RIGHT_BOTTOM = 9,
};

enum class ColorMode : int { COLORMODE_NONE = 0, COLORMODE_COLOR = 1 };

// How a key moves towards the next key.
enum class AnimationMode : int {
  ANIMMODE_NOT = 0,        // hold until the next key
  ANIMMODE_ANIM = 1,       // interpolate
  ANIMMODE_COLOR = 2,      // interpolate, keep the destination rectangle
  ANIMMODE_CEOSSFADE = 3,  // interpolate and drive the previous picture's alpha
};

// What playback does when it reaches the key's frame.
enum class PassMode : int {
  PASSMODE_THROUGH = 0,
  PASSMODE_STOP = 1,
  PASSMODE_JUMPPLAY = 2,
  PASSMODE_JUMPSTOP = 3,
};

// Picture effect of a key. EFFECT_CURVE has no word in the file; only keys
// built in code use it (it starts a three-key quadratic curve).
enum class EffectGroup : int {
  EFFECT_NOT = -1,
  EFFECT_SCROLL = 0,
  EFFECT_CURVE = 1,
  EFFECT_COLOR = 2,
  EFFECT_WIPE = 3,
  EFFECT_SHAKE = 4,
  EFFECT_GRAYSCALE = 5,
  EFFECT_INVERT = 6,
  EFFECT_BOKASHI = 7,
  EFFECT_SHARP = 8,
  EFFECT_MOSAIC = 9,
  EFFECT_CANCEL = 10,
};

// One keyframe. A plain value record: copies are deep (the strings), the
// picture override is borrowed. Fields not given by the file or the layout
// keep these defaults: scale (0, 0), opaque white, no effect (EFFECT_NOT).
struct AnimationData {
  utility::String label{};       // a label that starts at this key ("" = none)
  int frameStart = 0;          // FlameStart: frame at which the key begins
  int frameLength = 0;         // FlameLength: frames over which it moves to the next key
  OriginMode originMode = OriginMode::ORIGIN_NONE;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  float rotation = 0.0f;       // degrees
  ColorMode colorMode = ColorMode::COLORMODE_NONE;
  platform::Rect imgRect{};      // source rectangle in the picture
  platform::Rect imgPos{};       // destination rectangle
  platform::ArgbColor color{};   // alpha, red, green, blue
  AnimationMode animationMode = AnimationMode::ANIMMODE_NOT;
  PassMode passMode = PassMode::PASSMODE_THROUGH;
  utility::String jumpLabel{};   // label that JUMPPLAY and JUMPSTOP go to
  int jumpFrame = 0;           // frame of jumpLabel, worked out when the timeline is compiled
  EffectGroup effectGroup = EffectGroup::EFFECT_NOT;
  std::array<int, 4> param1{};
  std::array<int, 4> param2{};
  graphics::TiledTexture* picture = nullptr;  // replaces the sprite's picture while current; not owned

  void SetLabel(const utility::String& v) { label = v; }
  void SetFrameStart(int v) { frameStart = v; }
  void SetFrameLength(int v) { frameLength = v; }
  void SetOriginMode(OriginMode v) { originMode = v; }
  void SetScale(float x, float y) { scaleX = x; scaleY = y; }
  void SetRotation(float v) { rotation = v; }
  void SetColorMode(ColorMode v) { colorMode = v; }
  void SetImgRect(const platform::Rect& v) { imgRect = v; }
  void SetImgPos(const platform::Rect& v) { imgPos = v; }
  void SetColor(const platform::ArgbColor& v) { color = v; }
  void SetAnimationMode(AnimationMode v) { animationMode = v; }
  void SetPassMode(PassMode v) { passMode = v; }
  void SetJumpLabel(const utility::String& v) { jumpLabel = v; }
  void SetJumpFrame(int v) { jumpFrame = v; }
  void SetEffectGroup(EffectGroup v) { effectGroup = v; }
  // Index 0..3; other indices are ignored.
  void SetParam1(int index, int v) {
    if (index >= 0 && index < 4) param1[static_cast<size_t>(index)] = v;
  }
  void SetParam2(int index, int v) {
    if (index >= 0 && index < 4) param2[static_cast<size_t>(index)] = v;
  }
};

// A named section of a timeline and the frame where it starts.
struct AnimLabel {
  utility::String name{};
  int frame = 0;
  bool operator==(const AnimLabel&) const = default;
};

// A point of the timeline where playback stops or jumps. jumpSegment is the
// index of the first segment at or after jumpFrame, -1 when there is none.
struct AnimSegment {
  int frame = 0;
  PassMode passMode = PassMode::PASSMODE_STOP;  // STOP, JUMPPLAY or JUMPSTOP
  int jumpFrame = 0;
  int jumpSegment = -1;
  bool operator==(const AnimSegment&) const = default;
};

}  // namespace gui
