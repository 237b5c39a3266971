/*
 * Implements the SDL render device, its textures and its sprite batch. Textures keep their ARGB
 * pixels in memory and hand out premultiplied copies. The batch queues a clear and sprites, and on
 * Flush composes into an in-memory surface only the rectangles where the new frame differs from
 * the frame already there, recording that damage. Present takes the damage and uploads just those
 * rectangles to a streaming texture, which it shows letterboxed in the window. DeviceCore is
 * shared by the device and its textures under one mutex; through it a texture flushes the batch
 * before it is locked, and hands over SDL textures to be destroyed on the main thread.
 */
#include "engine/platform/sdl_render_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/codepage.h"
#include "engine/platform/sdl_render_device_impl.h"
#include "engine/platform/soft_compositor.h"
#include "engine/platform/system_survey.h"

namespace platform::sdl {
namespace {

// `v` as a whole pixel, held far from the int limits.
int ClampedPixel(double v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1e6, 1e6)); }

// The pixels a sprite can touch, drawn as SdlSpriteBatch::Composite draws it
// (a pixel of margin where it filters or turns); empty when it is wholly transparent.
RectEdges SpriteBounds(const RectEdges& source, PointF origin, const Matrix2D& transform, bool turned, uint32_t argb) {
  // A zero alpha byte makes the sprite draw nothing, so its bounds are empty and it never adds
  // damage.
  if (argb >> 24 == 0) return {};
  const PointF topLeft = transform.Apply(origin);
  const int x = ClampedPixel(topLeft.x), y = ClampedPixel(topLeft.y);
  // An unscaled sprite covers exactly its source size from the truncated origin. For example, a
  // 32x16 source whose origin maps to (10.6, 20.2) gives {10, 20, 42, 36}.
  if (!turned && transform.m11 == 1 && transform.m22 == 1) return {x, y, x + source.Width(), y + source.Height()};
  // A scaled sprite is filtered, so one pixel of margin goes on each side. With m11 = 2, m22 = 0.5
  // and a 32x16 source at (10, 20), the result is {9, 19, 75, 29}.
  if (!turned) {
    return {x - 1, y - 1, x + ClampedPixel(double{transform.m11} * source.Width()) + 1,
            y + ClampedPixel(double{transform.m22} * source.Height()) + 1};
  }
  // A rotated or mirrored sprite is bounded by its four transformed corners, widened by floor and
  // ceil plus a margin for the nearest-texel quad.
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  for (const float u : {0.f, static_cast<float>(source.Width())}) {
    for (const float v : {0.f, static_cast<float>(source.Height())}) {
      const PointF corner = transform.Apply({origin.x + u, origin.y + v});
      left = std::min(left, double{corner.x});
      right = std::max(right, double{corner.x});
      top = std::min(top, double{corner.y});
      bottom = std::max(bottom, double{corner.y});
    }
  }
  return {ClampedPixel(std::floor(left)) - 1, ClampedPixel(std::floor(top)) - 1, ClampedPixel(std::ceil(right)) + 2,
          ClampedPixel(std::ceil(bottom)) + 2};
}

}  // namespace

// Registers with the core so that the device can detach this texture's SDL texture if the device
// goes first.
SdlTexture::SdlTexture(std::shared_ptr<DeviceCore> core, int width, int height)
    : core_(std::move(core)), width_(width), height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0u) {
  std::lock_guard lock(core_->mutex);
  core_->live.insert(this);
}

SdlTexture::~SdlTexture() {
  std::lock_guard lock(core_->mutex);
  core_->live.erase(this);
  if (!texture_) return;
  // Off the main thread, the SDL texture is handed to the graveyard for FreeGraveyard to destroy.
  // On the main thread, or once the device has gone, it is released here.
  if (core_->renderer && std::this_thread::get_id() != core_->mainThread) {
    core_->graveyard.push_back(texture_.release());  // SDL calls belong to the main thread
  }
  texture_.reset();
}

