#include "engine/platform/frame_damage.h"

#include <algorithm>

#include "engine/platform/render_device.h"

namespace platform {
namespace {

// Whether two rectangles overlap or share an edge.
bool Meet(const RectEdges& a, const RectEdges& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

RectEdges Bounds(const RectEdges& a, const RectEdges& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

void FrameDamage::Add(const RectEdges& rect) {
  RectEdges cut;
  if (whole_ || !IntersectRects(rect, {0, 0, kScreenWidth, kScreenHeight}, cut)) return;
  rects_.push_back(cut);
  Join();
}

void FrameDamage::Add(const FrameDamage& other) {
  if (other.whole_) AddWhole();
  for (const RectEdges& r : other.rects_) Add(r);
}

void FrameDamage::Join() {
  // Joining two can make their bounds meet a third: repeat until none meet.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects_.size() && !joined; ++i) {
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        if (!Meet(rects_[i], rects_[j])) continue;
        rects_[i] = Bounds(rects_[i], rects_[j]);
        rects_.erase(rects_.begin() + static_cast<ptrdiff_t>(j));
        joined = true;
        break;
      }
    }
  }
  if (rects_.size() > kMaxRects) {
    RectEdges all = rects_.front();
    for (const RectEdges& r : rects_) all = Bounds(all, r);
    rects_.assign(1, all);
  }
  long area = 0;
  for (const RectEdges& r : rects_) area += static_cast<long>(r.Width()) * r.Height();
  // Beyond half the picture, composing and showing it whole costs about the same.
  if (area * 2 > static_cast<long>(kScreenWidth) * kScreenHeight) AddWhole();
}

}  // namespace platform
