#pragma once
// Sprite: a named picture with its own single-track motion (SpriteMotion),
// which places and fades the whole sprite, and two multi-track looks
// (AnimSprite), a normal one and one shown while the sprite is disabled.
// Drawing advances the clocks, so a sprite animates only while drawn.
// Sprites hold pointers to themselves (clock owners, draw context): they are
// neither copied nor moved; CopyFrom clones one into another.
#include <span>
#include <vector>

#include "engine/gui/anim_player.h"
#include "engine/gui/animation.h"
#include "engine/gui/widget.h"

namespace gui {

// Shows the label followed by " 指定のラベルはありません。" titled "エラーでございます".
void ReportMissingLabel(const utility::String& label);

// The clock a sprite's motion and its looks share: each playback call moves
// the AnimPlayer, then lays the owner's tracks out at its frame.
class TrackClock {
public:
  // AnimPlayer::Start; when a pass mode acted at frame 0 the frame is applied
  // (and the next Update ignores its time); otherwise the tracks show key 0.
  void Start(int frame, AnimEndCallback callback);
  bool PlayFrom(int frame, AnimEndCallback callback);
  bool ShowFrame(int frame);
  // A label the clock lacks shows the missing-label box and changes nothing (false).
  bool PlayLabel(const utility::String& label, AnimEndCallback callback);
  bool ShowLabel(const utility::String& label);
  void Update(int ms);

  AnimPlayer& GetPlayer() { return player_; }
  const AnimPlayer& GetPlayer() const { return player_; }

protected:
  TrackClock() = default;
  TrackClock(const TrackClock&) = default;
  TrackClock& operator=(const TrackClock&) = default;
  ~TrackClock() = default;

  AnimPlayer player_;

private:
  virtual std::span<Animation> ClockedTracks() = 0;
  void Apply();
};

// A sprite's motion: one clock and one track, plus the effect track that the
// scenario player attaches to a story layer (borrowed; null otherwise).
class SpriteMotion : public TrackClock {
public:
  void CopyFrom(const SpriteMotion& other);

  Animation& GetAnimation() { return track_; }
  const Animation& GetAnimation() const { return track_; }
  Animation* GetAttachedEffect() const { return attachedEffect_; }
  void SetAttachedEffect(Animation* effect) { attachedEffect_ = effect; }

private:
  std::span<Animation> ClockedTracks() override { return {&track_, 1}; }
  Animation track_;
  Animation* attachedEffect_ = nullptr;
};

// A look: tracks that share one clock, their bounds and the anchor point.
class AnimSprite : public TrackClock {
public:
  void CopyFrom(const AnimSprite& other);
  // Union of the tracks' pieces 0 (x, y from the destination, size from the source).
  void ComputeBounds();
  // The anchor of an origin mode (1..9) on the bounds; (0, 0) for any other mode.
  platform::PointF ComputeAnchor(OriginMode originMode);

  std::vector<Animation>& GetTracks() { return tracks_; }
  const std::vector<Animation>& GetTracks() const { return tracks_; }
  const platform::Rect& GetBounds() const { return bounds_; }
  platform::PointF GetAnchor() const { return anchor_; }

private:
  std::span<Animation> ClockedTracks() override { return tracks_; }
  std::vector<Animation> tracks_;
  platform::Rect bounds_;
  platform::PointF anchor_;
};

class Sprite : public Widget {
public:
  Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  ~Sprite() override = default;

  void Init(const utility::String& name, bool enabled, bool visible);
  // Hidden: false. Otherwise restarts the shown look from frame 0 without callback.
  bool RefreshLook();
  // The draw callback: renders the sprite when it has a picture and is visible.
  void Draw();
  void CopyFrom(const Sprite& other);
  // The normal look while enabled or when the disabled look has no tracks, else the disabled look.
  AnimSprite& GetShownLook();

  graphics::TiledTexture* GetTexture() const { return picture_; }
  void SetTexture(graphics::TiledTexture* picture) { picture_ = picture; }
  const utility::String& GetName() const { return name_; }
  void SetName(const utility::String& name) { name_ = name; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  SpriteMotion& GetMotion() { return motion_; }
  const SpriteMotion& GetMotion() const { return motion_; }
  AnimSprite& GetNormalLook() { return normalLook_; }
  AnimSprite& GetDisabledLook() { return disabledLook_; }

private:
  graphics::TiledTexture* picture_ = nullptr;  // borrowed; null draws nothing
  utility::String name_;
  SpriteMotion motion_;
  AnimSprite normalLook_;
  AnimSprite disabledLook_;
  bool enabled_ = true;
  bool visible_ = true;
};

}  // namespace gui