uint32_t* SdlTexture::Lock(int& pitchBytes) {
  // Queued sprites refer to this texture at its current version. Flushing first makes them draw
  // the pixels as they were when queued, not the ones about to be written.
  if (std::this_thread::get_id() == core_->mainThread) {
    SdlSpriteBatch* queue = nullptr;
    {
      std::lock_guard lock(core_->mutex);
      queue = core_->queue;
    }
    // Flush reaches Premultiplied, which takes texture mutexes, possibly this one. It therefore
    // runs before mutex_ is taken below and outside the core mutex.
    if (queue) queue->Flush();  // the device is only destroyed on this thread
  }
  std::lock_guard lock(mutex_);
  locked_ = true;
  pitchBytes = width_ * 4;
  return pixels_.data();
}

// Each flag has its own reader: dirty_ makes Prepare upload again, premultipliedStale_ drops the
// premultiplied copies, and the version bump makes queued or shown entries of this texture compare
// unequal.
void SdlTexture::Unlock() {
  std::lock_guard lock(mutex_);
  locked_ = false;
  dirty_ = true;
  premultipliedStale_ = true;
  ++version_;
}

uint64_t SdlTexture::Version() {
  std::lock_guard lock(mutex_);
  return version_;
}

SDL_Texture* SdlTexture::Prepare(SDL_Renderer* renderer) {
  std::lock_guard lock(mutex_);
  // The SDL texture is made lazily on first use and marked dirty, so the current pixels reach it
  // at once.
  if (!texture_) {
    std::string error;
    texture_ = MakeTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_, error);
    if (!texture_) {
      SDL_LogError(SDL_LOG_CATEGORY_RENDER, "%s", error.c_str());
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    dirty_ = true;
  }
  // While another thread holds the texture locked, the old upload stands and dirty_ stays set, so
  // a later Prepare uploads the new pixels.
  if (dirty_ && !locked_) {
    SDL_UpdateTexture(texture_.get(), nullptr, pixels_.data(), width_ * 4);
    dirty_ = false;
  }
  return texture_.get();
}

SdlTexture::Texels SdlTexture::Premultiplied(uint32_t argb, RectEdges& source, soft::PixelView& view) {
  std::lock_guard lock(mutex_);
  // Stale copies are dropped only once the lock is released. Until then, copies made earlier keep
  // serving draws.
  if (premultipliedStale_ && !locked_) {  // while locked, the copies made before it stand
    premultiplied_.clear();
    for (Tinted& t : tinted_) {
      t.part = {};  // free, its memory kept
      t.lastUse = 0;
    }
    premultipliedStale_ = false;
  }
  // Opaque white modulation is the untinted case: one premultiplied copy of the whole texture, and
  // `source` is left as it is.
  if (argb == 0xFFFFFFFFu) {
    if (premultiplied_.empty()) {
      if (locked_) return Texels::kBusy;
      premultiplied_.resize(pixels_.size());
      soft::PremultiplyModulated(pixels_.data(), pixels_.size(), argb, premultiplied_.data());
    }
    view = {premultiplied_.data(), width_, height_, width_ * 4};
    return Texels::kReady;
  }
  RectEdges cut;
  if (!IntersectRects(source, {0, 0, width_, height_}, cut)) return Texels::kNone;
  // A cached tinted part can serve any request whose clipped source lies wholly inside it.
  const auto holds = [&cut](const RectEdges& part) {
    return part.left <= cut.left && part.top <= cut.top && part.right >= cut.right && part.bottom >= cut.bottom;
  };
  Tinted* tinted = nullptr;
  Tinted* oldest = nullptr;
  // One pass finds a matching part of the same colour and the least recently used slot. Freed
  // slots have lastUse 0, so they count as the oldest.
  for (Tinted& t : tinted_) {
    if (t.argb == argb && t.part.Width() > 0 && holds(t.part)) tinted = &t;
    if (!oldest || t.lastUse < oldest->lastUse) oldest = &t;
  }
  if (!tinted) {
    if (locked_) return Texels::kBusy;
    // A freed slot is reused first. Otherwise a new slot is added until kTintedLimit is reached,
    // after which the least recently drawn part is overwritten.
    const bool spare = oldest && oldest->part.Width() == 0;
    if (!spare && tinted_.size() < kTintedLimit) oldest = &tinted_.emplace_back();
    tinted = oldest;
    const size_t w = static_cast<size_t>(cut.Width());
    tinted->argb = argb;
    tinted->part = cut;
    tinted->pixels.resize(w * static_cast<size_t>(cut.Height()));
    // Premultiplies only the clipped rectangle, row by row from the texture's stride into a
    // tightly packed buffer of the cut's width.
    for (int y = 0; y < cut.Height(); ++y) {
      soft::PremultiplyModulated(&pixels_[static_cast<size_t>(cut.top + y) * static_cast<size_t>(width_) +
                                          static_cast<size_t>(cut.left)],
                                 w, argb, &tinted->pixels[static_cast<size_t>(y) * w]);
    }
  }
  tinted->lastUse = ++uses_;
  const RectEdges& part = tinted->part;
  view = {tinted->pixels.data(), part.Width(), part.Height(), part.Width() * 4};
  // Rebases `source` into the part. For example, part {64, 0, 96, 32} and source {70, 4, 90, 20}
  // become {6, 4, 26, 20}.
  source = {source.left - part.left, source.top - part.top, source.right - part.left, source.bottom - part.top};
  return Texels::kReady;
}

