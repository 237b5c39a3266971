#include "engine/platform/sdl_render_device.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl_render_device_impl.h"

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
  std::lock_guard lock(mutex_);
  locked_ = true;
  pitchBytes = width_ * 4;
  return pixels_.data();
}

void SdlTexture::Unlock() {
  std::lock_guard lock(mutex_);
  locked_ = false;
  dirty_ = true;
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

void SdlTexture::DetachLocked() {
  std::lock_guard lock(mutex_);
  texture_.reset();
}

void SdlSpriteBatch::Draw(Texture& texture, const RectEdges* source, const PointF* centre, const PointF* position,
                          uint32_t argb) {
  auto* sdlTexture = dynamic_cast<SdlTexture*>(&texture);
  if (!sdlTexture || texture.Width() <= 0 || texture.Height() <= 0) return;
  SDL_Texture* handle = sdlTexture->Prepare(renderer_);
  if (!handle) return;

  RectEdges src = source ? *source : RectEdges{0, 0, texture.Width(), texture.Height()};
  if (src.Width() <= 0 || src.Height() <= 0) return;
  PointF origin{(position ? position->x : 0.f) - (centre ? centre->x : 0.f),
                (position ? position->y : 0.f) - (centre ? centre->y : 0.f)};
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
  if (transform_.m12 == 0 && transform_.m21 == 0 && transform_.m11 > 0 && transform_.m22 > 0) {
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

  device->backBuffer_ =
      MakeTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight, error);
  if (!device->backBuffer_) return nullptr;
  SDL_SetTextureBlendMode(device->backBuffer_.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(device->backBuffer_.get(), SDL_ScaleModeLinear);
  if (SDL_SetRenderTarget(r, device->backBuffer_.get()) != 0) {
    error = Failure("SDL_SetRenderTarget");
    return nullptr;
  }
  device->sprite_ = std::make_unique<SdlSpriteBatch>(r);
  device->Clear(0xFF000000u);
  return device;
}

SdlRenderDevice::~SdlRenderDevice() {
  if (!core_) return;
  std::lock_guard lock(core_->mutex);
  for (SdlTexture* t : core_->live) t->DetachLocked();
  for (SDL_Texture* t : core_->graveyard) SDL_DestroyTexture(t);
  core_->graveyard.clear();
  core_->renderer = nullptr;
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
  SDL_Color c = ToSdlColor(argb);
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_.get());
}

std::vector<uint32_t> SdlRenderDevice::ReadBackBuffer() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0u);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kScreenWidth * 4) != 0) {
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "%s", Failure("SDL_RenderReadPixels").c_str());
  }
  return pixels;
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
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_Rect dst = PictureRect();
  SDL_RenderCopy(r, backBuffer_.get(), nullptr, &dst);
  SDL_RenderPresent(r);
  SDL_SetRenderTarget(r, backBuffer_.get());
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

}  // namespace platform
