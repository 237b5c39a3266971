/*
 * Implements the slider: the constructor routes the draw callback to Draw, and SetValue and DragTo
 * turn a value or a mouse x into the fill track's source width. GetBarRect gives the scene its hit
 * area. Every fill operation does nothing while the fill look has no tracks.
 */
#include "engine/gui/sliderbar.h"

#include "engine/gui/sprite_render.h"
#include "engine/platform/dx_graphics.h"

namespace gui {

Sliderbar::Sliderbar() {
  SetKind(WidgetKind::kSlider);
  SetTypeName("Sliderbar");
  fillLook_.GetPlayer().SetOwner(this);
  SetDrawCallback<&Sliderbar::Draw>(this);
}

Animation* Sliderbar::FillTrack() { return fillLook_.GetTracks().empty() ? nullptr : &fillLook_.GetTracks()[0]; }

const Animation* Sliderbar::FillTrack() const {
  return fillLook_.GetTracks().empty() ? nullptr : &fillLook_.GetTracks()[0];
}

void Sliderbar::SetFillWidth(int width) {
  Animation* track = FillTrack();
  if (track == nullptr) return;
  platform::Rect source = track->GetPieceRect(0);
  source.width = width;
  track->SetPieceRect(source);
}

void Sliderbar::SetValue(double value, double low, double high) {
  value_ = value;
  low_ = low;
  high_ = high;
  const Animation* track = FillTrack();
  if (track == nullptr) return;
  if (value <= low) {
    SetFillWidth(0);
  } else if (value < high) {
    const double bar = track->GetPieceDest(0).width;
    // E.g. low 0, high 10, value 2.5, bar width 200: 200 * 2.5 / 10 gives fill width 50.
    SetFillWidth(static_cast<int>(bar * (value - low) / (high - low)));
  }
  // At or above the high end the fill keeps the width the set-up gave it (the full bar).
}

void Sliderbar::DragTo(const platform::Point& point) {
  const Animation* track = FillTrack();
  if (track == nullptr) return;
  const platform::Rect& bar = track->GetPieceDest(0);
  // x is made relative to the motion position so it compares with the bar's relative rectangle.
  const int64_t x = int64_t{point.x} - GetMotion().GetAnimation().GetPieceDest(0).x;
  if (x <= bar.x) {
    value_ = low_;
    SetFillWidth(0);
  } else if (x < int64_t{bar.x} + bar.width) {
    const int into = static_cast<int>(x - bar.x);
    // E.g. bar x 20, width 200, ends 0 and 100, x 70: into is 50, value 50 * 0.5 + 0 = 25.
    value_ = into * ((high_ - low_) / bar.width) + low_;
    SetFillWidth(into);
  } else {
    value_ = high_;
    SetFillWidth(bar.width);
  }
}

platform::Rect Sliderbar::GetBarRect() const {
  const platform::Rect& motion = GetMotion().GetAnimation().GetPieceDest(0);
  const Animation* track = FillTrack();
  if (track == nullptr) return {motion.x, motion.y, 0, 0};
  const platform::Rect& bar = track->GetPieceDest(0);
  return {motion.x + bar.x, motion.y + bar.y, bar.width, bar.height};
}

void Sliderbar::Draw() {
  if (GetTexture() == nullptr || !IsVisible()) return;
  Sprite::Draw();
  // The fill look is drawn with the slider's own texture.
  if (!fillLook_.GetTracks().empty()) RenderSprite(GetTexture(), *this, fillLook_, platform::GetFrameTime());
}

}  // namespace gui