void SdlTexture::DetachLocked() {
  std::lock_guard lock(mutex_);
  texture_.reset();
}

// Compares every field but bounds, which follows from the rest. The version makes an entry unequal
// once its texture is unlocked again.
bool SdlSpriteBatch::Queued::operator==(const Queued& o) const {
  const auto same = [](const Matrix2D& a, const Matrix2D& b) {
    return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22 && a.dx == b.dx && a.dy == b.dy;
  };
  return texture == o.texture && version == o.version && source.left == o.source.left && source.top == o.source.top &&
         source.right == o.source.right && source.bottom == o.source.bottom && origin.x == o.origin.x &&
         origin.y == o.origin.y && same(transform, o.transform) && argb == o.argb && turned == o.turned;
}

// Whatever is already queued belongs to the previous frame, so it is drawn before the new clear
// takes effect.
void SdlSpriteBatch::QueueClear(uint32_t argb) {
  Flush();
  queuedClear_ = argb;
}

void SdlSpriteBatch::Flush() {
  if (!queuedClear_ && queued_.empty()) return;
  FrameDamage damage;
  bool complete = true;
  if (queuedClear_) {
    // A new clear colour, or a picture that no longer holds the last frame, forces a whole
    // recompose. Otherwise only the bounds of entries that changed between the two frames are
    // damaged.
    if (!shownValid_ || *queuedClear_ != shownClear_) {
      damage.AddWhole();
    } else {
      AddChangedEntries(shown_, queued_, [](const Queued& q) { return q.bounds; }, damage);
    }
    if (!damage.Empty()) {
      complete = ComposeFrame(*queuedClear_, damage);
      composedWhole_ = damage.Whole();
    }
    shownClear_ = *queuedClear_;
    // After the swap, queued_ holds the old frame, which is cleared below.
    shown_.swap(queued_);
  } else {
    // Sprites without a clear land on whatever the picture holds: over a
    // whole frame they make a longer one.
    soft::PixelView target;
    // Here the picture is drawn over directly, each sprite adding its own bounds. If the surface
    // cannot be locked, the whole picture is marked damaged.
    if (LockPicture(target)) {
      for (const Queued& q : queued_) {
        complete = Composite(target, q, nullptr) && complete;
        damage.Add(q.bounds);
      }
      UnlockPicture();
    } else {
      damage.AddWhole();
    }
    // The picture now holds the previous frame plus these sprites, so they join shown_ in draw
    // order.
    shown_.insert(shown_.end(), queued_.begin(), queued_.end());
  }
  // A sprite left out (its texture busy) is drawn with the next frame.
  shownValid_ = (queuedClear_.has_value() || shownValid_) && complete;
  if (!shownValid_) shown_.clear();
  if (!damage.Empty()) {
    ++pictureChanges_;
    damage_.Add(damage);
  }
  queued_.clear();
  queuedClear_.reset();
}

bool SdlSpriteBatch::LockPicture(soft::PixelView& view) {
  // Pending clears and copies of the software renderer must reach the surface before the
  // compositor writes to it, or they would land on top afterwards.
  SDL_RenderFlush(renderer_);  // clears and copies queued in SDL land first
  if (SDL_MUSTLOCK(picture_) && SDL_LockSurface(picture_) != 0) return false;
  view = {static_cast<uint32_t*>(picture_->pixels), picture_->w, picture_->h, picture_->pitch};
  return true;
}

