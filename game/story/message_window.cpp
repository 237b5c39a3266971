/*
 * Times and draws the message window's text. StartWait and AddWait set waitTime_, the stopwatch
 * reading at which the next character is due: three character delays after the last one, or three
 * auto delays in auto mode. The player compares that reading with GetElapsed to reveal characters.
 * Draw runs each frame. It places the text at the sprite's position plus its first normal-look
 * track, scales alpha by that track and by the motion, and draws either the backlog page in one
 * colour or each line's revealed glyphs, advancing their fade-ins by the frame's length.
 */
#include "game/story/message_window.h"

#include "engine/platform/render_device.h"

namespace story {
namespace {

// Draws one line's glyphs from `pen`; `colourOf` gives a glyph's colour or
// nothing for a glyph that is not drawn (and ends the line).
template <typename ColourOf>
void DrawGlyphs(platform::SpriteBatch& batch, TextLine& line, platform::PointF pen, ColourOf colourOf) {
  for (graphics::GlyphTexture& glyph : line.GetGlyphs()) {
    uint32_t argb = 0;
    // A false from colourOf stops the whole line, so only the revealed prefix of glyphs is drawn.
    if (!colourOf(glyph, argb)) return;
    if (glyph.text == "@") continue;  // a pause mark takes no room
    if (glyph.texture) {
      // The source rectangle insets the glyph's cell by one pixel on each edge.
      const platform::RectEdges source{1, 1, glyph.advance - 1, glyph.lineHeight - 1};
      batch.Draw(*glyph.texture, &source, nullptr, &pen, argb);
    }
    // A glyph without a texture still moves the pen by its advance.
    pen.x += static_cast<float>(glyph.advance);
  }
}

}  // namespace

// With the default delay of 0.01 s, the first character is due after 0.03 s.
MessageWindow::MessageWindow() { waitTime_ = 3 * characterDelay_; }

void MessageWindow::StartWait() {
  // Restarting the stopwatch here makes waitTime_ count from now.
  waitTime_ = 3 * DelayInForce();
  textStopwatch_.Restart();
}

// The stopwatch is not restarted, so due times pile up on one reading. With a 0.01 s delay each
// character adds 0.03 s, and a 0.75 s punctuation pause adds 0.78 s.
void MessageWindow::AddWait(double extra) { waitTime_ += extra + 3 * DelayInForce(); }

// Switching mode restarts the page-turn stopwatch and resets the character wait with the delay of
// the new mode.
void MessageWindow::SetAutoMode(bool on) {
  autoMode_ = on;
  autoStopwatch_.Restart();
  StartWait();
}

void MessageWindow::Draw(int frameMs) {
  if (!IsVisible()) return;
  platform::RenderDevice* device = platform::GetRenderDevice();
  if (device == nullptr) return;
  platform::SpriteBatch& batch = device->Sprite();

  // The sprite's place and alpha: its motion (or the effect attached to it)
  // moved by the first track of its normal look.
  const gui::Animation* motion = &GetMotion().GetAnimation();
  const gui::Animation* effect = GetMotion().GetAttachedEffect();
  float x, y;
  if (effect != nullptr) {
    x = static_cast<float>(effect->GetPieceDest(0).x);
    y = static_cast<float>(effect->GetPieceDest(0).y);
  } else {  // as the sprite itself is placed
    x = static_cast<float>(motion->GetPieceDest(0).x + motion->GetPositionX());
    y = static_cast<float>(motion->GetPieceDest(0).y + motion->GetPositionY());
  }
  int trackAlpha = 255;
  const auto& tracks = GetNormalLook().GetTracks();
  if (!tracks.empty()) {
    x += static_cast<float>(tracks[0].GetPieceDest(0).x);
    y += static_cast<float>(tracks[0].GetPieceDest(0).y);
    trackAlpha = tracks[0].GetColor().alpha;
  }
  // Both alphas run 0-255 and are divided by 256, so two full alphas give 255*255/256 = 254.
  const int windowAlpha = trackAlpha * motion->GetColor().alpha / 256;
  const auto penOf = [&](int line) {
    return platform::PointF{x + kOriginX, y + kOriginY + static_cast<float>(line * kLineSpacing)};
  };

  // While the backlog view is shown, its lines are drawn whole in kBacklogColour and the current
  // text is not drawn.
  if (host_ != nullptr && host_->GetStoryView() == StoryView::kBacklog) {
    for (int i = 0; i < kLines; ++i) {
      DrawGlyphs(batch, backlog_.GetLine(i), penOf(i), [](graphics::GlyphTexture&, uint32_t& argb) {
        argb = kBacklogColour;
        return true;
      });
    }
    return;
  }

  const bool skip = SkipMode();
  for (int i = 0; i < kLines; ++i) {
    TextLine& line = lines_[i];
    // byte counts text bytes up to the glyph, two for a double-byte glyph, so it can be compared
    // with the revealed byte count.
    int byte = 0;
    DrawGlyphs(batch, line, penOf(i), [&](graphics::GlyphTexture& glyph, uint32_t& argb) {
      if (byte >= line.GetRevealed()) return false;
      byte += glyph.text.GetLength() == 2 ? 2 : 1;
      if (glyph.flag) {
        // A negative frame length adds nothing. Example: duration 500, elapsed 200 and frame 100
        // give 300, so alpha is 300/500*255 = 153.
        const int elapsed = glyph.fadeElapsed + (frameMs > 0 ? frameMs : 0);
        // Skip mode or a finished fade sets full alpha and clears the flag, so the glyph is not
        // faded again.
        if (skip || glyph.fadeDuration <= elapsed) {
          glyph.flag = false;
          glyph.colour.alpha = 255;
        } else {
          glyph.fadeElapsed = elapsed;
          glyph.colour.alpha = static_cast<uint8_t>(static_cast<double>(elapsed) / glyph.fadeDuration * 255);
        }
      }
      platform::ArgbColor colour = glyph.colour;
      colour.alpha = static_cast<uint8_t>(glyph.colour.alpha * windowAlpha / 256);
      argb = colour.ToArgb();
      return true;
    });
  }
}

}  // namespace story
