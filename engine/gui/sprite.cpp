/*
 * Playback and drawing glue for sprites. TrackClock runs one AnimPlayer and, after each call that
 * moves it, lays out whichever tracks the subclass exposes through ClockedTracks: the single
 * motion track for SpriteMotion, and every look track for AnimSprite. A Sprite owns one motion and
 * two looks, and registers Draw as its draw callback. On each draw it hands its picture, itself
 * and the look chosen by the enabled flag to RenderSprite, which advances the clocks. AnimSprite
 * bounds and anchor are derived data that the renderer recomputes rather than copies.
 */
#include "engine/gui/sprite.h"

#include <algorithm>

#include "engine/platform/saturate.h"
#include "engine/gui/sprite_render.h"
#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"
#include "engine/platform/dx_graphics.h"

namespace gui {

// Both label lookups call this when FindLabel returns null, so the user sees a message box and the
// clock stays where it was.
void ReportMissingLabel(const utility::String& label) {
  const utility::String text = label + SJ(" 指定のラベルはありません。");
  platform::ShowMessageBox(text.View(), SJ("エラーでございます").View());
}

// ---- TrackClock

void TrackClock::Apply() {
  // Every clocked track gets the same frame and remainder, which keeps a look's tracks in step.
  for (Animation& track : ClockedTracks()) track.ApplyFrame(player_.GetCurrentFrame(), player_.GetRemainder());
}

void TrackClock::Start(int frame, AnimEndCallback callback) {
  // When the player reports that it acted, the frame is laid out at once so it shows before any
  // Update; otherwise the tracks are reset to key 0 without touching the player.
  if (player_.Start(frame, callback)) {
    Apply();
    player_.SetRestart(true);
  } else {
    for (Animation& track : ClockedTracks()) track.ShowKey(0);
  }
}

bool TrackClock::PlayFrom(int frame, AnimEndCallback callback) {
  // Apply runs only after a successful PlayFrom, so a rejected frame leaves the tracks as they
  // were.
  if (!player_.PlayFrom(frame, callback)) return false;
  Apply();
  player_.SetRestart(true);
  return true;
}

bool TrackClock::ShowFrame(int frame) {
  if (!player_.ShowFrame(frame)) return false;
  Apply();
  return true;
}

bool TrackClock::PlayLabel(const utility::String& label, AnimEndCallback callback) {
  const AnimLabel* found = player_.FindLabel(label);
  if (found == nullptr) {
    ReportMissingLabel(label);
    return false;
  }
  // Label playback is plain frame playback at the label's frame; callback and restart handling
  // come from PlayFrom.
  return PlayFrom(found->frame, callback);
}

bool TrackClock::ShowLabel(const utility::String& label) {
  const AnimLabel* found = player_.FindLabel(label);
  if (found == nullptr) {
    ReportMissingLabel(label);
    return false;
  }
  return ShowFrame(found->frame);
}

void TrackClock::Update(int ms) {
  // Tracks are laid out again only when Advance returns true.
  if (player_.Advance(ms)) Apply();
}

// ---- SpriteMotion

void SpriteMotion::CopyFrom(const SpriteMotion& other) {
  // The attached effect is borrowed and not copied, so the target keeps its own.
  track_.CopyFrom(other.track_);
  player_.CopyTimeline(other.player_);
}

// ---- AnimSprite

void AnimSprite::CopyFrom(const AnimSprite& other) {
  // The self check skips a self-assignment of the vector; bounds_ and anchor_ are not copied
  // because RenderPlain recomputes them every frame.
  if (this != &other) tracks_ = other.tracks_;
  player_.CopyTimeline(other.player_);
}

void AnimSprite::ComputeBounds() {
  if (tracks_.empty()) {
    bounds_ = {};
    return;
  }
  // 64-bit sums keep x + width from overflowing before saturation. Example: dest (10, 20) with
  // size 30x40 and dest (0, 50) with size 5x5 give left 0, top 20, right 40 and bottom 60, so the
  // bounds are {0, 20, 40, 40}.
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    const platform::Rect& dest = tracks_[i].GetPieceDest(0);
    const platform::Rect& src = tracks_[i].GetPieceRect(0);
    const int64_t r = int64_t{dest.x} + src.width;
    const int64_t b = int64_t{dest.y} + src.height;
    if (i == 0) {
      left = dest.x, top = dest.y, right = r, bottom = b;
    } else {
      left = std::min<int64_t>(left, dest.x), top = std::min<int64_t>(top, dest.y);
      right = std::max(right, r), bottom = std::max(bottom, b);
    }
  }
  bounds_ = {platform::SaturateInt(left), platform::SaturateInt(top), platform::SaturateInt(right - left), platform::SaturateInt(bottom - top)};
}