void SdlSpriteBatch::UnlockPicture() {
  if (SDL_MUSTLOCK(picture_)) SDL_UnlockSurface(picture_);
}

bool SdlSpriteBatch::ComposeFrame(uint32_t clear, const FrameDamage& damage) {
  soft::PixelView target;
  if (!LockPicture(target)) return false;
  // The whole screen as a single rectangle stands in for the damage list when everything is
  // recomposed.
  const std::vector<RectEdges> whole{{0, 0, kScreenWidth, kScreenHeight}};
  bool complete = true;
  // Each damaged rectangle is filled with the clear colour, and then every sprite overlapping it
  // is composited, clipped to it, in queue order.
  for (const RectEdges& r : damage.Whole() ? whole : damage.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      // Rows are addressed through the pitch in bytes, which may exceed the width times four.
      uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                  static_cast<ptrdiff_t>(y) * target.pitchBytes);
      std::fill(row + r.left, row + r.right, clear);
    }
    RectEdges overlap;
    for (const Queued& q : queued_) {
      if (IntersectRects(q.bounds, r, overlap)) complete = Composite(target, q, damage.Whole() ? nullptr : &r) && complete;
    }
  }
  UnlockPicture();
  return complete;
}

bool SdlSpriteBatch::ComposeShownFrame(std::vector<uint32_t>& pixels) {
  // No comparison is possible when the picture holds no tracked frame or was just composed whole.
  // A texture whose version moved since queueing would draw different pixels.
  if (!shownValid_ || composedWhole_) return false;
  for (const Queued& q : shown_) {
    if (q.texture->Version() != q.version) return false;
  }
  // Starts from a fresh buffer of the shown clear colour and composites every shown sprite
  // unclipped, as a whole frame would be made.
  pixels.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, shownClear_);
  const soft::PixelView target{pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth * 4};
  bool complete = true;
  for (const Queued& q : shown_) complete = Composite(target, q, nullptr) && complete;
  return complete;
}

bool SdlSpriteBatch::Composite(const soft::PixelView& target, const Queued& q, const RectEdges* clip) {
  // Premultiplied pixels blend several times faster than SDL's blitter
  // blends with a modulating colour, which nearly every sprite has.
  if (q.argb >> 24 == 0) return true;  // wholly transparent
  RectEdges within = q.source;
  soft::PixelView from;
  switch (q.texture->Premultiplied(q.argb, within, from)) {
    case SdlTexture::Texels::kReady:
      break;
    // Nothing of the source lies in the texture, so nothing is drawn and the sprite still counts
    // as complete.
    case SdlTexture::Texels::kNone:
      return true;
    // The texture is locked elsewhere and has no earlier copy, so the sprite is left out and the
    // caller keeps the frame from being trusted.
    case SdlTexture::Texels::kBusy:
      return false;
  }
  const Matrix2D& transform = q.transform;
  const PointF topLeft = transform.Apply(q.origin);
  const auto whole = ClampedPixel;  // SDL truncates too
  // The three branches match those in SpriteBounds, so each sprite stays inside the bounds its
  // damage was computed from.
  if (q.turned) {
    // The nearest texel, as SDL's triangles took it.
    soft::CompositeQuad(target, from, within, q.origin, transform, clip);
  } else if (transform.m11 == 1 && transform.m22 == 1) {
    // The destination size comes from the unrebased source size scaled by the transform, while
    // `within` indexes into the possibly cropped premultiplied view.
    soft::CopyRect(target, from, within, {whole(topLeft.x), whole(topLeft.y)}, clip);
  } else {
    // Filtered over the whole pixels SDL's scaled copy covers.
    soft::StretchRect(target, from, within,
                      {whole(topLeft.x), whole(topLeft.y), whole(double{transform.m11} * q.source.Width()),
                       whole(double{transform.m22} * q.source.Height())},
                      clip);
  }
  return true;
}

