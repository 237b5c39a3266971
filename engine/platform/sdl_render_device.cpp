#include "engine/platform/sdl_render_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/sdl_render_device_impl.h"
#include "engine/platform/soft_compositor.h"

namespace platform::sdl {
namespace {

SDL_Color ToSdlColor(uint32_t argb) {
  return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                   static_cast<Uint8>(argb >> 24)};
}

}  // namespace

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
  if (core_->renderer && std::this_thread::get_id() != core_->mainThread) {
    core_->graveyard.push_back(texture_.release());  // SDL calls belong to the main thread
  }
  texture_.reset();
}

uint32_t* SdlTexture::Lock(int& pitchBytes) {
  if (std::this_thread::get_id() == core_->mainThread) {
    SdlSpriteBatch* queue = nullptr;
    {
      std::lock_guard lock(core_->mutex);
      queue = core_->queue;
    }
    if (queue) queue->Flush();  // the device is only destroyed on this thread
  }
  std::lock_guard lock(mutex_);
  locked_ = true;
  pitchBytes = width_ * 4;
  return pixels_.data();
}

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
  if (dirty_ && !locked_) {
    SDL_UpdateTexture(texture_.get(), nullptr, pixels_.data(), width_ * 4);
    dirty_ = false;
  }
  return texture_.get();
}

bool SdlTexture::Premultiplied(uint32_t argb, RectEdges& source, soft::PixelView& view) {
  std::lock_guard lock(mutex_);
  if (premultipliedStale_ && !locked_) {  // while locked, the copies made before it stand
    premultiplied_.clear();
    for (Tinted& t : tinted_) {
      t.part = {};  // free, its memory kept
      t.lastUse = 0;
    }
    premultipliedStale_ = false;
  }
  if (argb == 0xFFFFFFFFu) {
    if (premultiplied_.empty()) {
      if (locked_) return false;
      premultiplied_.resize(pixels_.size());
      soft::PremultiplyModulated(pixels_.data(), pixels_.size(), argb, premultiplied_.data());
    }
    view = {premultiplied_.data(), width_, height_, width_ * 4};
    return true;
  }
  RectEdges cut;
  if (!IntersectRects(source, {0, 0, width_, height_}, cut)) return false;
  const auto holds = [&cut](const RectEdges& part) {
    return part.left <= cut.left && part.top <= cut.top && part.right >= cut.right && part.bottom >= cut.bottom;
  };
  Tinted* tinted = nullptr;
  Tinted* oldest = nullptr;
  for (Tinted& t : tinted_) {
    if (t.argb == argb && t.part.Width() > 0 && holds(t.part)) tinted = &t;
    if (!oldest || t.lastUse < oldest->lastUse) oldest = &t;
  }
  if (!tinted) {
    if (locked_) return false;
    const bool spare = oldest && oldest->part.Width() == 0;
    if (!spare && tinted_.size() < kTintedLimit) oldest = &tinted_.emplace_back();
    tinted = oldest;
    const size_t w = static_cast<size_t>(cut.Width());
    tinted->argb = argb;
    tinted->part = cut;
    tinted->pixels.resize(w * static_cast<size_t>(cut.Height()));
    for (int y = 0; y < cut.Height(); ++y) {
      soft::PremultiplyModulated(&pixels_[static_cast<size_t>(cut.top + y) * static_cast<size_t>(width_) +
                                          static_cast<size_t>(cut.left)],
                                 w, argb, &tinted->pixels[static_cast<size_t>(y) * w]);
    }
  }
  tinted->lastUse = ++uses_;
  const RectEdges& part = tinted->part;
  view = {tinted->pixels.data(), part.Width(), part.Height(), part.Width() * 4};
  source = {source.left - part.left, source.top - part.top, source.right - part.left, source.bottom - part.top};
  return true;
}

void SdlTexture::DetachLocked() {
  std::lock_guard lock(mutex_);
  texture_.reset();
}

bool SdlSpriteBatch::Queued::operator==(const Queued& o) const {
  const auto same = [](const Matrix2D& a, const Matrix2D& b) {
    return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22 && a.dx == b.dx && a.dy == b.dy;
  };
  return texture == o.texture && version == o.version && source.left == o.source.left && source.top == o.source.top &&
         source.right == o.source.right && source.bottom == o.source.bottom && origin.x == o.origin.x &&
         origin.y == o.origin.y && same(transform, o.transform) && argb == o.argb && turned == o.turned;
}

