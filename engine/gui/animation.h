#pragma once
// Animation: one track. An ordered list of keyframes and the current values
// the track computes from them for a frame (rectangles, scale, rotation,
// colour, origin mode, effect state), interpolated linearly or along a
// quadratic curve. It also carries the scrolling/sliding picture (up to four
// pieces) and the cross-fade from a previous picture. Drawing reads only the
// current values. Picture pointers are borrowed.
#include <array>
#include <vector>

#include "engine/gui/animation_data.h"
#include "engine/graphics/bg_scroll.h"

namespace gui {

// What the scrolling picture does: nothing, scroll, slide towards a target,
// or rest at the target after a slide.
enum class EffectState : int {
  EFFECT_STATE_NONE = 0,
  EFFECT_STATE_SCROLL = 1,
  EFFECT_STATE_SLIDE = 2,
  EFFECT_STATE_ARRIVED = 3,
};

class Animation {
public:
  // Sets the track to `frame` plus `ms` milliseconds (0..32) into it.
  void ApplyFrame(int frame, int ms);
  // Copies key `index`'s values into the track; nothing for a missing key.
  void ShowKey(int index);
  void InterpolateLinear(int ms, const AnimationData& next, const AnimationData& prev);
  void InterpolateCurve(int ms);
  // One step of the scroll or slide and of the cross-fade (called once per frame).
  void UpdateEffect(int ms);
  // Arms a scroll (EFFECT_STATE_SCROLL) or slide (EFFECT_STATE_SLIDE) starting at (x, y) over `view`.
  void StartScroll(int x, int y, const platform::Rect& view, EffectState state, int targetX, int targetY,
                   const platform::Rect* clip);
  void StartCrossfade(int ms);
  void StartCrossfadeFrom(int ms, const Animation& other);
  void CopyPreviousState(const Animation& other);
  void CopyFrom(const Animation& other);

  std::vector<AnimationData>& GetKeys() { return keys_; }
  const std::vector<AnimationData>& GetKeys() const { return keys_; }
  int GetLastFrame() const { return lastFrame_; }
  void SetLastFrame(int frame) { lastFrame_ = frame; }
  int GetCurrentFrame() const { return currentFrame_; }
  int GetKeyIndex() const { return keyIndex_; }

  platform::ArgbColor& GetColor() { return color_; }  // writable: scenes fade sprites through it
  const platform::ArgbColor& GetColor() const { return color_; }
  void SetColor(const platform::ArgbColor& color) { color_ = color; }
  // Extra displacement of a sprite's whole look (set by the battle), pixels.
  double& GetPositionX() { return positionX_; }
  double& GetPositionY() { return positionY_; }
  double GetPositionX() const { return positionX_; }
  double GetPositionY() const { return positionY_; }
  OriginMode GetOriginMode() const { return originMode_; }
  void SetOriginMode(OriginMode mode) { originMode_ = mode; }
  float GetScaleX() const { return scaleX_; }
  float GetScaleY() const { return scaleY_; }
  void SetScale(float x, float y) { scaleX_ = x; scaleY_ = y; }
  float GetRotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  ColorMode GetColorMode() const { return colorMode_; }
  void SetColorMode(ColorMode mode) { colorMode_ = mode; }

  // Piece rectangles, index 0..3 (piece 0 is the track's own ImgRect / ImgPos).
  const platform::Rect& GetPieceRect(int piece) const { return source_[Piece(piece)]; }
  const platform::Rect& GetPieceDest(int piece) const { return dest_[Piece(piece)]; }
  void SetPieceRect(const platform::Rect& rect) { source_[0] = rect; }
  void SetPieceDest(const platform::Rect& rect) { dest_[0] = rect; }
  bool IsPieceActive(int piece) const { return pieceActive_[Piece(piece)]; }