void SdlSpriteBatch::Draw(Texture& texture, const RectEdges* source, const PointF* centre, const PointF* position,
                          uint32_t argb) {
  // Textures from another device type, and empty textures or sources, are ignored silently.
  auto* sdlTexture = dynamic_cast<SdlTexture*>(&texture);
  if (!sdlTexture || texture.Width() <= 0 || texture.Height() <= 0) return;
  RectEdges src = source ? *source : RectEdges{0, 0, texture.Width(), texture.Height()};
  if (src.Width() <= 0 || src.Height() <= 0) return;
  PointF origin{(position ? position->x : 0.f) - (centre ? centre->x : 0.f),
                (position ? position->y : 0.f) - (centre ? centre->y : 0.f)};
  // Mirroring (a negative scale) or any shear or rotation sends the sprite down the quad path.
  const bool axisAligned = transform_.m12 == 0 && transform_.m21 == 0 && transform_.m11 > 0 && transform_.m22 > 0;
  // The shared pointer keeps the texture alive for as long as this entry sits in queued_ or
  // shown_. The version is captured now, for comparison on later flushes.
  Queued q{sdlTexture->shared_from_this(), sdlTexture->Version(), src, origin, transform_, argb, !axisAligned, {}};
  q.bounds = SpriteBounds(src, origin, transform_, q.turned, argb);
  queued_.push_back(std::move(q));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(OwnedRenderer renderer, OwnedSurface offscreen,
                                                         std::string& error) {
  std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
  // The core is published before anything else, so textures made later share its mutex, main
  // thread id and live set.
  device->core_ = std::make_shared<DeviceCore>();
  device->core_->renderer = renderer.get();
  device->core_->mainThread = std::this_thread::get_id();
  device->offscreen_ = std::move(offscreen);
  device->renderer_ = std::move(renderer);
  SDL_Renderer* r = device->renderer_.get();

  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0) {
    error = Failure("SDL_GetRendererInfo");
    return nullptr;
  }
  device->name_ = info.name ? info.name : "";
  // A limit of 0 is read by CreateTexture as unbounded.
  device->limits_.maxTextureWidth = info.max_texture_width;  // SDL reports 0 for no limit
  device->limits_.maxTextureHeight = info.max_texture_height;
  device->limits_.nonPow2Textures = true;

  if (device->offscreen_) {
    device->picture_ = device->offscreen_.get();  // the software renderer draws straight into it
    device->draw_ = r;
  } else if (!device->MakeWindowPicture(error)) {
    return nullptr;
  }
  // From here on, textures prepare SDL textures for the picture's software renderer, not for the
  // window's renderer.
  device->core_->renderer = device->draw_;
  device->sprite_ = std::make_unique<SdlSpriteBatch>(device->draw_, device->picture_);
  device->core_->queue = device->sprite_.get();
  // SDL's dummy video driver shows nothing, unless told to save each frame.
  const char* video = SDL_GetCurrentVideoDriver();
  // The dummy driver only shows frames when it saves them, so otherwise no present texture is
  // needed.
  device->hidden_ = !device->offscreen_ && video && std::strcmp(video, "dummy") == 0 &&
                    !SDL_getenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
  // Queues the first frame, so the picture starts black and shownValid_ becomes true on the first
  // flush.
  device->Clear(0xFF000000u);
  return device;
}

bool SdlRenderDevice::MakeWindowPicture(std::string& error) {
  ownPicture_ = MakeSurface(kScreenWidth, kScreenHeight, SDL_PIXELFORMAT_ARGB8888, error);
  if (!ownPicture_) return false;
  pictureRenderer_ = MakeSoftwareRenderer(ownPicture_.get(), error);
  if (!pictureRenderer_) return false;
  picture_ = ownPicture_.get();
  draw_ = pictureRenderer_.get();
  return MakePresentTexture(error);
}

// Any old texture is dropped first. The sentinel makes the next Present upload and show the whole
// picture.
bool SdlRenderDevice::MakePresentTexture(std::string& error) {
  presentTexture_.reset();
  presentedChanges_ = ~uint64_t{0};  // a new texture holds no picture yet
  // In the window's own format when it is ARGB without the alpha (the
  // picture's bytes fit it as they are), so showing it is a plain copy.
  SDL_Window* window = SDL_RenderGetWindow(renderer_.get());
  const Uint32 format = window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                              : SDL_PIXELFORMAT_ARGB8888;
  presentTexture_ =
      MakeTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight, error);
  if (!presentTexture_) return false;
  SDL_SetTextureBlendMode(presentTexture_.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(presentTexture_.get(), SDL_ScaleModeLinear);
  return true;
}

