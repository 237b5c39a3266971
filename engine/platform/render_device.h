#pragma once
// The drawing device: 32-bit textures with a CPU copy of their pixels, a
// 640 x 480 back buffer, and a sprite batch that draws textured quads with a
// 2D transform, colour modulation and alpha blending. The SDL renderer backs
// it in the game; a recording device backs it where pixels do not matter.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/geometry.h"

namespace platform {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// An A8R8G8B8 texture (BGRA bytes in memory, little-endian ARGB words).
// Lock hands out the CPU copy; Unlock uploads it. Shared by reference count.
class Texture {
public:
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Pixels of the CPU copy, rows of `pitchBytes` bytes; valid until Unlock.
  virtual uint32_t* Lock(int& pitchBytes) = 0;
  virtual void Unlock() = 0;
};

// The affine transform of the sprite batch in row-vector order: a point
// (x, y) becomes (x*m11 + y*m21 + dx, x*m12 + y*m22 + dy).
struct Matrix2D {
  float m11 = 1, m12 = 0;
  float m21 = 0, m22 = 1;
  float dx = 0, dy = 0;
  static Matrix2D Identity() { return {}; }
  static Matrix2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Matrix2D Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix2D RotationZ(float radians);
  // This transform followed by `next` (D3DX multiplication order).
  Matrix2D operator*(const Matrix2D& next) const;
  PointF Apply(PointF p) const { return {p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy}; }
};

// The stand-in of the original's sprite object: Draw places the source
// rectangle of a texture with its top-left at position - centre, under the
// current transform, modulated by `argb`, alpha-blended over the target.
class SpriteBatch {
public:
  virtual ~SpriteBatch() = default;
  virtual void Begin() = 0;
  virtual void End() = 0;
  virtual void SetTransform(const Matrix2D& transform) = 0;
  virtual Matrix2D GetTransform() const = 0;
  // `source` null: the whole texture. `centre` and `position` null: (0, 0).
  virtual void Draw(Texture& texture, const RectEdges* source, const PointF* centre, const PointF* position,
                    uint32_t argb) = 0;
};

struct DeviceLimits {
  int maxTextureWidth = 0;   // 0: no limit
  int maxTextureHeight = 0;  // 0: no limit
  bool nonPow2Textures = true;
};

class RenderDevice {
public:
  virtual ~RenderDevice() = default;
  // A new texture, zero-filled; nullptr when it cannot be created.
  virtual std::shared_ptr<Texture> CreateTexture(int width, int height) = 0;
  virtual DeviceLimits Limits() const = 0;
  virtual SpriteBatch& Sprite() = 0;
  // Clears the back buffer to one colour.
  virtual void Clear(uint32_t argb) = 0;
  // The back buffer's pixels (640 x 480 ARGB words, row-major).
  virtual std::vector<uint32_t> ReadBackBuffer() = 0;
  // The backend's name ("software" for SDL's software renderer); pixel tests check it.
  virtual std::string RendererName() const { return "none"; }
  // Replaces the limits the device reports (tests of size handling).
  virtual void OverrideLimits(const DeviceLimits& limits) { (void)limits; }
  // A window shows a picture only when it changed; this asks for the next
  // present even if it did not (the window's content was spoiled, or
  // something drew over it outside the device). Main thread.
  virtual void ForceNextPresent() {}
};

// The device in use; null before one is installed (no window, or a test without drawing).
RenderDevice* GetRenderDevice();
void SetRenderDevice(RenderDevice* device);

}  // namespace platform