void SdlSpriteBatch::QueueClear(uint32_t argb) {
  Flush();
  queuedClear_ = argb;
}

void SdlSpriteBatch::Flush() {
  if (!picture_ || (!queuedClear_ && queued_.empty())) return;
  const bool unchanged = queuedClear_ && shownValid_ && *queuedClear_ == shownClear_ && queued_ == shown_;
  if (!unchanged) {
    if (queuedClear_) {
      const SDL_Color c = ToSdlColor(*queuedClear_);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderClear(renderer_);
    }
    for (const Queued& q : queued_) Composite(*q.texture, q.source, q.origin, q.transform, q.turned, q.argb);
    ++pictureChanges_;
  }
  // Sprites without a clear land on whatever the picture held: nothing to compare a later frame with.
  shownValid_ = queuedClear_.has_value();
  if (shownValid_) {
    shownClear_ = *queuedClear_;
    shown_.swap(queued_);
  } else {
    shown_.clear();
  }
  queued_.clear();
  queuedClear_.reset();
}

void SdlSpriteBatch::Composite(SdlTexture& texture, const RectEdges& source, PointF origin, const Matrix2D& transform,
                               bool turned, uint32_t argb) {
  // Premultiplied pixels blend several times faster than SDL's blitter
  // blends with a modulating colour, which nearly every sprite has.
  if (argb >> 24 == 0) return;  // wholly transparent
  RectEdges within = source;
  soft::PixelView from;
  if (!texture.Premultiplied(argb, within, from)) return;
  SDL_RenderFlush(renderer_);  // copies queued before this sprite land first
  if (SDL_MUSTLOCK(picture_) && SDL_LockSurface(picture_) != 0) return;
  const soft::PixelView target{static_cast<uint32_t*>(picture_->pixels), picture_->w, picture_->h, picture_->pitch};
  const PointF topLeft = transform.Apply(origin);
  const auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };  // SDL truncates too
  if (turned) {
    // The nearest texel, as SDL's triangles took it.
    soft::CompositeQuad(target, from, within, origin, transform);
  } else if (transform.m11 == 1 && transform.m22 == 1) {
    soft::CopyRect(target, from, within, {whole(topLeft.x), whole(topLeft.y)});
  } else {
    // Filtered over the whole pixels SDL's scaled copy covers.
    soft::StretchRect(target, from, within,
                      {whole(topLeft.x), whole(topLeft.y), whole(double{transform.m11} * source.Width()),
                       whole(double{transform.m22} * source.Height())});
  }
  if (SDL_MUSTLOCK(picture_)) SDL_UnlockSurface(picture_);
}