// The core mutex is held while textures are detached, matching DetachLocked's precondition.
// Afterwards, any surviving texture finds a null renderer and queue.
SdlRenderDevice::~SdlRenderDevice() {
  if (!core_) return;
  std::lock_guard lock(core_->mutex);
  for (SdlTexture* t : core_->live) t->DetachLocked();
  for (SDL_Texture* t : core_->graveyard) SDL_DestroyTexture(t);
  core_->graveyard.clear();
  core_->renderer = nullptr;
  core_->queue = nullptr;
}

// The list is swapped out under the lock and destroyed outside it, so other threads can keep
// adding while SDL frees textures.
void SdlRenderDevice::FreeGraveyard() {
  std::vector<SDL_Texture*> dead;
  {
    std::lock_guard lock(core_->mutex);
    dead.swap(core_->graveyard);
  }
  for (SDL_Texture* t : dead) SDL_DestroyTexture(t);
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  // A limit of 0 means none on that axis.
  if ((limits_.maxTextureWidth > 0 && width > limits_.maxTextureWidth) ||
      (limits_.maxTextureHeight > 0 && height > limits_.maxTextureHeight)) {
    return nullptr;
  }
  // The shared core lets the texture outlive the device safely as far as its registration goes.
  return std::make_shared<SdlTexture>(core_, width, height);
}

void SdlRenderDevice::Clear(uint32_t argb) {
  // Runs once per frame on the main thread, which makes it a convenient point to destroy textures
  // released elsewhere.
  FreeGraveyard();
  sprite_->QueueClear(argb);
}

std::vector<uint32_t> SdlRenderDevice::ReadBackBuffer() {
  sprite_->Flush();
  return ReadPicture();
}

// Nothing queued in the batch is flushed here, only SDL's own pending commands.
std::vector<uint32_t> SdlRenderDevice::ReadPicture() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0u);
  SDL_RenderFlush(draw_);
  const auto* rows = static_cast<const uint8_t*>(picture_->pixels);
  // Copied row by row because the surface pitch can exceed 640 words.
  for (int y = 0; y < kScreenHeight; ++y) {
    std::memcpy(&pixels[static_cast<size_t>(y) * kScreenWidth], rows + static_cast<ptrdiff_t>(y) * picture_->pitch,
                kScreenWidth * 4);
  }
  return pixels;
}

void SdlRenderDevice::CopyPlain(SdlTexture& texture, int x, int y) {
  // Earlier sprites are drawn first so the copy lands on top of them. SDL then writes outside the
  // batch's tracking, so the shown frame is forgotten and the whole picture counts as damaged.
  sprite_->Flush();
  sprite_->ForgetShownFrame();
  SDL_Texture* handle = texture.Prepare(draw_);
  if (!handle) return;
  // Full colour and alpha modulation, so the copy is the plain floor the header describes.
  SDL_SetTextureColorMod(handle, 255, 255, 255);
  SDL_SetTextureAlphaMod(handle, 255);
  const SDL_Rect to{x, y, texture.Width(), texture.Height()};
  SDL_RenderCopy(draw_, handle, nullptr, &to);
}

bool SdlRenderDevice::ReadPictureAndWholeFrame(std::vector<uint32_t>& picture, std::vector<uint32_t>& whole) {
  // The fresh frame is composed before the picture is read; neither step flushes the queue.
  if (!sprite_->ComposeShownFrame(whole)) return false;
  picture = ReadPicture();
  return true;
}

void SdlRenderDevice::Finish() {
  sprite_->Flush();
  SDL_RenderFlush(draw_);
}

SDL_Rect SdlRenderDevice::PictureRect() const {
  // The defaults are used as they stand if the output size cannot be read.
  int ow = kScreenWidth, oh = kScreenHeight;
  SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
  // The largest 4:3 rectangle that fits, centred (letterbox or pillarbox).
  int w = ow, h = ow * kScreenHeight / kScreenWidth;
  if (h > oh) {
    h = oh;
    w = oh * kScreenWidth / kScreenHeight;
  }
  return SDL_Rect{(ow - w) / 2, (oh - h) / 2, std::max(w, 1), std::max(h, 1)};
}

