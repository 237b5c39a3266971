#pragma once
// The layout kit: scenes describe their sprites as data (one *_layout.cpp
// per scene holding tables of these records) and build them with one call.
// Keyframes are plain AnimationData records, best written with designated
// initializers, e.g. {.label = "IN", .frameStart = 0, .frameLength = 10,
// .imgPos = {100, 50, 0, 0}, .animationMode = AnimationMode::ANIMMODE_ANIM};
// fields left out keep the record's defaults. Labels and segments are derived from the
// keys exactly as for the animation file (CompileTimeline), unless a layout
// gives its own: those are taken as given (sorted by frame, as the clock
// expects), even where they differ from what the keys imply.
//
// Scenes build through Scene::SetupSprite and its kin (engine/gui/scene.h),
// which add registration in the scene's widget list and the controls' looks
// (ButtonLayout, SliderLayout, CheckBoxLayout below).
#include <optional>
#include <vector>

#include "engine/gui/animation_group.h"
#include "engine/gui/sprite.h"

namespace gui {

// One track: its last frame and its keys in time order. Its first key sets
// the track's current values, source and destination rectangle 0 included,
// whatever its animation mode or effect.
struct TrackLayout {
  int lastFrame = 0;
  std::vector<AnimationData> keys{};
};

// One look: tracks sharing a clock. No tracks: the look stays empty (the
// "not present" look). lastFrame 0 takes the largest track last frame.
struct LookLayout {
  std::vector<TrackLayout> tracks{};
  int lastFrame = 0;
  std::optional<std::vector<AnimLabel>> labels{};      // none: derived from the keys
  std::optional<std::vector<AnimSegment>> segments{};  // none: derived from the keys
};
using AnimSpriteLayout = LookLayout;

struct SpriteLayout {
  bool registered = true;  // Scene::SetupSprite appends the sprite to the scene's widget list
  utility::String name{};  // the member's own name, e.g. "m_sprOK"
  graphics::TiledTexture* picture = nullptr;  // borrowed
  bool enabled = true;
  bool visible = true;
  TrackLayout motion{};
  LookLayout normal{};
  LookLayout disabled{};
  // The motion clock: its own last frame (none: the motion track's) and
  // timeline (none: derived from the motion's keys).
  std::optional<int> motionLastFrame{};
  std::optional<std::vector<AnimLabel>> motionLabels{};
  std::optional<std::vector<AnimSegment>> motionSegments{};
};

// A CButton: its highlight look, then the button itself.
struct ButtonLayout {
  LookLayout highlight{};
  SpriteLayout sprite{};
};

// A Sliderbar: its fill look (track 0 defines the bar), then the bar itself.
struct SliderLayout {
  LookLayout fill{};
  SpriteLayout sprite{};
};

// A CCheckBox: the checked flag it starts with, its check and highlight looks, then the box.
struct CheckBoxLayout {
  bool checked = false;
  LookLayout check{};
  LookLayout highlight{};
  SpriteLayout sprite{};
};

// Fills a track (replacing its keys) and shows its first key.
void BuildTrack(Animation& track, const TrackLayout& layout);
// Fills a look's tracks and its clock's timeline.
void BuildLook(AnimSprite& look, const LookLayout& layout);
// Builds a sprite: picture, name and flags, motion, looks; then shows the
// look and starts the motion at frame 0 without callback.
void BuildSprite(Sprite& sprite, const SpriteLayout& layout);

// The labels and segments a clock gets from these tracks' keys; given ones
// replace what the keys imply (the keys' jump frames are worked out either way).
void DeriveTimeline(std::vector<Animation>& tracks, AnimPlayer& player,
                    const std::optional<std::vector<AnimLabel>>& labels = std::nullopt,
                    const std::optional<std::vector<AnimSegment>>& segments = std::nullopt);

}  // namespace gui
