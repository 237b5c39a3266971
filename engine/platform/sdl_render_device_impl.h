#pragma once
// The SDL render device (internal to engine/platform).
//
// Textures keep their pixels on the CPU; the SDL texture is made and
// refreshed lazily on the main thread when the texture is drawn, so any
// thread may create, lock and fill textures. A texture that outlives its
// device keeps its CPU copy and draws nothing.
//
// On SDL's software renderer the picture is a surface in memory: Clear goes
// through SDL, sprites through the software compositor straight into it.
// There the sprite batch queues a frame's clear and sprites and draws them
// when the picture is next needed; a frame queued exactly like the one
// already in the picture (same textures, unchanged, same places and
// colours) is not drawn again, so a still screen costs next to nothing.
#include <SDL.h>

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/render_device.h"
#include "engine/platform/sdl_ptrs.h"
#include "engine/platform/soft_compositor.h"

namespace platform::sdl {

class SdlTexture;
class SdlSpriteBatch;

// State shared by the device and its textures.
struct DeviceCore {
  std::mutex mutex;
  SDL_Renderer* renderer = nullptr;  // null once the device is gone
  SdlSpriteBatch* queue = nullptr;   // the batch that queues draws (software picture), else null
  std::thread::id mainThread;
  std::set<SdlTexture*> live;
  std::vector<SDL_Texture*> graveyard;  // released off the main thread, freed by the device
};

class SdlTexture final : public Texture, public std::enable_shared_from_this<SdlTexture> {
public:
  SdlTexture(std::shared_ptr<DeviceCore> core, int width, int height);
  ~SdlTexture() override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // On the main thread, Lock first draws the sprites queued so far, which
  // must show the pixels as they were when drawn.
  uint32_t* Lock(int& pitchBytes) override;
  void Unlock() override;
  // Counts the unlocks: the pixels are unchanged while it stays the same.
  uint64_t Version();

  // Main thread: the SDL texture with the current pixels, made or refreshed as needed; null on failure.
  SDL_Texture* Prepare(SDL_Renderer* renderer);
  // Drops the SDL texture (device going away); core mutex held by the caller.
  void DetachLocked();
  // Main thread: the texels of `source` modulated by `argb` and
  // premultiplied, the form the software compositor blends, as `view`, with
  // `source` moved to where it lies in it. Untinted sprites share one copy
  // of the whole texture; a tinted one gets only its own rectangle, kept
  // while it is drawn again with that colour, so a fading or pulsing sprite
  // on a large sheet costs its own pixels, not the sheet's. False when
  // nothing of `source` is in the texture, or while another thread holds
  // the texture locked and no earlier copy exists.
  bool Premultiplied(uint32_t argb, RectEdges& source, soft::PixelView& view);

private:
  std::shared_ptr<DeviceCore> core_;
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  std::mutex mutex_;
  bool locked_ = false;
  bool dirty_ = true;
  uint64_t version_ = 0;
  OwnedTexture texture_;
  // A tinted rectangle of the texture, premultiplied; empty `part`: unused.
  struct Tinted {
    uint32_t argb = 0;
    RectEdges part;
    std::vector<uint32_t> pixels;
    uint64_t lastUse = 0;
  };
  std::vector<uint32_t> premultiplied_;  // the whole texture, untinted; empty until drawn
  // Enough for a screen's worth of tinted pieces of one sheet; the least
  // recently drawn is reused.
  static constexpr size_t kTintedLimit = 32;
  std::vector<Tinted> tinted_;
  uint64_t uses_ = 0;
  bool premultipliedStale_ = true;
};

class SdlSpriteBatch final : public SpriteBatch {
public:
  // `picture`: the software renderer's target surface, which sprites are
  // composited into; null on other renderers.
  SdlSpriteBatch(SDL_Renderer* renderer, SDL_Surface* picture) : renderer_(renderer), picture_(picture) {}
  void Begin() override {}
  void End() override { Flush(); }
  void SetTransform(const Matrix2D& transform) override { transform_ = transform; }
  Matrix2D GetTransform() const override { return transform_; }
  void Draw(Texture& texture, const RectEdges* source, const PointF* centre, const PointF* position,
            uint32_t argb) override;

  // Software picture: starts a frame with a clear (the queue is drawn first).
  void QueueClear(uint32_t argb);
  // Software picture: draws what is queued, unless it is a whole frame
  // queued exactly like the one in the picture.
  void Flush();
  // Software picture: something else drew into the picture.
  void ForgetShownFrame() { shownValid_ = false; }
  // How often Flush changed the picture.
  uint64_t PictureChanges() const { return pictureChanges_; }

private:
  struct Queued {
    std::shared_ptr<SdlTexture> texture;
    uint64_t version = 0;
    RectEdges source;
    PointF origin;
    Matrix2D transform;
    uint32_t argb = 0;
    bool turned = false;
    bool operator==(const Queued& o) const;
  };
  void Composite(SdlTexture& texture, const RectEdges& source, PointF origin, const Matrix2D& transform, bool turned,
                 uint32_t argb);

  SDL_Renderer* renderer_;
  SDL_Surface* picture_;
  Matrix2D transform_;
  std::optional<uint32_t> queuedClear_;
  std::vector<Queued> queued_;
  // The frame in the picture, when the picture holds exactly it.
  std::vector<Queued> shown_;
  uint32_t shownClear_ = 0;
  bool shownValid_ = false;
  uint64_t pictureChanges_ = 0;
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
  // Shows a 640 x 480 ARGB picture of the caller's (a message box over the
  // last frame) in place of the back buffer, which it leaves as it is, and
  // presents it whatever has changed.
  void PresentPicture(const uint32_t* argb);
  // Client point of the 640 x 480 picture for an output point (letterbox removed).
  PointF OutputToPicture(float x, float y) const;
  // See DrawPlainCopy and FinishDrawing.
  void CopyPlain(SdlTexture& texture, int x, int y);
  void Finish();
  // The renderer of the window's output (the one the device was made with).
  SDL_Renderer* Renderer() const { return renderer_.get(); }

private:
  SdlRenderDevice() = default;
  void FreeGraveyard();
  SDL_Rect PictureRect() const;

  bool MakeSoftwarePicture(std::string& error);

  // Declaration order is teardown order, reversed: a surface outlives its renderer.
  std::shared_ptr<DeviceCore> core_;
  OwnedSurface offscreen_;  // the software renderer's target when there is no window
  OwnedRenderer renderer_;
  OwnedSurface ownPicture_;          // software renderer in a window: the picture in memory
  OwnedRenderer pictureRenderer_;    // draws into ownPicture_
  OwnedTexture presentTexture_;      // carries ownPicture_ to the window
  OwnedTexture shownPicture_;        // carries PresentPicture's picture to the window
  SDL_Surface* picture_ = nullptr;   // the picture in memory (offscreen_ or ownPicture_), else null
  SDL_Renderer* draw_ = nullptr;     // the renderer sprites and Clear go to
  OwnedTexture backBuffer_;          // the picture as a target texture on other renderers
  std::unique_ptr<SdlSpriteBatch> sprite_;
  bool hidden_ = false;                   // a window no one sees (SDL's dummy video driver)
  uint64_t presentedChanges_ = ~uint64_t{0};  // the picture changes presentTexture_ holds
  DeviceLimits limits_;
  std::string name_;
};

}  // namespace platform::sdl
