/*
 * Turns a sprite's look and motion into SpritePieces for the installed sink. RenderSprite picks
 * one of two branches. A sprite whose motion has an attached effect is placed by that effect
 * (RenderWithEffect); otherwise it is placed by its own motion track, with scale, rotation and
 * scroll pieces (RenderPlain). Both branches advance clocks before emitting, walk the look's
 * tracks from last to first and skip tracks whose current frame is negative. Module state holds
 * the sink and the screen-shake switch and offset, and only the effect branch reads the shake.
 */
#include "engine/gui/sprite_render.h"

#include <array>

#include "engine/gui/picture_hooks.h"
#include "engine/platform/saturate.h"
#include "engine/gui/sprite.h"
#include "engine/platform/clock.h"

namespace gui {

namespace {

// Read once per RenderSprite call; changing it during a draw affects only later sprites.
SpritePieceSink* g_sink = nullptr;
bool g_shakeEnabled = false;
platform::Point g_shakeOffset;

constexpr float kDegreesToRadians = 0.017453292f;

struct Emitter {
  SpritePieceSink* sink;
  // A null sink skips only the draw; the callers still update clocks and bounds before emitting.
  void operator()(SpritePiece& piece) const {
    if (sink != nullptr) sink->DrawPiece(piece);
  }
};

platform::RectEdges Widened(platform::RectEdges edges, const graphics::TiledTexture* picture, int grid) {
  // The right edge becomes left plus the picture's width in that grid, so the source spans the
  // full width from its left edge; left 10 with width 640 gives right 650, saturated to int.
  edges.right = platform::SaturateInt(int64_t{PictureWidth(picture, grid)} + edges.left);
  edges.bottom = platform::SaturateInt(int64_t{PictureHeight(picture, grid)} + edges.top);
  return edges;
}

uint32_t Rgb(const platform::ArgbColor& c) {
  return uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | uint32_t{c.blue};
}

// Branch A: a sprite placed by its own motion.
void RenderPlain(graphics::TiledTexture* picture, Sprite& sprite, AnimSprite& look, int frameMs, const Emitter& emit) {
  SpriteMotion& motion = sprite.GetMotion();
  // The motion advances before the look, and the bounds are computed before the anchor, because
  // the anchor is read from those bounds.
  motion.Update(frameMs);
  look.Update(frameMs);
  look.ComputeBounds();
  const Animation& m = motion.GetAnimation();
  const platform::PointF anchor = look.ComputeAnchor(m.GetOriginMode());
  // The motion's piece-0 destination plus its position: the point to which the transform or the
  // plain offset moves the look.
  const platform::PointF base{static_cast<float>(m.GetPieceDest(0).x + m.GetPositionX()),
                              static_cast<float>(m.GetPieceDest(0).y + m.GetPositionY())};  // double sums
  // Any scale other than exactly 1 or any nonzero rotation selects the matrix path; otherwise
  // pieces are placed by plain offsets.
  const bool transformed = m.GetScaleX() != 1.0f || m.GetScaleY() != 1.0f || m.GetRotation() != 0.0f;
  const auto& tracks = look.GetTracks();
  // Counts down, so the last track is emitted first and track 0 last.
  for (size_t n = tracks.size(); n-- > 0;) {
    const Animation& t = tracks[n];
    if (t.GetCurrentFrame() < 0) continue;
    SpritePiece piece;
    piece.argb = ModulatedColor(t.GetColor(), m.GetColor().alpha);
    piece.source = platform::SaturatedEdges(t.GetPieceRect(0));
    if (m.IsFullPicture()) piece.source = Widened(piece.source, picture, 0);
    const platform::Rect& td = t.GetPieceDest(0);
    // A track's key picture, when set, replaces the sprite's picture for that track's piece.
    graphics::TiledTexture* own = t.GetKeyPicture() != nullptr ? t.GetKeyPicture() : picture;
    if (transformed) {
      piece.transform = PieceTransform({static_cast<float>(td.x), static_cast<float>(td.y)}, anchor, m.GetScaleX(),
                                       m.GetScaleY(), m.GetRotation(), base);
      piece.hasCentre = true;
      // Without scroll, the track piece is the whole output for this track, and the extra motion
      // pieces are skipped.
      if (!m.IsScrollActive()) {
        piece.picture = own;
        emit(piece);
        continue;
      }
      // With scroll, the motion's piece-0 rect on the sprite picture replaces the track's source.
      piece.picture = picture;
      piece.source = platform::SaturatedEdges(m.GetPieceRect(0));
      // Base is divided by the scale because the transform scales the position as well; a base x
      // of 100 with scale 2 gives 50.
      piece.hasPosition = true;
      // A zero scale draws nothing visible; keep the division defined.
      piece.position = {m.GetScaleX() != 0.0f ? base.x / m.GetScaleX() : 0.0f,
                        m.GetScaleY() != 0.0f ? base.y / m.GetScaleY() : 0.0f};
      emit(piece);
    } else {
      piece.hasPosition = true;
      // Track offset plus base minus anchor: td (5, 0), base (100, 50) and anchor (20, 40) give
      // (85, 10).
      piece.position = {static_cast<float>(td.x) + base.x - anchor.x, static_cast<float>(td.y) + base.y - anchor.y};
      if (!m.IsScrollActive()) {
        piece.picture = own;
        emit(piece);
        continue;
      }
      piece.picture = picture;
      piece.source = platform::SaturatedEdges(m.GetPieceRect(0));
      emit(piece);
    }
    // Reached only while scroll is active; the motion's pieces 1 to 3 follow on the sprite
    // picture, with the colour and centre flag of piece 0.
    piece.hasCentre = transformed;
    piece.hasPosition = true;
    piece.picture = picture;
    for (int i = 1; i < 4; ++i) {
      if (!m.IsPieceActive(i)) continue;
      piece.source = platform::SaturatedEdges(m.GetPieceRect(i));
      // Each is positioned from the track destination plus that motion piece's own destination.
      piece.position = {static_cast<float>(td.x) + static_cast<float>(m.GetPieceDest(i).x),
                        static_cast<float>(td.y) + static_cast<float>(m.GetPieceDest(i).y)};
      emit(piece);
    }
  }
}

// Branch B: a story layer moved by its attached effect track.
void RenderWithEffect(graphics::TiledTexture* picture, Sprite& sprite, AnimSprite& look, int frameMs,
                      const Animation& e, const Emitter& emit) {
  // Only the look advances here; this branch does not update the motion clock.
  look.Update(frameMs);
  const bool full = sprite.GetMotion().GetAnimation().IsFullPicture();
  const graphics::BgScroll& saved = e.GetSavedScroll();
  const bool previousHeld = PictureHasPreviousGrid(picture);
  // The shake offset is added to every piece only while shake is enabled.
  const platform::Point shake = g_shakeEnabled ? g_shakeOffset : platform::Point{};
  const auto at = [&](const platform::Rect& a, const platform::Rect& b) {
    return platform::PointF{static_cast<float>(a.x) + static_cast<float>(b.x) + static_cast<float>(shake.x),
                            static_cast<float>(a.y) + static_cast<float>(b.y) + static_cast<float>(shake.y)};
  };
  const auto& tracks = look.GetTracks();
  for (size_t n = tracks.size(); n-- > 0;) {
    const Animation& t = tracks[n];
    if (t.GetCurrentFrame() < 0) continue;
    const platform::Rect& td = t.GetPieceDest(0);
    SpritePiece piece;
    piece.picture = picture;
    piece.hasPosition = true;
    // The previous picture held for a cross-fade that has not started yet.
    if (!e.HasSavedScroll() && previousHeld && saved.pieceActive[0]) {
      // Grid 1 draws the held previous picture at its saved piece-0 destination, with the saved
      // alpha and the track's RGB.
      piece.grid = 1;
      piece.source = platform::SaturatedEdges(t.GetPieceRect(0));
      if (full) piece.source = Widened(piece.source, picture, 1);
      piece.position = at(td, saved.dest[0]);
      piece.argb = uint32_t{saved.colour.alpha} << 24 | Rgb(t.GetColor());
      emit(piece);
    }
    piece.grid = 0;
    // The current picture, faded by the effect's alpha.
    piece.argb = ModulatedColor(t.GetColor(), e.GetColor().alpha);
    const platform::Rect& es = e.GetPieceRect(0);
    // An effect piece 0 with zero width and zero height falls back to the track's own rect.
    piece.source = platform::SaturatedEdges(es.width != 0 || es.height != 0 ? es : t.GetPieceRect(0));
    if (full) piece.source = Widened(piece.source, picture, 0);
    piece.position = at(td, e.GetPieceDest(0));
    emit(piece);
    // Effect pieces 1 to 3 reuse piece 0's colour and grid.
    for (int i = 1; i < 4; ++i) {
      if (!e.IsPieceActive(i)) continue;
      piece.source = platform::SaturatedEdges(e.GetPieceRect(i));
      piece.position = at(td, e.GetPieceDest(i));
      emit(piece);
    }
    // Once the effect holds a saved scroll, the previous picture is drawn after the current one
    // with the remaining alpha: effect alpha 64 and track alpha 255 give (191 * 255) >> 8 = 190.
    if (e.HasSavedScroll() && previousHeld) {
      piece.grid = 1;
      piece.argb = ((uint32_t(255 - e.GetColor().alpha) * t.GetColor().alpha) >> 8) << 24 | Rgb(t.GetColor());
      for (size_t i = 0; i < 4; ++i) {
        // Saved piece 0 is always drawn; pieces 1 to 3 are drawn only when the saved scroll marks
        // them active.
        if (i > 0 && !saved.pieceActive[i]) continue;
        piece.source = platform::SaturatedEdges(saved.source[i]);
        piece.position = at(td, saved.dest[i]);
        emit(piece);
      }
    }
  }
}

}  // namespace

void SetSpritePieceSink(SpritePieceSink* sink) { g_sink = sink; }
SpritePieceSink* GetSpritePieceSink() { return g_sink; }

uint32_t ModulatedColor(const platform::ArgbColor& track, int alpha) {
  // The motion alpha is masked to its low byte and the product is shifted right by 8, so 255 and
  // 255 give 254, and track alpha 255 with alpha 128 gives 127; the RGB comes from the track
  // unchanged.
  return ((uint32_t{track.alpha} * static_cast<uint32_t>(alpha & 0xFF)) >> 8) << 24 | Rgb(track);
}

platform::Matrix2D PieceTransform(platform::PointF trackPos, platform::PointF anchor, float scaleX, float scaleY,
                                  float rotationDegrees, platform::PointF base) {
  // The order of the product matters: with unequal scales, swapping scaling and rotation gives a
  // different shape.
  return platform::Matrix2D::Translation(trackPos.x - anchor.x, trackPos.y - anchor.y) *
         platform::Matrix2D::Scaling(scaleX, scaleY) *
         platform::Matrix2D::RotationZ(rotationDegrees * kDegreesToRadians) *
         platform::Matrix2D::Translation(base.x, base.y);
}

void RenderSprite(graphics::TiledTexture* picture, Sprite& sprite, AnimSprite& look, int frameMs) {
  // Captures the sink once, so every piece of this sprite goes to the same sink.
  const Emitter emit{g_sink};
  try {
    // An attached effect selects branch B whatever the motion's own state.
    if (const Animation* effect = sprite.GetMotion().GetAttachedEffect()) {
      RenderWithEffect(picture, sprite, look, frameMs, *effect, emit);
    } else {
      RenderPlain(picture, sprite, look, frameMs, emit);
    }
  } catch (...) {
    // A failing draw loses this sprite for this frame only.
  }
}

void SetShakeEnabled(bool enabled) { g_shakeEnabled = enabled; }
bool IsShakeEnabled() { return g_shakeEnabled; }
platform::Point GetShakeOffset() { return g_shakeOffset; }

bool SetShakeStep(int step) {
  static constexpr std::array<platform::Point, 9> kOffsets{{
      {15, 2}, {-5, 1}, {5, -1}, {10, -2}, {0, 2}, {-5, 1}, {15, 2}, {10, -2}, {5, -1},
  }};
  // The sleep comes before the range check, so every call waits 30 ms, including the one that ends
  // the shake.
  platform::Sleep(30);
  if (step < 1 || step > 9) return true;
  // Step 1 maps to the first entry and step 9 to the last.
  g_shakeOffset = kOffsets[static_cast<size_t>(step - 1)];
  return false;
}

}  // namespace gui
