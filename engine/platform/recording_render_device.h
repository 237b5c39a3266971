#pragma once
// A drawing device that records what is drawn instead of drawing it: for
// tests and headless runs where pixels do not matter. Textures are plain CPU
// buffers; the back buffer holds only the last clear colour.
#include <vector>

#include "engine/platform/render_device.h"

namespace platform {

class RecordingRenderDevice final : public RenderDevice {
public:
  struct DrawCall {
    const Texture* texture = nullptr;
    RectEdges source;  // the whole texture when none was given
    PointF centre;
    PointF position;
    Matrix2D transform;
    uint32_t argb = 0;
  };

  std::shared_ptr<Texture> CreateTexture(int width, int height) override;
  DeviceLimits Limits() const override { return limits_; }
  SpriteBatch& Sprite() override { return sprite_; }
  void Clear(uint32_t argb) override;
  std::vector<uint32_t> ReadBackBuffer() override;
  std::string RendererName() const override { return "recording"; }
  void OverrideLimits(const DeviceLimits& limits) override { limits_ = limits; }

  const std::vector<DrawCall>& Draws() const { return sprite_.draws; }
  int Clears() const { return clears_; }
  int Begins() const { return sprite_.begins; }
  int Ends() const { return sprite_.ends; }
  bool InBatch() const { return sprite_.begins > sprite_.ends; }
  void Reset();

private:
  struct Batch final : SpriteBatch {
    void Begin() override { ++begins; }
    void End() override { ++ends; }
    void SetTransform(const Matrix2D& t) override { transform = t; }
    Matrix2D GetTransform() const override { return transform; }
    void Draw(Texture& texture, const RectEdges* source, const PointF* centre, const PointF* position,
              uint32_t argb) override;
    Matrix2D transform;
    std::vector<DrawCall> draws;
    int begins = 0;
    int ends = 0;
  };

  Batch sprite_;
  DeviceLimits limits_;
  uint32_t clearColour_ = 0xFF000000u;
  int clears_ = 0;
};

}  // namespace platform