// Inverse of PictureRect. With the 1920x1080 example, output x 240 maps to 0 and x 1680 to 640.
PointF SdlRenderDevice::OutputToPicture(float x, float y) const {
  SDL_Rect r = PictureRect();
  return PointF{(x - static_cast<float>(r.x)) * kScreenWidth / static_cast<float>(r.w),
                (y - static_cast<float>(r.y)) * kScreenHeight / static_cast<float>(r.h)};
}

void SdlRenderDevice::Present() {
  sprite_->Flush();
  // Damage is taken on every call, off screen too, so it never accumulates beyond one present.
  const FrameDamage damage = sprite_->TakeDamage();
  if (offscreen_) return;
  std::string error;
  // A hidden window never gets a texture, yet it still counts presents and tracks changes below.
  if (!presentTexture_ && !hidden_ && !MakePresentTexture(error)) return;  // tried again after a lost device
  const uint64_t changes = sprite_->PictureChanges();
  if (changes == presentedChanges_ && !forcePresent_) return;  // the window shows this picture already
  // The damage covers every change since the last present, unless the texture is new.
  const bool whole = forcePresent_ || presentedChanges_ == ~uint64_t{0} || damage.Whole();
  forcePresent_ = false;
  ++presents_;
  // A forced present with an unchanged picture re-shows it without uploading. Whole passes no
  // damage, so everything is copied.
  if (!hidden_) Show(changes != presentedChanges_, whole ? nullptr : &damage);
  presentedChanges_ = changes;
}

void SdlRenderDevice::Show(bool upload, const FrameDamage* damage) {
  SDL_Renderer* r = renderer_.get();
  if (upload) {
    SDL_RenderFlush(draw_);
    if (damage == nullptr) {
      // Everything is uploaded when the texture is new, the present was forced, or the damage
      // covered the whole picture.
      SDL_UpdateTexture(presentTexture_.get(), nullptr, picture_->pixels, picture_->pitch);
    } else {
      for (const RectEdges& e : damage->Rects()) {
        const SDL_Rect part{e.left, e.top, e.Width(), e.Height()};
        const auto* first = static_cast<const uint8_t*>(picture_->pixels) +
                            static_cast<ptrdiff_t>(e.top) * picture_->pitch + static_cast<ptrdiff_t>(e.left) * 4;
        SDL_UpdateTexture(presentTexture_.get(), &part, first, picture_->pitch);
      }
    }
  }
  // With partial damage on the software renderer, only the changed rectangles reach the window. If
  // that fails, the full copy below runs instead.
  if (damage != nullptr && ShowOnSurface(*damage)) return;
  const SDL_Rect dst = PictureRect();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(r, &ow, &oh);
  // Bars appear only when the picture doesn't fill the output, so otherwise the clear is skipped.
  if (dst.x > 0 || dst.y > 0 || dst.w < ow || dst.h < oh) {  // black bars
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  SDL_RenderCopy(r, presentTexture_.get(), nullptr, &dst);
  SDL_RenderPresent(r);
}

bool SdlRenderDevice::ShowOnSurface(const FrameDamage& damage) {
  // OpenGL redraws its whole back buffer for each present; SDL's software
  // renderer draws into the window's surface, which keeps what it showed.
  SDL_Window* window = SDL_RenderGetWindow(renderer_.get());
  const SDL_Rect dst = PictureRect();
  // This works only when the picture is shown unscaled, so damage rectangles map to window pixels
  // by the centring offset alone.
  if (name_ != "software" || window == nullptr || dst.w != kScreenWidth || dst.h != kScreenHeight) return false;
  std::vector<SDL_Rect> shown;
  for (const RectEdges& e : damage.Rects()) {
    const SDL_Rect from{e.left, e.top, e.Width(), e.Height()};
    const SDL_Rect to{e.left + dst.x, e.top + dst.y, e.Width(), e.Height()};
    SDL_RenderCopy(renderer_.get(), presentTexture_.get(), &from, &to);
    shown.push_back(to);
  }
  SDL_RenderFlush(renderer_.get());
  // Only the damaged window rectangles are pushed to the screen; a nonzero result sends Show down
  // its full path.
  return SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size())) == 0;
}

