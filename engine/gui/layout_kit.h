#pragma once
// The layout kit: scenes describe their sprites as data (one *_layout.cpp
// per scene holding tables of these records) and build them with one call.
// Keyframes are plain AnimationData records, best written with designated
// initializers, e.g. {.label = "IN", .frameStart = 0, .frameLength = 10,
// .imgPos = {100, 50, 0, 0}, .animationMode = ANIMMODE_ANIM}; fields left
// out keep the record's defaults. Labels and segments are derived from the
// keys exactly as for the animation file (CompileTimeline).
//
// Scenes build through Scene::SetupSprite and its kin (engine/gui/scene.h),
// which add registration in the scene's widget list and the controls' looks
// (ButtonLayout, SliderLayout, CheckBoxLayout below).
#include <vector>

#include "engine/gui/animation_group.h"
#include "engine/gui/sprite.h"

namespace gui {

// One track: its last frame and its keys in time order.
struct TrackLayout {
  int lastFrame = 0;
  std::vector<AnimationData> keys{};
};

// One look: tracks sharing a clock. No tracks: the look stays empty (the
// "not present" look). lastFrame 0 takes the largest track last frame.
struct LookLayout {
  std::vector<TrackLayout> tracks{};
  int lastFrame = 0;
};
using AnimSpriteLayout = LookLayout;

struct SpriteLayout {
  bool registered = true;  // Scene::SetupSprite appends the sprite to the scene's widget list
  utility::String name{};  // the member's own name, e.g. "m_sprOK"
  graphics::TiledTexture* picture = nullptr;  // borrowed
  bool enabled = true;
  bool visible = true;
  TrackLayout motion{};    // its clock's last frame is the track's
  LookLayout normal{};
  LookLayout disabled{};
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

// The labels and segments a clock gets from these tracks' keys.
void DeriveTimeline(std::vector<Animation>& tracks, AnimPlayer& player);

}  // namespace gui
