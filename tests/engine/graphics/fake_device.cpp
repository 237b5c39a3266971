/*
 * Implements the fake device's texture lock, the draw call that records each draw and blends it in
 * software into the back buffer, and texture creation with its failure switches.
 */
#include "tests/engine/graphics/fake_device.h"

#include <cmath>

namespace testsupport {

uint32_t* FakeTexture::Lock(int& pitchBytes) {
  // A second Lock before Unlock fails, as does any lock while failLock is set. The pitch is width
  // * 4, with no row padding.
  if (failLock || locked_) return nullptr;
  locked_ = true;
  pitchBytes = width_ * 4;
  return pixels_.data();
}

namespace {
uint32_t Channel(uint32_t v, int shift) { return (v >> shift) & 0xFF; }
}  // namespace

void FakeSpriteBatch::Draw(platform::Texture& texture, const platform::RectEdges* source,
                           const platform::PointF* centre, const platform::PointF* position, uint32_t argb) {
  RecordedDraw draw;
  draw.texture = &texture;
  draw.source = source ? *source : platform::RectEdges{0, 0, texture.Width(), texture.Height()};
  draw.centre = centre ? *centre : platform::PointF{};
  draw.position = position ? *position : platform::PointF{};
  draw.argb = argb;
  draws.push_back(draw);

  // Every texture drawn here must be a FakeTexture, since its pixels are read through At.
  auto& fake = static_cast<FakeTexture&>(texture);
  // Only the transform's translation is applied. The top-left is position - centre + (dx, dy),
  // rounded to the nearest pixel.
  int left = static_cast<int>(std::lround(draw.position.x - draw.centre.x + transform_.dx));
  int top = static_cast<int>(std::lround(draw.position.y - draw.centre.y + transform_.dy));
  for (int y = draw.source.top; y < draw.source.bottom; ++y) {
    for (int x = draw.source.left; x < draw.source.right; ++x) {
      int sx = left + x - draw.source.left;
      int sy = top + y - draw.source.top;
      // Texels that land outside the 640 x 480 buffer are dropped one at a time.
      if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480) continue;
      uint32_t texel = fake.At(x, y);
      uint32_t& dst = backBuffer[size_t(sy) * 640 + sx];
      // Colour channels are first scaled by argb, then blended by alpha a with rounding to
      // nearest: a source red of 200 with a = 128 over black gives (200 * 128 + 127) / 255 = 100.
      // The result is always opaque.
      uint32_t a = Channel(texel, 24) * Channel(argb, 24) / 255;
      uint32_t out = 0xFF000000u;
      for (int shift : {16, 8, 0}) {
        uint32_t src = Channel(texel, shift) * Channel(argb, shift) / 255;
        uint32_t mixed = (src * a + Channel(dst, shift) * (255 - a) + 127) / 255;
        out |= mixed << shift;
      }
      dst = out;
    }
  }
}

std::shared_ptr<platform::Texture> FakeDevice::CreateTexture(int width, int height) {
  // failTexturesAfter counts only successful creations. A limit of 0 leaves that side unbounded.
  if (failTexturesAfter >= 0 && texturesCreated >= failTexturesAfter) return nullptr;
  if (width < 1 || height < 1) return nullptr;
  if ((limits.maxTextureWidth > 0 && width > limits.maxTextureWidth) ||
      (limits.maxTextureHeight > 0 && height > limits.maxTextureHeight)) {
    return nullptr;
  }
  ++texturesCreated;
  auto texture = std::make_shared<FakeTexture>(width, height);
  textures.push_back(texture);
  return texture;
}

}  // namespace testsupport
