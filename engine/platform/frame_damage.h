#pragma once
// The part of the 640 x 480 picture that changed from one frame to the next:
// a few rectangles, or the whole picture. The sprite batch compares the
// frame it queued with the one in the picture, composes only the damaged
// rectangles again, and the window shows only them.
#include <cstddef>
#include <vector>

#include "engine/platform/geometry.h"

namespace platform {

class FrameDamage {
public:
  // Rectangles kept apart before they are joined into their bounds.
  static constexpr size_t kMaxRects = 8;

  // Adds `rect` (cut to the picture; an empty one adds nothing). Overlapping
  // or touching rectangles are joined; past kMaxRects all are joined, and a
  // damage covering over half the picture becomes the whole picture.
  void Add(const RectEdges& rect);
  void AddWhole() {
    whole_ = true;
    rects_.clear();
  }
  void Add(const FrameDamage& other);
  void Clear() {
    whole_ = false;
    rects_.clear();
  }
  bool Whole() const { return whole_; }
  bool Empty() const { return !whole_ && rects_.empty(); }
  // Disjoint rectangles inside the picture; empty when Whole.
  const std::vector<RectEdges>& Rects() const { return rects_; }

private:
  void Join();
  bool whole_ = false;
  std::vector<RectEdges> rects_;
};

// Adds to `damage` what differs between the frame in the picture (`shown`)
// and the frame queued to replace it, both drawn in order over the same
// clear: after the runs both frames share at their start and end, the
// entries that differ at the same place, or, when the middles differ in
// length, every entry of both middles. `bounds(entry)` gives the pixels an
// entry can touch. A pixel outside the damage is drawn by the same entries
// in the same order in both frames, so it keeps its value.
template <class Entry, class Bounds>
void AddChangedEntries(const std::vector<Entry>& shown, const std::vector<Entry>& queued, Bounds bounds,
                       FrameDamage& damage) {
  size_t head = 0;
  while (head < shown.size() && head < queued.size() && shown[head] == queued[head]) ++head;
  size_t tail = 0;
  while (tail < shown.size() - head && tail < queued.size() - head &&
         shown[shown.size() - 1 - tail] == queued[queued.size() - 1 - tail]) {
    ++tail;
  }
  const size_t shownEnd = shown.size() - tail, queuedEnd = queued.size() - tail;
  const bool paired = shownEnd - head == queuedEnd - head;
  for (size_t i = head; i < shownEnd; ++i) {
    if (!paired || !(shown[i] == queued[i])) damage.Add(bounds(shown[i]));
  }
  for (size_t i = head; i < queuedEnd; ++i) {
    if (!paired || !(shown[i] == queued[i])) damage.Add(bounds(queued[i]));
    if (damage.Whole()) return;
  }
}

}  // namespace platform