void SdlRenderDevice::RendererReset(bool deviceLost) {
  // After a device loss the present texture is remade and the PresentPicture texture is dropped.
  // If remaking fails, Present tries again when it finds no texture.
  if (deviceLost && !offscreen_) {
    shownPicture_.reset();  // made again when next needed
    std::string error;
    if (!MakePresentTexture(error)) SDL_LogError(SDL_LOG_CATEGORY_RENDER, "%s", error.c_str());
  }
  ForceNextPresent();
}

void SdlRenderDevice::PresentPicture(const uint32_t* argb) {
  if (offscreen_ || hidden_) return;  // nothing to show it in
  SDL_Renderer* r = renderer_.get();
  // This texture is separate from presentTexture_, so that one keeps the device's picture for
  // later partial uploads.
  if (!shownPicture_) {
    std::string error;
    shownPicture_ =
        MakeTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight, error);
    if (!shownPicture_) {
      SDL_LogError(SDL_LOG_CATEGORY_RENDER, "%s", error.c_str());
      return;
    }
    SDL_SetTextureBlendMode(shownPicture_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(shownPicture_.get(), SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(shownPicture_.get(), nullptr, argb, kScreenWidth * 4);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect dst = PictureRect();
  SDL_RenderCopy(r, shownPicture_.get(), nullptr, &dst);
  SDL_RenderPresent(r);
  ForceNextPresent();  // the window no longer shows the device's picture
}

}  // namespace platform::sdl

namespace platform {

// The surface is both the software renderer's target and the device's picture, and Create takes
// ownership of both.
std::unique_ptr<RenderDevice> CreateOffscreenRenderDevice(std::string& error) {
  sdl::OwnedSurface surface = sdl::MakeSurface(kScreenWidth, kScreenHeight, SDL_PIXELFORMAT_ARGB8888, error);
  if (!surface) return nullptr;
  sdl::OwnedRenderer renderer = sdl::MakeSoftwareRenderer(surface.get(), error);
  if (!renderer) return nullptr;
  return sdl::SdlRenderDevice::Create(std::move(renderer), std::move(surface), error);
}

// The casts let these helpers accept any device, and they do nothing on devices or textures not
// made by SDL.
void DrawPlainCopy(RenderDevice& device, Texture& texture, int x, int y) {
  auto* sdlDevice = dynamic_cast<sdl::SdlRenderDevice*>(&device);
  auto* sdlTexture = dynamic_cast<sdl::SdlTexture*>(&texture);
  if (sdlDevice && sdlTexture) sdlDevice->CopyPlain(*sdlTexture, x, y);
}

bool ReadPictureAndWholeFrame(RenderDevice& device, std::vector<uint32_t>& picture, std::vector<uint32_t>& whole) {
  auto* sdlDevice = dynamic_cast<sdl::SdlRenderDevice*>(&device);
  return sdlDevice && sdlDevice->ReadPictureAndWholeFrame(picture, whole);
}

uint64_t PictureChanges(RenderDevice& device) {
  auto* sdlDevice = dynamic_cast<sdl::SdlRenderDevice*>(&device);
  return sdlDevice ? sdlDevice->PictureChanges() : 0;
}

void FinishDrawing(RenderDevice& device) {
  if (auto* sdlDevice = dynamic_cast<sdl::SdlRenderDevice*>(&device)) sdlDevice->Finish();
}

std::string PresentingAdapter(RenderDevice& device) {
  auto* sdlDevice = dynamic_cast<sdl::SdlRenderDevice*>(&device);
  if (!sdlDevice) return device.RendererName();
  const DisplayInfo display = ReadDisplayInfo(sdlDevice->Renderer(), device.Limits());
  std::string name = device.RendererName();
  // The adapter string is converted from code page 932 and appended only when it differs from the
  // renderer name, so the same word never appears twice.
  if (display.adapter && Cp932ToUtf8(*display.adapter) != name) name += ": " + Cp932ToUtf8(*display.adapter);
  return name;
}

}  // namespace platform