void SdlSpriteBatch::Draw(Texture& texture, const RectEdges* source, const PointF* centre, const PointF* position,
                          uint32_t argb) {
  auto* sdlTexture = dynamic_cast<SdlTexture*>(&texture);
  if (!sdlTexture || texture.Width() <= 0 || texture.Height() <= 0) return;
  RectEdges src = source ? *source : RectEdges{0, 0, texture.Width(), texture.Height()};
  if (src.Width() <= 0 || src.Height() <= 0) return;
  PointF origin{(position ? position->x : 0.f) - (centre ? centre->x : 0.f),
                (position ? position->y : 0.f) - (centre ? centre->y : 0.f)};
  const bool axisAligned = transform_.m12 == 0 && transform_.m21 == 0 && transform_.m11 > 0 && transform_.m22 > 0;
  if (picture_) {
    queued_.push_back({sdlTexture->shared_from_this(), sdlTexture->Version(), src, origin, transform_, argb,
                       !axisAligned});
    return;
  }
  SDL_Texture* handle = sdlTexture->Prepare(renderer_);
  if (!handle) return;

  const float w = static_cast<float>(src.Width());
  const float h = static_cast<float>(src.Height());
  const float tw = static_cast<float>(texture.Width());
  const float th = static_cast<float>(texture.Height());
  const PointF corners[4] = {{origin.x, origin.y}, {origin.x + w, origin.y}, {origin.x, origin.y + h},
                             {origin.x + w, origin.y + h}};
  const float u0 = static_cast<float>(src.left) / tw, u1 = static_cast<float>(src.right) / tw;
  const float v0 = static_cast<float>(src.top) / th, v1 = static_cast<float>(src.bottom) / th;
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
  const SDL_Color color = ToSdlColor(argb);
  if (axisAligned) {
    // Axis-aligned: a plain copy samples texels exactly, where the geometry
    // path of the software renderer can land half a texel off.
    const SDL_Rect from{src.left, src.top, src.Width(), src.Height()};
    const PointF topLeft = transform_.Apply(corners[0]);
    const SDL_FRect to{topLeft.x, topLeft.y, w * transform_.m11, h * transform_.m22};
    SDL_SetTextureColorMod(handle, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(handle, color.a);
    SDL_RenderCopyF(renderer_, handle, &from, &to);
    return;
  }
  SDL_SetTextureColorMod(handle, 255, 255, 255);
  SDL_SetTextureAlphaMod(handle, 255);
  // Four triangles around the centre, not two: SDL's software renderer turns
  // two triangles that form an axis-aligned rectangle into a plain copy and
  // loses a quarter turn of the texture (a rotation of 90 or 270 degrees).
  SDL_Vertex vertices[5];
  for (int i = 0; i < 4; ++i) {
    PointF p = transform_.Apply(corners[i]);
    vertices[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, color, uv[i]};
  }
  const PointF mid = transform_.Apply({origin.x + w / 2, origin.y + h / 2});
  vertices[4] = SDL_Vertex{SDL_FPoint{mid.x, mid.y}, color, SDL_FPoint{(u0 + u1) / 2, (v0 + v1) / 2}};
  static const int kIndices[12] = {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0};
  SDL_RenderGeometry(renderer_, handle, vertices, 5, kIndices, 12);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(OwnedRenderer renderer, OwnedSurface offscreen,
                                                         std::string& error) {
  std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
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
  device->limits_.maxTextureWidth = info.max_texture_width;  // SDL reports 0 for no limit
  device->limits_.maxTextureHeight = info.max_texture_height;
  device->limits_.nonPow2Textures = true;

  device->draw_ = r;
  if (device->offscreen_) {
    device->picture_ = device->offscreen_.get();  // the software renderer draws straight into it
  } else if (device->name_ == "software") {
    if (!device->MakeSoftwarePicture(error)) return nullptr;
  } else {
    device->backBuffer_ =
        MakeTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight, error);
    if (!device->backBuffer_) return nullptr;
    SDL_SetTextureBlendMode(device->backBuffer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(device->backBuffer_.get(), SDL_ScaleModeLinear);
    if (SDL_SetRenderTarget(r, device->backBuffer_.get()) != 0) {
      error = Failure("SDL_SetRenderTarget");
      return nullptr;
    }
  }
  device->core_->renderer = device->draw_;
  device->sprite_ = std::make_unique<SdlSpriteBatch>(device->draw_, device->picture_);
  if (device->picture_) device->core_->queue = device->sprite_.get();
  // SDL's dummy video driver shows nothing, unless told to save each frame.
  const char* video = SDL_GetCurrentVideoDriver();
  device->hidden_ = device->presentTexture_ && video && std::strcmp(video, "dummy") == 0 &&
                    !SDL_getenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
  device->Clear(0xFF000000u);
  return device;
}

bool SdlRenderDevice::MakeSoftwarePicture(std::string& error) {
  ownPicture_ = MakeSurface(kScreenWidth, kScreenHeight, SDL_PIXELFORMAT_ARGB8888, error);
  if (!ownPicture_) return false;
  pictureRenderer_ = MakeSoftwareRenderer(ownPicture_.get(), error);
  if (!pictureRenderer_) return false;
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
  picture_ = ownPicture_.get();
  draw_ = pictureRenderer_.get();
  return true;
}

SdlRenderDevice::~SdlRenderDevice() {
  if (!core_) return;
  std::lock_guard lock(core_->mutex);
  for (SdlTexture* t : core_->live) t->DetachLocked();
  for (SDL_Texture* t : core_->graveyard) SDL_DestroyTexture(t);
  core_->graveyard.clear();
  core_->renderer = nullptr;
  core_->queue = nullptr;
}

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
  if ((limits_.maxTextureWidth > 0 && width > limits_.maxTextureWidth) ||
      (limits_.maxTextureHeight > 0 && height > limits_.maxTextureHeight)) {
    return nullptr;
  }
  return std::make_shared<SdlTexture>(core_, width, height);
}

void SdlRenderDevice::Clear(uint32_t argb) {
  FreeGraveyard();
  if (picture_) {
    sprite_->QueueClear(argb);
    return;
  }
  SDL_Color c = ToSdlColor(argb);
  SDL_SetRenderDrawBlendMode(draw_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(draw_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(draw_);
}

std::vector<uint32_t> SdlRenderDevice::ReadBackBuffer() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0u);
  if (picture_) {
    sprite_->Flush();
    SDL_RenderFlush(draw_);
    const auto* rows = static_cast<const uint8_t*>(picture_->pixels);
    for (int y = 0; y < kScreenHeight; ++y) {
      std::memcpy(&pixels[static_cast<size_t>(y) * kScreenWidth], rows + static_cast<ptrdiff_t>(y) * picture_->pitch,
                  kScreenWidth * 4);
    }
    return pixels;
  }
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kScreenWidth * 4) != 0) {
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "%s", Failure("SDL_RenderReadPixels").c_str());
  }
  return pixels;
}

