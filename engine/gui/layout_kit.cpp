#include "engine/gui/layout_kit.h"

#include <algorithm>

namespace gui {

void BuildTrack(Animation& track, const TrackLayout& layout) {
  track.SetLastFrame(layout.lastFrame);
  track.GetKeys() = layout.keys;
  track.ShowKey(0);
}

void DeriveTimeline(std::vector<Animation>& tracks, AnimPlayer& player) {
  std::vector<std::vector<AnimationData>*> keyLists;
  for (Animation& track : tracks) keyLists.push_back(&track.GetKeys());
  CompileTimeline(keyLists, player.GetLabels(), player.GetSegments());
}

void BuildLook(AnimSprite& look, const LookLayout& layout) {
  look.GetTracks().clear();
  int last = 0;
  for (const TrackLayout& t : layout.tracks) {
    BuildTrack(look.GetTracks().emplace_back(), t);
    last = std::max(last, t.lastFrame);
  }
  look.GetPlayer().SetLastFrame(layout.lastFrame != 0 ? layout.lastFrame : last);
  DeriveTimeline(look.GetTracks(), look.GetPlayer());
}

void BuildSprite(Sprite& sprite, const SpriteLayout& layout) {
  sprite.SetTexture(layout.picture);
  SpriteMotion& motion = sprite.GetMotion();
  BuildTrack(motion.GetAnimation(), layout.motion);
  motion.GetPlayer().SetLastFrame(layout.motion.lastFrame);
  std::vector<std::vector<AnimationData>*> keyLists{&motion.GetAnimation().GetKeys()};
  CompileTimeline(keyLists, motion.GetPlayer().GetLabels(), motion.GetPlayer().GetSegments());
  sprite.Init(layout.name, layout.enabled, layout.visible);
  BuildLook(sprite.GetNormalLook(), layout.normal);
  BuildLook(sprite.GetDisabledLook(), layout.disabled);
  sprite.RefreshLook();
  motion.Start(0, nullptr);
}

}  // namespace gui
