/*
 * Turns an animation's keys into the current drawing state of one picture: rectangles, colour,
 * scale, rotation and effect parameters. ApplyFrame takes the first key at or after the frame. It
 * either shows that key, interpolates linearly from the key before it, or follows a quadratic
 * curve over three keys. UpdateEffect then moves the time-based effects (slide, wrapping scroll,
 * crossfade) on by milliseconds. The scroll uses four pieces in source_ and dest_: 0 the main
 * piece, 1 its horizontal wrap, 2 its vertical wrap, 3 the corner.
 */
#include "engine/gui/animation.h"

#include <cmath>

#include "engine/gui/anim_player.h"
#include "engine/gui/picture_hooks.h"
#include "engine/platform/saturate.h"

namespace gui {

namespace {

// prev + (int)(t * (next - prev)), truncated towards zero, when they differ.
int Lerp(int prev, int next, float t) {
  if (prev == next) return prev;
  // The difference is taken in 64 bits so extreme ints cannot overflow; e.g. 10 to 20 at t 0.46
  // gives 10 + (int)4.6 = 14.
  const float step = static_cast<float>(int64_t{next} - prev) * t;
  return platform::SaturateInt(int64_t{prev} + platform::TruncateToInt(step));
}

float LerpF(float prev, float next, float t) { return prev == next ? prev : prev + t * (next - prev); }

// Keeps the low 8 bits, e.g. 300 gives 44 and -1 gives 255.
uint8_t Byte(int v) { return static_cast<uint8_t>(v); }

// (1-t)^2 a + 2(1-t)t b + t^2 c; the first value when all three are equal.
double Bezier(double a, double b, double c, double t) {
  if (a == b && b == c) return a;
  const double u = 1.0 - t;
  // E.g. 0, 100, 0 at t 0.5: 0.25 * 0 + 0.5 * 100 + 0.25 * 0 = 50; b pulls the curve but is not
  // passed through.
  return u * u * a + 2.0 * u * t * b + t * t * c;
}

// Equal inputs are returned exactly; otherwise the result is truncated toward zero.
int BezierInt(int a, int b, int c, double t) { return a == b && b == c ? a : platform::TruncateToInt(Bezier(a, b, c, t)); }

}  // namespace

// Delegates to assignment, so currentKey_ is rebased in one place.
Animation::Animation(const Animation& other) { *this = other; }

Animation& Animation::operator=(const Animation& other) {
  if (this == &other) return *this;
  const AnimationData* key = other.currentKey_;
  effectState_ = other.effectState_;
  effectPicture_ = other.effectPicture_;
  keyPicture_ = other.keyPicture_;
  lastFrame_ = other.lastFrame_;
  currentFrame_ = other.currentFrame_;
  keys_ = other.keys_;
  curveActive_ = other.curveActive_;
  curveStart_ = other.curveStart_;
  curveEnd_ = other.curveEnd_;
  curveKey_ = other.curveKey_;
  originMode_ = other.originMode_;
  scaleX_ = other.scaleX_;
  scaleY_ = other.scaleY_;
  rotation_ = other.rotation_;
  colorMode_ = other.colorMode_;
  source_ = other.source_;
  dest_ = other.dest_;
  offsetX_ = other.offsetX_;
  offsetY_ = other.offsetY_;
  positionX_ = other.positionX_;
  positionY_ = other.positionY_;
  color_ = other.color_;
  fullPicture_ = other.fullPicture_;
  param1_ = other.param1_;
  param2_ = other.param2_;
  currentKey_ = key;
  // A currentKey_ pointing into other's keys is moved to the same index in this copy's keys_, e.g.
  // other.keys_.data() + 3 becomes keys_.data() + 3; any other pointer is copied as is.
  if (key != nullptr && !other.keys_.empty() && key >= other.keys_.data() &&
      key < other.keys_.data() + other.keys_.size()) {
    currentKey_ = keys_.data() + (key - other.keys_.data());
  }
  keyIndex_ = other.keyIndex_;
  scrollActive_ = other.scrollActive_;
  view_ = other.view_;
  clip_ = other.clip_;
  startX_ = other.startX_;
  startY_ = other.startY_;
  targetX_ = other.targetX_;
  targetY_ = other.targetY_;
  pieceActive_ = other.pieceActive_;
  crossfadeActive_ = other.crossfadeActive_;
  saved_ = other.saved_;
  return *this;
}

const AnimationData* Animation::GetCurveKey(int i) const {
  // Only while a curve is active, for i 0..2 counted from curveKey_, and only if that key still
  // exists.
  if (!curveActive_ || i < 0 || i > 2 || curveKey_ + i >= static_cast<int>(keys_.size())) return nullptr;
  return &keys_[static_cast<size_t>(curveKey_ + i)];
}

void Animation::ApplyFrame(int frame, int ms) {
  // With no timeline nothing changes, not even the frame.
  if (lastFrame_ == 0) return;
  // Past the end the frame becomes -1, which UpdateEffect treats as no frame.
  if (frame > lastFrame_) {
    currentFrame_ = -1;
    return;
  }
  currentFrame_ = frame;
  if (frame < 0) return;

  const int count = static_cast<int>(keys_.size());
  int i = 0;
  while (i < count && keys_[static_cast<size_t>(i)].frameStart < currentFrame_) ++i;
  // Past the last key's start nothing is updated, and the state of the last applied frame stays.
  if (i == count) return;
  const AnimationData& key = keys_[static_cast<size_t>(i)];

  // A curve needs its two following keys; without them the key plays as an ordinary one.
  if (key.effectGroup == EffectGroup::EFFECT_CURVE && key.frameStart == currentFrame_ && i + 2 < count) {
    curveActive_ = true;
    curveStart_ = key.frameStart;
    curveEnd_ = keys_[static_cast<size_t>(i + 2)].frameStart;
    curveKey_ = i;
  } else if (curveActive_ && !(curveStart_ < currentFrame_ && currentFrame_ < curveEnd_)) {
    curveActive_ = false;
  }
  if (curveActive_) {
    InterpolateCurve(ms);
    return;
  }

  // Between keys the previous key p governs: interpolated toward key, or held as is when p's mode
  // is ANIMMODE_NOT.
  if (i > 0 && key.frameStart != currentFrame_) {
    const AnimationData& p = keys_[static_cast<size_t>(i - 1)];
    if (p.animationMode != AnimationMode::ANIMMODE_NOT) {
      InterpolateLinear(ms, key, p);
    } else {
      if (p.effectGroup != EffectGroup::EFFECT_SCROLL) dest_[0] = p.imgPos;
      scaleX_ = p.scaleX;
      scaleY_ = p.scaleY;
      rotation_ = p.rotation;
      color_ = p.color;
      // The saved alpha is the complement of the shown alpha, e.g. 200 gives 55.
      saved_.colour.alpha = Byte(255 - p.color.alpha);
    }
    originMode_ = p.originMode;
    colorMode_ = p.colorMode;
    if (p.effectGroup != EffectGroup::EFFECT_SCROLL) source_[0] = p.imgRect;
    currentKey_ = &p;
    scrollActive_ = false;
    // inBetween lets a mode-1 wipe work its step out from the frame's place in the key.
    ApplyEffectParams(p, i, true);
  } else {
    // On a key's own frame, or before the first key, that key is shown as is.
    ShowKey(i);
    currentKey_ = &key;
    scrollActive_ = false;
    ApplyEffectParams(key, i, false);
  }
  // Set last, so ApplyEffectParams can tell the first frame on a key (keyIndex_ != index) from the
  // frames after it.
  keyIndex_ = i;
}

void Animation::ApplyEffectParams(const AnimationData& q, int index, bool inBetween) {
  const bool first = keyIndex_ != index;
  switch (q.effectGroup) {
    case EffectGroup::EFFECT_SCROLL:
      scrollActive_ = true;
      param1_[0] = q.param1[0];
      param1_[1] = q.param1[1];
      param2_[0] = q.param2[0];
      break;
    case EffectGroup::EFFECT_WIPE: {
      const int m = q.param1[0];
      // Wipe modes other than 1 and 2 leave param1_[0] alone; e.g. mode 1 with a key at 10 of
      // length 16, at frame 14: 8 * 4 / 16 = 2.
      if (m != 1 && m != 2) break;
      if (first) {
        param1_[0] = 0;
      } else if (m == 2) {
        // Mode 2 counts one step per applied frame after the first.
        ++param1_[0];
      } else if (inBetween) {
        // Eight wipe steps over the key's length; a zero length counts as done.
        param1_[0] = q.frameLength > 0
                         ? platform::TruncateToInt(8.0 * (static_cast<double>(currentFrame_) - q.frameStart) / q.frameLength)
                         : 8;
      }
      break;
    }
    case EffectGroup::EFFECT_SHAKE:
      // Shake counts frames from 1 on the first frame of a key.
      param1_[0] = first ? 1 : param1_[0] + 1;
      break;
    default:
      param1_[0] = q.param1[0];
      param2_[0] = q.param2[0];
      break;
  }
}

void Animation::ShowKey(int index) {
  if (index < 0 || index >= static_cast<int>(keys_.size())) return;
  const AnimationData& k = keys_[static_cast<size_t>(index)];
  originMode_ = k.originMode;
  scaleX_ = k.scaleX;
  scaleY_ = k.scaleY;
  rotation_ = k.rotation;
  colorMode_ = k.colorMode;
  // Scroll keys leave source and destination to the scroll effect.
  if (k.effectGroup != EffectGroup::EFFECT_SCROLL) {
    source_[0] = k.imgRect;
    // ANIMMODE_COLOR keeps the current position, so a colour-only key does not move the picture.
    if (k.animationMode != AnimationMode::ANIMMODE_COLOR) dest_[0] = k.imgPos;
  }
  keyPicture_ = k.picture;
  color_ = k.color;
  saved_.colour.alpha = Byte(255 - k.color.alpha);
  currentKey_ = &k;
  scrollActive_ = false;
  if (k.effectGroup == EffectGroup::EFFECT_SCROLL) {
    scrollActive_ = true;
    param1_[0] = k.param1[0];
    param1_[1] = k.param1[1];
    param2_[0] = k.param2[0];
  } else if (k.effectGroup != EffectGroup::EFFECT_WIPE && k.effectGroup != EffectGroup::EFFECT_SHAKE) {
    param1_[0] = k.param1[0];
    param2_[0] = k.param2[0];
  }
}

void Animation::InterpolateLinear(int ms, const AnimationData& next, const AnimationData& prev) {
  // The previous key's length sets the pace; a zero length means the move is already done.
  const float t = prev.frameLength > 0
                      ? static_cast<float>((int64_t{currentFrame_} - prev.frameStart) * kFrameMs + ms) /
                            static_cast<float>(int64_t{prev.frameLength} * kFrameMs)
                      : 1.0f;
  // t = ((frame - start) * 33 + ms) / (length * 33), e.g. start 10, length 4, frame 12, ms 11: 77
  // / 132 ≈ 0.583, so x from 0 to 100 gives 58.
  const int x = Lerp(prev.imgPos.x, next.imgPos.x, t);
  const int y = Lerp(prev.imgPos.y, next.imgPos.y, t);
  // Scroll and colour-only keys keep the position; the size comes from the next key.
  if (prev.effectGroup != EffectGroup::EFFECT_SCROLL && prev.animationMode != AnimationMode::ANIMMODE_COLOR) {
    dest_[0] = {x, y, next.imgPos.width, next.imgPos.height};
  }
  color_.alpha = Byte(Lerp(prev.color.alpha, next.color.alpha, t));
  color_.red = Byte(Lerp(prev.color.red, next.color.red, t));
  color_.green = Byte(Lerp(prev.color.green, next.color.green, t));
  color_.blue = Byte(Lerp(prev.color.blue, next.color.blue, t));
  // Crossfade keeps the saved alpha at 255 minus the shown alpha.
  if (prev.animationMode == AnimationMode::ANIMMODE_CEOSSFADE) saved_.colour.alpha = Byte(255 - color_.alpha);
  scaleX_ = LerpF(prev.scaleX, next.scaleX, t);
  scaleY_ = LerpF(prev.scaleY, next.scaleY, t);
  rotation_ = LerpF(prev.rotation, next.rotation, t);
}

void Animation::InterpolateCurve(int ms) {
  if (!curveActive_ || curveKey_ < 0 || curveKey_ + 2 >= static_cast<int>(keys_.size())) {
    curveActive_ = false;  // the keys changed under the curve
    return;
  }
  const AnimationData& a = keys_[static_cast<size_t>(curveKey_)];
  const AnimationData& b = keys_[static_cast<size_t>(curveKey_ + 1)];
  const AnimationData& c = keys_[static_cast<size_t>(curveKey_ + 2)];
  // t runs over the whole curve, e.g. curve 0..20 at frame 10, ms 0: t = 330 / 660 = 0.5.
  const int64_t span = int64_t{curveEnd_} - curveStart_;
  const double t = span > 0 ? static_cast<double>((int64_t{currentFrame_} - curveStart_) * kFrameMs + ms) /
                                  static_cast<double>(span * kFrameMs)
                            : 1.0;
  const int x = BezierInt(a.imgPos.x, b.imgPos.x, c.imgPos.x, t);
  const int y = BezierInt(a.imgPos.y, b.imgPos.y, c.imgPos.y, t);
  color_.alpha = Byte(BezierInt(a.color.alpha, b.color.alpha, c.color.alpha, t));
  color_.red = Byte(BezierInt(a.color.red, b.color.red, c.color.red, t));
  color_.green = Byte(BezierInt(a.color.green, b.color.green, c.color.green, t));
  color_.blue = Byte(BezierInt(a.color.blue, b.color.blue, c.color.blue, t));
  scaleX_ = static_cast<float>(Bezier(a.scaleX, b.scaleX, c.scaleX, t));
  scaleY_ = static_cast<float>(Bezier(a.scaleY, b.scaleY, c.scaleY, t));
  rotation_ = static_cast<float>(Bezier(a.rotation, b.rotation, c.rotation, t));
  // Width and height come from the first curve key.
  dest_[0] = {x, y, a.imgPos.width, a.imgPos.height};
}

void Animation::StartScroll(int x, int y, const platform::Rect& view, EffectState state, int targetX, int targetY,
                            const platform::Rect* clip) {
  startX_ = x;
  startY_ = y;
  view_ = view;
  offsetX_ = x;
  offsetY_ = y;
  effectState_ = state;
  targetX_ = targetX;
  targetY_ = targetY;
  // Without a clip the previous clip is kept.
  if (clip != nullptr) clip_ = *clip;
  // All four pieces start from the whole view at (x, y) with the wrapped pieces off; only the
  // destination positions are set.
  for (size_t i = 0; i < 4; ++i) {
    source_[i] = view;
    dest_[i].x = x;
    dest_[i].y = y;
    pieceActive_[i] = false;
  }
}

void Animation::UpdateEffect(int ms) {
  if (lastFrame_ == 0 || currentFrame_ < 0) return;
  // Milliseconds to seconds; param1_ speeds are per second, e.g. -120 over 50 ms moves the offset
  // by -6.
  const double s = ms / 1000.0;
  if (scrollActive_ && effectPicture_ != nullptr) {
    if (effectState_ == EffectState::EFFECT_STATE_SLIDE) {
      bool arrived[2] = {true, true};
      for (int axis = 0; axis < 2; ++axis) {
        const double v = param1_[static_cast<size_t>(axis)];
        // A zero-speed axis keeps its offset and counts as arrived.
        if (v == 0) continue;
        double& o = axis == 0 ? offsetX_ : offsetY_;
        const int c = axis == 0 ? clip_.x : clip_.y;
        const int r = axis == 0 ? view_.x : view_.y;
        const int g = axis == 0 ? targetX_ : targetY_;
        int platform::Rect::*pos = axis == 0 ? &platform::Rect::x : &platform::Rect::y;
        o = platform::ClampOffset(o + v * s);
        // Pieces 0 and 1 get the same values on this axis.
        for (size_t piece = 0; piece < 2; ++piece) {
          if (v < 0) {
            // Moving negative past the clip edge c: the piece is drawn from c and its source is
            // cut by c - o, e.g. c 100, o 80 gives dest 100, source 20.
            if (o < c) {
              dest_[piece].*pos = c;
              source_[piece].*pos = platform::TruncateToInt(c - o);
            } else {
              dest_[piece].*pos = platform::TruncateToInt(o);
            }
          } else {
            // E.g. r 640, c 0, o 700: w = -60, so the source starts at 0 and dest is 700 - 640 =
            // 60.
            const int w = platform::TruncateToInt(static_cast<double>(r) - c - o);
            if (w < 0) {
              source_[piece].*pos = 0;
              dest_[piece].*pos = platform::TruncateToInt(std::trunc(o) - r);
            } else if (c < o) {
              dest_[piece].*pos = c;
              source_[piece].*pos = w;
            } else {
              dest_[piece].*pos = platform::TruncateToInt(o);
            }
          }
        }
        // Arrival means the offset has reached the target in the direction of travel.
        arrived[axis] = v < 0 ? g >= o : g <= o;
      }
      if (arrived[0] && arrived[1]) effectState_ = EffectState::EFFECT_STATE_ARRIVED;
    } else if (effectState_ == EffectState::EFFECT_STATE_SCROLL) {
      StepScroll(s);
    }
  }
  if (crossfadeActive_ && effectPicture_ != nullptr) {
    saved_.Update(ms, PictureWidth(effectPicture_), PictureHeight(effectPicture_));
    // The alpha ramps over the duration, e.g. 250 of 1000 ms gives 63; at or past the duration it
    // turns opaque and the previous picture grid is released, so a duration of 0 ends on the first
    // update.
    const int elapsed = saved_.crossfadeElapsed + ms;
    if (saved_.crossfadeDuration <= elapsed) {
      crossfadeActive_ = false;
      color_.alpha = 255;
      ReleasePreviousGrid(effectPicture_);
    } else {
      saved_.crossfadeElapsed = elapsed;
      color_.alpha = Byte(static_cast<int>(static_cast<double>(elapsed) / saved_.crossfadeDuration * 255.0));
    }
  }
}

void Animation::StepScroll(double s) {
  struct Axis {
    int platform::Rect::*pos;
    int platform::Rect::*len;
  };
  // Applies one axis's case to the main piece m and the wrapped piece w.
  const auto step = [&](const Axis& a, double& o, double v, int view, int r, int start, int picture, bool vertical,
                        size_t m, size_t w) {
    // E.g. view 640 at r 0 with start 0 and o -100: the main piece shows 540 from 0, placed at
    // 100, and the wrap shows the picture's last 100, placed at 0.
    const auto splitAtStart = [&] {
      source_[m].*a.pos = r;
      source_[m].*a.len = platform::TruncateToInt(view + std::trunc(o));
      dest_[m].*a.pos = platform::TruncateToInt(-o);
      source_[w].*a.len = view - source_[m].*a.len;
      source_[w].*a.pos = picture - source_[w].*a.len;
      dest_[w].*a.pos = start;
      pieceActive_[w] = true;
    };
    // E.g. picture 1000, view 640, source at 500: the main piece keeps 500, and the wrap shows 140
    // from r, placed at 500.
    const auto splitAtEnd = [&] {
      source_[w].*a.len = view - (picture - source_[m].*a.pos);
      source_[m].*a.len = view - source_[w].*a.len;
      source_[w].*a.pos = r;
      dest_[m].*a.pos = start;
      dest_[w].*a.pos = source_[m].*a.len;
      pieceActive_[w] = true;
    };
    const auto whole = [&] {
      source_[m].*a.pos = platform::TruncateToInt(o);
      source_[m].*a.len = view;
      source_[w].*a.pos = r;
      source_[w].*a.len = 0;
      dest_[m].*a.pos = start;
      dest_[w].*a.pos = start;
      pieceActive_[w] = false;
    };
    // splitAtEnd reads the main piece's position set here, so this assignment comes first.
    source_[m].*a.pos = platform::TruncateToInt(o);
    if (v > 0 && o < start) {
      splitAtStart();
    } else if (v > 0 && o + view > picture) {
      if (o >= picture) {
        // Fully past the end, a vertical offset wraps back by one picture height while a
        // horizontal one resets to the start.
        o = vertical ? o - picture : start;
        whole();
      } else {
        splitAtEnd();
      }
    } else if (v < 0 && o + view > picture) {
      splitAtEnd();
    } else if (v < 0 && o < start) {
      if (o + view <= start) {
        // Fully before the start while moving negative: the offset jumps to the last whole view of
        // the picture.
        o = picture - view;
        whole();
      } else {
        splitAtStart();
      }
    }
  };
  // Member pointers let the one step function serve both axes.
  static constexpr Axis kX{&platform::Rect::x, &platform::Rect::width};
  static constexpr Axis kY{&platform::Rect::y, &platform::Rect::height};

  const double vx = param1_[0];
  if (vx != 0) {
    offsetX_ = platform::ClampOffset(offsetX_ + vx * s);
    step(kX, offsetX_, vx, view_.width, view_.x, startX_, PictureWidth(effectPicture_), false, 0, 1);
    // Pieces 2 and 3 take the horizontal layout of pieces 0 and 1, since they are the vertical
    // wraps of the same two columns.
    for (size_t i = 0; i < 2; ++i) {
      source_[i + 2].x = source_[i].x;
      source_[i + 2].width = source_[i].width;
      dest_[i + 2].x = dest_[i].x;
      dest_[i + 2].width = dest_[i].width;
    }
  }
  const double vy = param1_[1];
  if (vy != 0) {
    offsetY_ = platform::ClampOffset(offsetY_ + vy * s);
    // Whether a horizontal wrap exists is read before the vertical step changes anything.
    const bool both = pieceActive_[1];
    // The offset after this frame's move, before step may reset it, so the second column starts
    // from the same value.
    const double before = offsetY_;
    step(kY, offsetY_, vy, view_.height, view_.y, startY_, PictureHeight(effectPicture_), true, 0, 2);
    if (both) {
      // The wrapped column follows the same vertical case from the same offset.
      double o = before;
      step(kY, o, vy, view_.height, view_.y, startY_, PictureHeight(effectPicture_), true, 1, 3);
    }
    // The corner piece is on only when both wraps are.
    pieceActive_[3] = pieceActive_[1] && pieceActive_[2];
  }
}

void Animation::SaveStateFrom(const Animation& src) {
  // Copies all four pieces and both parameter arrays.
  saved_.offsetX = src.offsetX_;
  saved_.offsetY = src.offsetY_;
  saved_.colour = src.color_;
  saved_.source = src.source_;
  saved_.dest = src.dest_;
  saved_.params1 = src.param1_;
  saved_.params2 = src.param2_;
  saved_.pieceActive = src.pieceActive_;
  saved_.scroll = src.scrollActive_;
}

// Crossfades from this animation's own current state.
void Animation::StartCrossfade(int ms) { StartCrossfadeFrom(ms, *this); }

void Animation::StartCrossfadeFrom(int ms, const Animation& other) {
  crossfadeActive_ = true;
  saved_.crossfadeDuration = ms;
  saved_.crossfadeElapsed = 0;
  SaveStateFrom(other);
}

void Animation::CopyPreviousState(const Animation& other) {
  saved_.offsetX = other.offsetX_;
  saved_.offsetY = other.offsetY_;
  saved_.colour = other.color_;
  // Only piece 0 is copied, and it is marked active.
  saved_.source[0] = other.source_[0];
  saved_.dest[0] = other.dest_[0];
  saved_.params1[0] = other.param1_[0];
  saved_.params2[0] = other.param2_[0];
  saved_.pieceActive[0] = true;
}

void Animation::CopyFrom(const Animation& other) {
  lastFrame_ = other.lastFrame_;
  originMode_ = other.originMode_;
  scaleX_ = other.scaleX_;
  scaleY_ = other.scaleY_;
  rotation_ = other.rotation_;
  colorMode_ = other.colorMode_;
  source_[0] = other.source_[0];
  dest_[0] = other.dest_[0];
  color_ = other.color_;
  // A self-copy skips the keys; otherwise keys are copied, currentKey_ cleared and the curve
  // turned off, so no pointer into the other's keys is kept.
  if (this != &other) {
    keys_ = other.keys_;
    currentKey_ = nullptr;
    curveActive_ = false;
  }
}

}  // namespace gui
