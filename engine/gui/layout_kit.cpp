/*
 * Builds animation tracks, looks and whole sprites from layout records. BuildSprite fills the
 * motion track and its clock, initializes the sprite, then builds the normal and disabled looks
 * through BuildLook. BuildLook fills each track through BuildTrack and compiles the look's clock
 * through DeriveTimeline and CompileInto. The sprite's look is refreshed only after both looks
 * exist, and the motion starts last.
 */
#include "engine/gui/layout_kit.h"

#include <algorithm>

namespace gui {

namespace {

void CompileInto(const std::vector<std::vector<AnimationData>*>& keyLists, AnimPlayer& player,
                 const std::optional<std::vector<AnimLabel>>& labels,
                 const std::optional<std::vector<AnimSegment>>& segments) {
  // Runs first, so any given labels or segments overwrite its output rather than the reverse.
  CompileTimeline(keyLists, player.GetLabels(), player.GetSegments());
  if (labels) player.GetLabels() = *labels;
  if (segments) player.GetSegments() = *segments;
}

}  // namespace

void BuildTrack(Animation& track, const TrackLayout& layout) {
  track.SetLastFrame(layout.lastFrame);
  track.GetKeys() = layout.keys;
  track.ShowKey(0);
  // With no keys, the rectangles keep whatever they held before.
  if (layout.keys.empty()) return;
  // Showing a colour or scroll key keeps the rectangles; the first key of a
  // layout places the track all the same.
  track.SetPieceRect(layout.keys.front().imgRect);
  track.SetPieceDest(layout.keys.front().imgPos);
}

void DeriveTimeline(std::vector<Animation>& tracks, AnimPlayer& player,
                    const std::optional<std::vector<AnimLabel>>& labels,
                    const std::optional<std::vector<AnimSegment>>& segments) {
  std::vector<std::vector<AnimationData>*> keyLists;
  for (Animation& track : tracks) keyLists.push_back(&track.GetKeys());
  CompileInto(keyLists, player, labels, segments);
}

void BuildLook(AnimSprite& look, const LookLayout& layout) {
  look.GetTracks().clear();
  int last = 0;
  for (const TrackLayout& t : layout.tracks) {
    BuildTrack(look.GetTracks().emplace_back(), t);
    last = std::max(last, t.lastFrame);
  }
  // E.g. tracks ending at 30 and 45 with lastFrame 0 give the clock 45; with no tracks it gets 0.
  look.GetPlayer().SetLastFrame(layout.lastFrame != 0 ? layout.lastFrame : last);
  DeriveTimeline(look.GetTracks(), look.GetPlayer(), layout.labels, layout.segments);
}

void BuildSprite(Sprite& sprite, const SpriteLayout& layout) {
  sprite.SetTexture(layout.picture);
  SpriteMotion& motion = sprite.GetMotion();
  BuildTrack(motion.GetAnimation(), layout.motion);
  motion.GetPlayer().SetLastFrame(layout.motionLastFrame.value_or(layout.motion.lastFrame));
  // The braces build a one-element list holding the motion track's keys.
  CompileInto({&motion.GetAnimation().GetKeys()}, motion.GetPlayer(), layout.motionLabels, layout.motionSegments);
  sprite.Init(layout.name, layout.enabled, layout.visible);
  BuildLook(sprite.GetNormalLook(), layout.normal);
  BuildLook(sprite.GetDisabledLook(), layout.disabled);
  sprite.RefreshLook();
  motion.Start(0, nullptr);
}

}  // namespace gui
