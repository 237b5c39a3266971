/*
 * FakeDevice makes itself the current render device for its lifetime and hands out a single
 * FakeSpriteBatch; Clear fills that batch's back buffer and ReadBackBuffer returns a copy of it.
 * Textures it creates are FakeTextures. Tests write them through Lock and read them with At. The
 * device keeps only weak references to them, so destroyed textures are not held alive. Public
 * fields let a test force device limits, make texture creation fail after a count, or make locks
 * fail.
 */
#pragma once
// An in-memory drawing device for graphics tests: textures are plain pixel
// vectors, and the sprite batch records every draw and rasterises untransformed
// quads into a 640 x 480 back buffer (modulated, alpha-blended, nearest texel).
#include <memory>
#include <vector>

#include "engine/platform/render_device.h"

namespace testsupport {

class FakeTexture final : public platform::Texture {
public:
  // Pixels start as transparent black and are stored row after row, with a stride of width.
  FakeTexture(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, 0) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  uint32_t* Lock(int& pitchBytes) override;
  void Unlock() override { locked_ = false; }
  // There is no bounds check: x must be below width and y below height.
  uint32_t At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  bool failLock = false;

private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
  bool locked_ = false;
};

// A copy of one Draw call's arguments, with null pointers replaced by their defaults: the whole
// texture, and a zero centre and position.
struct RecordedDraw {
  const platform::Texture* texture = nullptr;
  platform::RectEdges source;
  platform::PointF centre;
  platform::PointF position;
  uint32_t argb = 0;
};

class FakeSpriteBatch final : public platform::SpriteBatch {
public:
  void Begin() override {}
  void End() override {}
  void SetTransform(const platform::Matrix2D& transform) override { transform_ = transform; }
  platform::Matrix2D GetTransform() const override { return transform_; }
  void Draw(platform::Texture& texture, const platform::RectEdges* source, const platform::PointF* centre,
            const platform::PointF* position, uint32_t argb) override;

  std::vector<RecordedDraw> draws;
  // Indexed y * 640 + x, one ARGB word per pixel.
  std::vector<uint32_t> backBuffer = std::vector<uint32_t>(640 * 480, 0);

private:
  platform::Matrix2D transform_;
};

class FakeDevice final : public platform::RenderDevice {
public:
  // Only one device is current at a time. Destroying this one resets the current device to null,
  // even if another was set after it.
  FakeDevice() { platform::SetRenderDevice(this); }
  ~FakeDevice() override { platform::SetRenderDevice(nullptr); }
  std::shared_ptr<platform::Texture> CreateTexture(int width, int height) override;
  platform::DeviceLimits Limits() const override { return limits; }
  platform::SpriteBatch& Sprite() override { return sprite; }
  void Clear(uint32_t argb) override { sprite.backBuffer.assign(640 * 480, argb); }
  std::vector<uint32_t> ReadBackBuffer() override { return sprite.backBuffer; }
  void OverrideLimits(const platform::DeviceLimits& forced) override { limits = forced; }

  platform::DeviceLimits limits;
  FakeSpriteBatch sprite;
  int texturesCreated = 0;
  int failTexturesAfter = -1;  // >= 0: creation fails once this many were made
  std::vector<std::weak_ptr<FakeTexture>> textures;
};

}  // namespace testsupport
