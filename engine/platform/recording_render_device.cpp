/*
 * Implements RenderDevice without a screen. Textures are MemoryTexture buffers, Clear only records
 * the colour, and the sprite batch appends each Draw, with the transform in force at that moment,
 * to a list that tests can inspect.
 */
#include "engine/platform/recording_render_device.h"

namespace platform {
namespace {

class MemoryTexture final : public Texture {
public:
  // The vector is value-initialised, so a new texture is zero-filled. Lock hands out this buffer
  // directly, with four bytes per pixel, and Unlock has nothing to upload.
  MemoryTexture(int w, int h) : width_(w), height_(h), pixels_(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  uint32_t* Lock(int& pitchBytes) override {
    pitchBytes = width_ * 4;
    return pixels_.data();
  }
  void Unlock() override {}

private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace

std::shared_ptr<Texture> RecordingRenderDevice::CreateTexture(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  // A limit of 0 means no limit; with maxTextureWidth 512, a texture 640 wide gets nullptr.
  if ((limits_.maxTextureWidth > 0 && width > limits_.maxTextureWidth) ||
      (limits_.maxTextureHeight > 0 && height > limits_.maxTextureHeight)) {
    return nullptr;
  }
  return std::make_shared<MemoryTexture>(width, height);
}

void RecordingRenderDevice::Clear(uint32_t argb) {
  clearColour_ = argb;
  ++clears_;
}

std::vector<uint32_t> RecordingRenderDevice::ReadBackBuffer() {
  return std::vector<uint32_t>(static_cast<size_t>(kScreenWidth) * kScreenHeight, clearColour_);
}

// The transform, the limits and the clear colour survive a reset.
void RecordingRenderDevice::Reset() {
  sprite_.draws.clear();
  sprite_.begins = sprite_.ends = 0;
  clears_ = 0;
}

void RecordingRenderDevice::Batch::Draw(Texture& texture, const RectEdges* source, const PointF* centre,
                                        const PointF* position, uint32_t argb) {
  DrawCall call;
  call.texture = &texture;
  call.source = source ? *source : RectEdges{0, 0, texture.Width(), texture.Height()};
  if (centre) call.centre = *centre;
  if (position) call.position = *position;
  // The transform is copied when the draw is made, so a later SetTransform does not change calls
  // already recorded.
  call.transform = transform;
  call.argb = argb;
  draws.push_back(call);
}

}  // namespace platform
