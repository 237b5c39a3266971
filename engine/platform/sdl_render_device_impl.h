#pragma once
// The SDL render device (internal to engine/platform).
//
// Textures keep their pixels on the CPU, where sprites are drawn from;
// copies made for drawing (premultiplied, or an SDL texture for a plain
// copy) are made lazily on the main thread, so any thread may create, lock
// and fill textures. A texture that outlives its device keeps its CPU copy
// and draws nothing.
//
// Every device composes its picture in memory: Clear goes through SDL's
// software renderer, sprites through the project's compositor straight into
// it. In a window, the window's SDL renderer (OpenGL, or SDL's software
// renderer where the GL renderer is a software rasteriser) only shows the
// finished 640 x 480 picture, scaled as one textured quad. That is faster
// than drawing sprites through SDL on a software GL rasteriser, and every
// renderer shows the same pixels.
//
// The sprite batch queues a frame's clear and sprites and draws them when
// the picture is next needed. It compares the frame with the one already in
// the picture (same textures, unchanged, same places and colours): only the
// rectangles where sprites differ are composed again, and the window shows
// only them, so a still screen costs next to nothing and a pulsing cursor
// its own pixels. Whatever spoils the window's content asks for the next
// present (ForceNextPresent), which shows the whole picture.
#include <SDL.h>

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/frame_damage.h"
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
  SdlSpriteBatch* queue = nullptr;   // the batch that queues draws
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
  // on a large sheet costs its own pixels, not the sheet's. kNone when
  // nothing of `source` is in the texture; kBusy while another thread holds
  // the texture locked and no earlier copy exists.
  enum class Texels { kReady, kNone, kBusy };
  Texels Premultiplied(uint32_t argb, RectEdges& source, soft::PixelView& view);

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
  // `picture`: the surface sprites are composited into; `renderer`: SDL's
  // software renderer drawing into it (clears, plain copies).
  SdlSpriteBatch(SDL_Renderer* renderer, SDL_Surface* picture) : renderer_(renderer), picture_(picture) {}
  void Begin() override {}
  void End() override { Flush(); }
  void SetTransform(const Matrix2D& transform) override { transform_ = transform; }
  Matrix2D GetTransform() const override { return transform_; }
  void Draw(Texture& texture, const RectEdges* source, const PointF* centre, const PointF* position,
            uint32_t argb) override;

  // Starts a frame with a clear (the queue is drawn first).
  void QueueClear(uint32_t argb);
  // Draws what is queued: a frame (begun with a clear) only where it differs
  // from the one in the picture; sprites queued without a clear over the picture.
  void Flush();
  // Something else drew into the picture: it changed, and holds no queued frame.
  void ForgetShownFrame() {
    shownValid_ = false;
    ++pictureChanges_;
    damage_.AddWhole();
  }
  // How often Flush changed the picture.
  uint64_t PictureChanges() const { return pictureChanges_; }
  // Where the picture changed since the last call.
  FrameDamage TakeDamage() {
    FrameDamage taken = damage_;
    damage_.Clear();
    return taken;
  }
  // The frame in the picture composed afresh and whole into `pixels`
  // (640 x 480): what the picture must hold. False when the picture holds
  // no whole frame, was last composed whole (nothing to compare), or a
  // texture of the frame changed since it was drawn.
  bool ComposeShownFrame(std::vector<uint32_t>& pixels);

