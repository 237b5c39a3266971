#pragma once
// The sprite renderer's arithmetic: which pieces of which picture a sprite
// draws this frame, with what colour, position and transform. Each piece
// goes to the installed SpritePieceSink, which draws it through the
// picture's tile grid (in the game) or records it (in tests). Without a sink
// the clocks still advance and nothing is drawn.
#include <cstdint>

#include "engine/gui/animation_data.h"
#include "engine/platform/geometry.h"
#include "engine/platform/render_device.h"

namespace gui {

class Sprite;
class AnimSprite;
class Animation;

// One draw of a picture part: source edges in picture coordinates, drawn at
// `position` (or at (0, 0) when it has none) minus `centre` under `transform`.
struct SpritePiece {
  graphics::TiledTexture* picture = nullptr;
  int grid = 0;  // 0 the current picture, 1 the previous one (held for a cross-fade)
  platform::RectEdges source;
  platform::Matrix2D transform;
  bool hasCentre = false;
  platform::PointF centre;
  bool hasPosition = false;
  platform::PointF position;
  uint32_t argb = 0;  // alpha << 24 | red << 16 | green << 8 | blue
};

class SpritePieceSink {
public:
  virtual ~SpritePieceSink() = default;
  virtual void DrawPiece(const SpritePiece& piece) = 0;
};

// The sink pieces go to (not owned); null draws nothing.
void SetSpritePieceSink(SpritePieceSink* sink);
SpritePieceSink* GetSpritePieceSink();

// Draws one sprite with look `look`: advances its clocks by `frameMs`, then
// sends its pieces to the sink. Main thread only.
void RenderSprite(graphics::TiledTexture* picture, Sprite& sprite, AnimSprite& look, int frameMs);

// Track colour with the motion's alpha folded in: ((t.a * m.a) >> 8) << 24 | t.rgb.
uint32_t ModulatedColor(const platform::ArgbColor& track, int alpha);
// The piece transform: to the anchor, scaled, rotated (degrees) about it, then moved to the base point.
platform::Matrix2D PieceTransform(platform::PointF trackPos, platform::PointF anchor, float scaleX, float scaleY,
                                  float rotationDegrees, platform::PointF base);

// Screen shake of the story layers (module state).
void SetShakeEnabled(bool enabled);
bool IsShakeEnabled();
// Sleeps 30 ms, then sets the offset of step 1..9 and returns false; other
// steps return true (shake over) and leave the offset.
bool SetShakeStep(int step);
platform::Point GetShakeOffset();

}  // namespace gui