void SdlRenderDevice::CopyPlain(SdlTexture& texture, int x, int y) {
  if (picture_) {
    sprite_->Flush();
    sprite_->ForgetShownFrame();
  }
  SDL_Texture* handle = texture.Prepare(draw_);
  if (!handle) return;
  SDL_SetTextureColorMod(handle, 255, 255, 255);
  SDL_SetTextureAlphaMod(handle, 255);
  const SDL_Rect to{x, y, texture.Width(), texture.Height()};
  SDL_RenderCopy(draw_, handle, nullptr, &to);
}

void SdlRenderDevice::Finish() {
  sprite_->Flush();
  SDL_RenderFlush(draw_);
  if (picture_) return;
  // Reading a pixel back waits for the GPU.
  uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(draw_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

SDL_Rect SdlRenderDevice::PictureRect() const {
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

PointF SdlRenderDevice::OutputToPicture(float x, float y) const {
  SDL_Rect r = PictureRect();
  return PointF{(x - static_cast<float>(r.x)) * kScreenWidth / static_cast<float>(r.w),
                (y - static_cast<float>(r.y)) * kScreenHeight / static_cast<float>(r.h)};
}

void SdlRenderDevice::Present() {
  SDL_Renderer* r = renderer_.get();
  if (picture_) {
    sprite_->Flush();
    if (!presentTexture_ || hidden_) return;  // nothing to show
    SDL_RenderFlush(draw_);
    if (presentedChanges_ != sprite_->PictureChanges()) {
      SDL_UpdateTexture(presentTexture_.get(), nullptr, picture_->pixels, picture_->pitch);
      presentedChanges_ = sprite_->PictureChanges();
    }
    const SDL_Rect dst = PictureRect();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (dst.x > 0 || dst.y > 0 || dst.w < ow || dst.h < oh) {  // black bars
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
    }
    SDL_RenderCopy(r, presentTexture_.get(), nullptr, &dst);
    SDL_RenderPresent(r);
    return;
  }
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_Rect dst = PictureRect();
  SDL_RenderCopy(r, backBuffer_.get(), nullptr, &dst);
  SDL_RenderPresent(r);
  SDL_SetRenderTarget(r, backBuffer_.get());
}

void SdlRenderDevice::PresentPicture(const uint32_t* argb) {
  SDL_Renderer* r = renderer_.get();
  if (picture_ && (!presentTexture_ || hidden_)) return;  // nothing to show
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
  SDL_Texture* target = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect dst = PictureRect();
  SDL_RenderCopy(r, shownPicture_.get(), nullptr, &dst);
  SDL_RenderPresent(r);
  SDL_SetRenderTarget(r, target);
}

}  // namespace platform::sdl

namespace platform {

std::unique_ptr<RenderDevice> CreateOffscreenRenderDevice(std::string& error) {
  sdl::OwnedSurface surface = sdl::MakeSurface(kScreenWidth, kScreenHeight, SDL_PIXELFORMAT_ARGB8888, error);
  if (!surface) return nullptr;
  sdl::OwnedRenderer renderer = sdl::MakeSoftwareRenderer(surface.get(), error);
  if (!renderer) return nullptr;
  return sdl::SdlRenderDevice::Create(std::move(renderer), std::move(surface), error);
}

void DrawPlainCopy(RenderDevice& device, Texture& texture, int x, int y) {
  auto* sdlDevice = dynamic_cast<sdl::SdlRenderDevice*>(&device);
  auto* sdlTexture = dynamic_cast<sdl::SdlTexture*>(&texture);
  if (sdlDevice && sdlTexture) sdlDevice->CopyPlain(*sdlTexture, x, y);
}

void FinishDrawing(RenderDevice& device) {
  if (auto* sdlDevice = dynamic_cast<sdl::SdlRenderDevice*>(&device)) sdlDevice->Finish();
}

}  // namespace platform
