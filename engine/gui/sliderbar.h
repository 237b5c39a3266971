#pragma once
// A horizontal slider: a sprite with a fill look drawn over it. The fill
// look's first track defines the bar: its destination rectangle 0 is the
// bar's area relative to the slider's motion position, and the width of its
// source rectangle 0 is how much of the fill picture shows (0..bar width).
// The value runs between a low and a high end (doubles).
#include "engine/gui/sprite.h"

namespace gui {

class Sliderbar : public Sprite {
public:
  Sliderbar();
  AnimSprite& GetFillLook() { return fillLook_; }
  const AnimSprite& GetFillLook() const { return fillLook_; }
  // Stores the three and sets the fill width: 0 at or below `low`, the
  // truncated share of the bar between the ends, unchanged at or above
  // `high`. With low >= high only the ends apply (no division).
  void SetValue(double value, double low, double high);
  double GetValue() const { return value_; }
  double GetLow() const { return low_; }
  double GetHigh() const { return high_; }
  // Sets value and fill width from a mouse position (client coordinates);
  // only x counts. Left of the bar: low end, right of it: high end.
  void DragTo(const platform::Point& point);
  // The bar's area on screen (motion position + bar rectangle), for hit tests.
  platform::Rect GetBarRect() const;
  // The draw callback: the sprite, then the fill look over it.
  void Draw();

private:
  // The fill look's first track; null while the look has none.
  Animation* FillTrack();
  const Animation* FillTrack() const;
  void SetFillWidth(int width);

  AnimSprite fillLook_;
  double value_ = 0.0;
  double low_ = 0.0;
  double high_ = 0.0;
};

}  // namespace gui