private:
  struct Queued {
    std::shared_ptr<SdlTexture> texture;
    uint64_t version = 0;
    RectEdges source;
    PointF origin;
    Matrix2D transform;
    uint32_t argb = 0;
    bool turned = false;
    RectEdges bounds;  // the pixels it can touch (follows from the rest)
    bool operator==(const Queued& o) const;
  };
  // The picture's pixels; null when they cannot be reached.
  bool LockPicture(soft::PixelView& view);
  void UnlockPicture();
  // Draws `q` into `target` (only inside `clip` when given); false when its
  // texture was busy on another thread and nothing was drawn.
  bool Composite(const soft::PixelView& target, const Queued& q, const RectEdges* clip);
  // Composes the queued frame over its clear, whole or inside `damage`; false when a sprite was left out.
  bool ComposeFrame(uint32_t clear, const FrameDamage& damage);

  SDL_Renderer* renderer_;
  SDL_Surface* picture_;
  Matrix2D transform_;
  std::optional<uint32_t> queuedClear_;
  std::vector<Queued> queued_;
  // The frame in the picture, when the picture holds exactly it.
  std::vector<Queued> shown_;
  uint32_t shownClear_ = 0;
  bool shownValid_ = false;
  bool composedWhole_ = true;  // the frame in the picture was composed whole, not in parts
  uint64_t pictureChanges_ = 0;
  FrameDamage damage_;  // since TakeDamage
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

  // Shows the picture letterboxed in the window's output and presents it,
  // unless the window already shows it and nothing asked for a present.
  void Present();
  // The next present shows the whole picture.
  void ForceNextPresent() override { forcePresent_ = true; }
  // The window's renderer was reset: its target textures lost their
  // content or, `deviceLost`, every texture is gone. Shows the picture again.
  void RendererReset(bool deviceLost);
  // How many times Present showed a picture (counted under SDL's dummy
  // video driver too, where nothing is shown).
  uint64_t Presents() const { return presents_; }
  // Shows a 640 x 480 ARGB picture of the caller's (a message box over the
  // last frame) in the window in place of the device's picture, which it
  // leaves as it is, and presents it whatever has changed; the next Present
  // shows the device's picture again. Nothing off screen or in a hidden window.
  void PresentPicture(const uint32_t* argb);
  // Client point of the 640 x 480 picture for an output point (letterbox removed).
  PointF OutputToPicture(float x, float y) const;
  // See DrawPlainCopy and FinishDrawing.
  void CopyPlain(SdlTexture& texture, int x, int y);
  void Finish();
  uint64_t PictureChanges() const { return sprite_->PictureChanges(); }
  // See platform::ReadPictureAndWholeFrame.
  bool ReadPictureAndWholeFrame(std::vector<uint32_t>& picture, std::vector<uint32_t>& whole);
  // The renderer of the window's output (the one the device was made with).
  SDL_Renderer* Renderer() const { return renderer_.get(); }

private:
  SdlRenderDevice() = default;
  void FreeGraveyard();
  // The picture's pixels as they are, nothing queued drawn.
  std::vector<uint32_t> ReadPicture();
  SDL_Rect PictureRect() const;

  bool MakeWindowPicture(std::string& error);
  bool MakePresentTexture(std::string& error);
  // Puts the picture on the window (`upload`: its pixels changed since last
  // shown), only inside `damage` when given, or whole.
  void Show(bool upload, const FrameDamage* damage);
  // SDL's software renderer: the damage drawn into the window's surface and
  // shown alone. False when it could not be (the picture is scaled).
  bool ShowOnSurface(const FrameDamage& damage);

  // Declaration order is teardown order, reversed: a surface outlives its renderer.
  std::shared_ptr<DeviceCore> core_;
  OwnedSurface offscreen_;  // the software renderer's target when there is no window
  OwnedRenderer renderer_;  // off screen: draws into offscreen_; in a window: the window's
  OwnedSurface ownPicture_;          // in a window: the picture in memory
  OwnedRenderer pictureRenderer_;    // draws into ownPicture_
  OwnedTexture presentTexture_;      // carries ownPicture_ to the window
  OwnedTexture shownPicture_;        // carries PresentPicture's picture to the window
  SDL_Surface* picture_ = nullptr;   // the picture in memory (offscreen_ or ownPicture_)
  SDL_Renderer* draw_ = nullptr;     // the software renderer Clear and plain copies go to
  std::unique_ptr<SdlSpriteBatch> sprite_;
  bool hidden_ = false;                   // a window no one sees (SDL's dummy video driver)
  uint64_t presentedChanges_ = ~uint64_t{0};  // the picture changes presentTexture_ holds
  bool forcePresent_ = false;
  uint64_t presents_ = 0;
  DeviceLimits limits_;
  std::string name_;
};

}  // namespace platform::sdl
