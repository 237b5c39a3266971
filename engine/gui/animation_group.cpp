/*
 * Compiles the keys of every group into the player's labels and stop/jump segments, and passes the
 * player's clock on to each group's track. Compile must run once the keys are loaded and before
 * playback, because the segments and every key's jumpFrame come only from it. After that, Update,
 * PlayFrom and ShowFrame apply a frame to every track only when the player's call returns true.
 */
#include "engine/gui/animation_group.h"

#include <algorithm>

#include "engine/gui/sprite.h"

namespace gui {

void CompileTimeline(const std::vector<std::vector<AnimationData>*>& keyLists, std::vector<AnimLabel>& labels,
                     std::vector<AnimSegment>& segments) {
  labels.clear();
  segments.clear();
  for (const auto* keys : keyLists) {
    for (const AnimationData& key : *keys) {
      if (!key.label.IsEmpty()) labels.push_back({key.label, key.frameStart});
    }
  }
  for (auto* keys : keyLists) {
    for (AnimationData& key : *keys) {
      // Reset first so that an empty or unmatched jump label leaves 0 instead of an old frame.
      // When several labels share a name, the first one in key order wins.
      key.jumpFrame = 0;
      if (!key.jumpLabel.IsEmpty()) {
        const auto found = std::find_if(labels.begin(), labels.end(),
                                        [&](const AnimLabel& l) { return l.name == key.jumpLabel; });
        if (found != labels.end()) key.jumpFrame = found->frame;
      }
      if (key.passMode == PassMode::PASSMODE_THROUGH) continue;
      // Of segments with equal frames the first one in key order stays.
      const bool duplicate = std::any_of(segments.begin(), segments.end(),
                                         [&](const AnimSegment& s) { return s.frame == key.frameStart; });
      if (!duplicate) segments.push_back({key.frameStart, key.passMode, key.jumpFrame, -1});
    }
  }
  std::stable_sort(segments.begin(), segments.end(),
                   [](const AnimSegment& a, const AnimSegment& b) { return a.frame < b.frame; });
  for (AnimSegment& seg : segments) {
    seg.jumpSegment = -1;
    // Points at the first segment at or after the jump target. For example, with segment frames 10
    // and 30, jumpFrame 20 gives 1 and jumpFrame 40 gives -1.
    for (size_t j = 0; j < segments.size(); ++j) {
      if (segments[j].frame >= seg.jumpFrame) {
        seg.jumpSegment = static_cast<int>(j);
        break;
      }
    }
  }
}

void AnimationGroupSet::Compile() {
  std::vector<std::vector<AnimationData>*> keyLists;
  for (AnimationGroup& group : groups_) {
    // The player's last frame only grows: it becomes the largest of its old value and every
    // track's last frame.
    player_.SetLastFrame(std::max(player_.GetLastFrame(), group.track.GetLastFrame()));
    keyLists.push_back(&group.track.GetKeys());
  }
  CompileTimeline(keyLists, player_.GetLabels(), player_.GetSegments());
}

int AnimationGroupSet::ApplyFrame() {
  for (AnimationGroup& group : groups_) group.track.ApplyFrame(player_.GetCurrentFrame(), player_.GetRemainder());
  return static_cast<int>(groups_.size());
}

void AnimationGroupSet::Update(int ms) {
  if (player_.Advance(ms)) ApplyFrame();
}

void AnimationGroupSet::PlayFrom(int frame) {
  if (player_.PlayFrom(frame, nullptr)) ApplyFrame();
}

void AnimationGroupSet::ShowFrame(int frame) {
  if (player_.ShowFrame(frame)) ApplyFrame();
}

AnimationGroup* AnimationGroupSet::FindGroup(const utility::String& spriteName) {
  for (AnimationGroup& group : groups_) {
    if (group.target != nullptr && group.target->GetName() == spriteName) return &group;
  }
  return nullptr;
}

}  // namespace gui
