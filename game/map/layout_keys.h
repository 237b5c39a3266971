#pragma once
// Key and sprite builders shared by the map and route select layouts: motion
// keys place a sprite on the 640 x 480 screen, look keys cut a cell of a
// sheet and draw it in its own size at the sprite's corner.
#include <utility>
#include <vector>

#include "engine/gui/layout_kit.h"

namespace map::layout {

using gui::AnimationData;
using gui::LookLayout;
using gui::SpriteLayout;
using gui::TrackLayout;
using platform::ArgbColor;
using platform::Rect;

inline constexpr platform::ArgbColor kOpaque{255, 255, 255, 255};
inline constexpr platform::ArgbColor kClear{0, 255, 255, 255};
inline constexpr int kNot = gui::ANIMMODE_NOT;
inline constexpr int kAnim = gui::ANIMMODE_ANIM;
inline constexpr int kColor = gui::ANIMMODE_COLOR;
inline constexpr int kThrough = gui::PASSMODE_THROUGH;
inline constexpr int kStop = gui::PASSMODE_STOP;

inline gui::AnimationData Place(const char* label, int start, int length, platform::Rect box,
                                platform::ArgbColor color = kOpaque, int animationMode = gui::ANIMMODE_NOT,
                                int passMode = gui::PASSMODE_THROUGH) {
  return {.label = label, .frameStart = start, .frameLength = length, .scaleX = 1.0f, .scaleY = 1.0f,
          .imgPos = box, .color = color, .animationMode = animationMode, .passMode = passMode};
}

inline gui::AnimationData Cut(const char* label, int start, int length, platform::Rect source,
                              platform::ArgbColor color = kOpaque, int animationMode = gui::ANIMMODE_NOT,
                              int passMode = gui::PASSMODE_THROUGH) {
  gui::AnimationData key =
      Place(label, start, length, {0, 0, source.width, source.height}, color, animationMode, passMode);
  key.imgRect = source;
  return key;
}

inline gui::LookLayout OneTrack(int lastFrame, std::vector<gui::AnimationData> keys) {
  return {{{lastFrame, std::move(keys)}}, lastFrame};
}

inline gui::SpriteLayout Layout(const char* name, graphics::TiledTexture* picture, gui::TrackLayout motion,
                                gui::LookLayout normal, bool visible = true) {
  gui::SpriteLayout layout;
  layout.name = name;
  layout.picture = picture;
  layout.visible = visible;
  layout.motion = std::move(motion);
  layout.normal = std::move(normal);
  return layout;
}

}  // namespace map::layout
