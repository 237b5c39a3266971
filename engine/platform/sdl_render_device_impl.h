#pragma once
// The SDL render device (internal to engine/platform).
//
// Textures keep their pixels on the CPU; the SDL texture is made and
// refreshed lazily on the main thread when the texture is drawn, so any
// thread may create, lock and fill textures. A texture that outlives its
// device keeps its CPU copy and draws nothing.
#include <SDL.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/render_device.h"
#include "engine/platform/sdl_ptrs.h"

namespace platform::sdl {

class SdlTexture;

// State shared by the device and its textures.
struct DeviceCore {
  std::mutex mutex;
  SDL_Renderer* renderer = nullptr;  // null once the device is gone
  std::thread::id mainThread;
  std::set<SdlTexture*> live;
  std::vector<SDL_Texture*> graveyard;  // released off the main thread, freed by the device
};

class SdlTexture final : public Texture {
public:
  SdlTexture(std::shared_ptr<DeviceCore> core, int width, int height);
  ~SdlTexture() override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  uint32_t* Lock(int& pitchBytes) override;
  void Unlock() override;

  // Main thread: the SDL texture with the current pixels, made or refreshed as needed; null on failure.
  SDL_Texture* Prepare(SDL_Renderer* renderer);
  // Drops the SDL texture (device going away); core mutex held by the caller.
  void DetachLocked();

private:
  std::shared_ptr<DeviceCore> core_;
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  std::mutex mutex_;
  bool locked_ = false;
  bool dirty_ = true;
  OwnedTexture texture_;
};

class SdlSpriteBatch final : public SpriteBatch {
public:
  explicit SdlSpriteBatch(SDL_Renderer* renderer) : renderer_(renderer) {}
  void Begin() override {}
  void End() override {}
  void SetTransform(const Matrix2D& transform) override { transform_ = transform; }
  Matrix2D GetTransform() const override { return transform_; }
  void Draw(Texture& texture, const RectEdges* source, const PointF* centre, const PointF* position,
            uint32_t argb) override;

private:
  SDL_Renderer* renderer_;
  Matrix2D transform_;
};

class SdlRenderDevice final : public RenderDevice {
public:
  // Takes the renderer (and, off-screen, the surface it draws into); makes
  // the back buffer. Null with `error` on failure.
  static std::unique_ptr<SdlRenderDevice> Create(OwnedRenderer renderer, OwnedSurface offscreen, std::string& error);
  ~SdlRenderDevice() override;

  std::shared_ptr<Texture> CreateTexture(int width, int height) override;
  DeviceLimits Limits() const override { return limits_; }
  SpriteBatch& Sprite() override { return *sprite_; }
  void Clear(uint32_t argb) override;
  std::vector<uint32_t> ReadBackBuffer() override;
  std::string RendererName() const override { return name_; }
  void OverrideLimits(const DeviceLimits& limits) override { limits_ = limits; }

  // Shows the back buffer letterboxed in the renderer's output and presents it.
  void Present();
  // Client point of the 640 x 480 picture for an output point (letterbox removed).
  PointF OutputToPicture(float x, float y) const;
  SDL_Renderer* Renderer() const { return renderer_.get(); }

private:
  SdlRenderDevice() = default;
  void FreeGraveyard();
  SDL_Rect PictureRect() const;

  // Declaration order is teardown order, reversed: the surface outlives its renderer.
  std::shared_ptr<DeviceCore> core_;
  OwnedSurface offscreen_;  // the software renderer's target when there is no window
  OwnedRenderer renderer_;
  OwnedTexture backBuffer_;
  std::unique_ptr<SdlSpriteBatch> sprite_;
  DeviceLimits limits_;
  std::string name_;
};

}  // namespace platform::sdl