  void SetClipRect(const platform::Rect& clip) { clip_ = clip; }
  void SetSlideTarget(int x, int y) { targetX_ = x; targetY_ = y; }
  bool IsFullPicture() const { return fullPicture_; }
  void SetFullPicture(bool full) { fullPicture_ = full; }
  bool IsScrollActive() const { return scrollActive_; }
  EffectState GetEffectState() const { return effectState_; }
  // Turns a running scroll into a slide (EFFECT_STATE_SLIDE) or back, keeping its position.
  void SetEffectState(EffectState state) { effectState_ = state; }
  double GetScrollOffsetX() const { return offsetX_; }
  double GetScrollOffsetY() const { return offsetY_; }

  int GetEffectParam1(int i) const { return param1_[Piece(i)]; }
  void SetEffectParam1(int i, int value) { param1_[Piece(i)] = value; }
  int GetEffectParam2(int i) const { return param2_[Piece(i)]; }

  const AnimationData* GetCurrentKey() const { return currentKey_; }
  void SetCurrentKey(const AnimationData* key) { currentKey_ = key; }

  bool IsCurveActive() const { return curveActive_; }
  int GetCurveLength() const { return curveEnd_ - curveStart_; }
  // Curve key 0..2; null when no curve is active.
  const AnimationData* GetCurveKey(int i) const;

  bool HasSavedScroll() const { return crossfadeActive_; }
  graphics::BgScroll& GetSavedScroll() { return saved_; }
  const graphics::BgScroll& GetSavedScroll() const { return saved_; }

  graphics::TiledTexture* GetEffectPicture() const { return effectPicture_; }
  void SetEffectPicture(graphics::TiledTexture* picture) { effectPicture_ = picture; }
  graphics::TiledTexture* GetKeyPicture() const { return keyPicture_; }
  // The current key's own picture, until the track next applies a key (null: the sprite's).
  void SetKeyPicture(graphics::TiledTexture* picture) { keyPicture_ = picture; }

  Animation() = default;
  // Copies keep every value; the current key is re-pointed into the copy's own keys.
  Animation(const Animation& other);
  Animation& operator=(const Animation& other);

private:
  static size_t Piece(int i) { return static_cast<size_t>(i & 3); }
  void ApplyEffectParams(const AnimationData& key, int index, bool inBetween);
  void SaveStateFrom(const Animation& source);
  void StepScroll(double seconds);

  EffectState effectState_ = EffectState::EFFECT_STATE_NONE;
  graphics::TiledTexture* effectPicture_ = nullptr;
  graphics::TiledTexture* keyPicture_ = nullptr;
  int lastFrame_ = 0;
  int currentFrame_ = 0;
  std::vector<AnimationData> keys_;
  bool curveActive_ = false;
  int curveStart_ = 0;
  int curveEnd_ = 0;
  int curveKey_ = 0;  // index of the first of the three curve keys
  OriginMode originMode_ = OriginMode::ORIGIN_NONE;
  float scaleX_ = 0.0f;
  float scaleY_ = 0.0f;
  float rotation_ = 0.0f;
  ColorMode colorMode_ = ColorMode::COLORMODE_NONE;
  std::array<platform::Rect, 4> source_{};
  std::array<platform::Rect, 4> dest_{};
  double offsetX_ = 0.0;
  double offsetY_ = 0.0;
  double positionX_ = 0.0;
  double positionY_ = 0.0;
  platform::ArgbColor color_;
  bool fullPicture_ = false;
  std::array<int, 4> param1_{};
  std::array<int, 4> param2_{};
  const AnimationData* currentKey_ = nullptr;
  int keyIndex_ = -1;
  bool scrollActive_ = false;
  platform::Rect view_;
  platform::Rect clip_;
  int startX_ = 0;
  int startY_ = 0;
  int targetX_ = 0;
  int targetY_ = 0;
  std::array<bool, 4> pieceActive_{};
  bool crossfadeActive_ = false;
  graphics::BgScroll saved_;
};

}  // namespace gui