platform::PointF AnimSprite::ComputeAnchor(OriginMode originMode) {
  // Widened to 64 bits so x + w cannot overflow before the float conversion. With bounds {0, 20,
  // 40, 40}, centre-centre gives (20, 40); halves truncate, so a width of 5 gives 2.
  const int64_t x = bounds_.x, y = bounds_.y, w = bounds_.width, h = bounds_.height;
  int64_t ax = 0, ay = 0;
  switch (originMode) {
    case OriginMode::ORIGIN_LEFT_TOP: ax = x, ay = y; break;
    case OriginMode::ORIGIN_LEFT_CENTER: ax = x, ay = y + h / 2; break;
    case OriginMode::ORIGIN_LEFT_BOTTOM: ax = x, ay = y + h; break;
    case OriginMode::ORIGIN_CENTER_TOP: ax = x + w / 2, ay = y; break;
    case OriginMode::ORIGIN_CENTER_CENTER: ax = x + w / 2, ay = y + h / 2; break;
    case OriginMode::ORIGIN_CENTER_BOTTOM: ax = x + w / 2, ay = y + h; break;
    case OriginMode::ORIGIN_RIGHT_TOP: ax = x + w, ay = y; break;
    case OriginMode::ORIGIN_RIGHT_CENTER: ax = x + w, ay = y + h / 2; break;
    case OriginMode::ORIGIN_RIGHT_BOTTOM: ax = x + w, ay = y + h; break;
    default: break;
  }
  anchor_ = {static_cast<float>(ax), static_cast<float>(ay)};
  return anchor_;
}

// ---- Sprite

Sprite::Sprite() {
  SetKind(WidgetKind::kSprite);
  SetTypeName("Sprite");
  // Each clock's player gets this sprite as its owner, which is why a Sprite can be neither copied
  // nor moved.
  motion_.GetPlayer().SetOwner(this);
  normalLook_.GetPlayer().SetOwner(this);
  disabledLook_.GetPlayer().SetOwner(this);
  // Registers Draw with this sprite as its owner, so FireDraw calls Draw on this sprite.
  SetDrawCallback<&Sprite::Draw>(this);
}

void Sprite::Init(const utility::String& name, bool enabled, bool visible) {
  name_ = name;
  enabled_ = enabled;
  visible_ = visible;
}

AnimSprite& Sprite::GetShownLook() {
  // Parsed as (enabled_ || empty) ? normal : disabled.
  return enabled_ || disabledLook_.GetTracks().empty() ? normalLook_ : disabledLook_;
}

bool Sprite::RefreshLook() {
  if (!visible_) return false;
  // A hidden sprite leaves its look clocks untouched.
  GetShownLook().Start(0, nullptr);
  return true;
}

void Sprite::Draw() {
  if (picture_ == nullptr || !visible_) return;
  // The platform frame time is the step by which every clock advances in this draw.
  RenderSprite(picture_, *this, GetShownLook(), platform::GetFrameTime());
}

void Sprite::CopyFrom(const Sprite& other) {
  // Kind, type name and callbacks stay as the constructor set them, so their owners still point at
  // this sprite.
  if (this == &other) return;
  picture_ = other.picture_;
  name_ = other.name_;
  enabled_ = other.enabled_;
  visible_ = other.visible_;
  motion_.CopyFrom(other.motion_);
  normalLook_.CopyFrom(other.normalLook_);
  disabledLook_.CopyFrom(other.disabledLook_);
}

}  // namespace gui
