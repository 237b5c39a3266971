/*
 * Decodes pictures on worker threads, one for each loader in a two-entry table. The main thread
 * sets up a request while holding mutex_, after PauseAndLock has asked the worker to park. A
 * request is either a movie, through SetSequence and Play, or one picture, through RequestFile or
 * RequestPackEntry. The worker's RunTurn, also under mutex_, decodes the frame due by elapsed time
 * or the single picture into pixels_ and sets ready_. UploadSequenceFrame and UploadImage, called
 * from the main thread, take that result and copy it into the target texture's tile grid.
 */
#include "engine/graphics/image_loader.h"

#include <chrono>

#include "engine/graphics/tiled_texture.h"
#include "engine/platform/clock.h"
#include "engine/platform/image_decode.h"

namespace graphics {
namespace {

constexpr int kIdleSleepMs = 100;
constexpr int kPlayingSleepMs = 1;
// Pause polls up to 100 times at 2 ms intervals, about 200 ms in all.
constexpr int kPausePolls = 100;
constexpr auto kPausePollInterval = std::chrono::milliseconds(2);
// Single pictures larger than this are refused before allocating.
constexpr int64_t kMaxRequestPixels = int64_t{64} << 20;

std::unique_ptr<ImageLoader> loaders[2];

bool AllocatePicture(std::vector<uint8_t>& pixels, int width, int height) {
  // Checked in 64 bits before the size multiply: 8192 x 8192 is exactly the limit, and 8193 x 8192
  // is refused.
  if (width < 1 || height < 1 || int64_t{width} * height > kMaxRequestPixels) return false;
  pixels.assign(size_t(width) * height * 4, 0);
  return true;
}

}  // namespace

ImageLoader::~ImageLoader() { Stop(10); }

int ImageLoader::Start() {
  // A running worker is kept, so a second Start makes no second thread.
  if (thread_.joinable()) return 1;
  running_ = true;
  thread_ = std::thread(&ImageLoader::ThreadProc, this);
  return 1;
}

// Clearing running_ and waking the worker ends its wait and its loop, so join returns after the
// current turn.
bool ImageLoader::Stop(int) {
  active_ = false;
  running_ = false;
  Wake();
  if (thread_.joinable()) thread_.join();
  return true;
}

void ImageLoader::Wake() {
  { std::lock_guard lock(mutex_); }  // orders the flag changes before the worker's wait
  wake_.notify_all();
}

bool ImageLoader::Pause() {
  // Returns at once when there is no worker or no active work. Otherwise RunTurn turns
  // kPauseRequested into kPaused at the end of its turn.
  if (!thread_.joinable() || !running_ || !active_) return true;
  {
    std::lock_guard lock(mutex_);
    requestState_ = kPauseRequested;
  }
  wake_.notify_all();
  for (int i = 0; i < kPausePolls; ++i) {
    if (requestState_ == kPaused) return true;
    std::this_thread::sleep_for(kPausePollInterval);
  }
  return requestState_ == kPaused;
}

std::unique_lock<std::mutex> ImageLoader::PauseAndLock() {
  Pause();
  // Even when the pause times out, this lock waits for the worker's current turn to end.
  return std::unique_lock(mutex_);
}

void ImageLoader::SetSequence(TiledTexture& texture) {
  auto lock = PauseAndLock();
  requestState_ = kIdle;
  sourceFile_ = texture.GetSequenceFile();
  sequence_ = texture.GetSequenceInfo();
  singleRequest_ = false;
  ready_ = false;
  target_ = &texture;
}

void ImageLoader::Play() {
  {
    auto lock = PauseAndLock();
    restart_ = true;
    elapsed_ = 0;
    // With interval 100 and 10 frames, total_ is 900 ms. Frame i shows from 100 i ms, and at 900
    // ms the last frame stays and play stops.
    total_ = int64_t{sequence_.header.frameInterval} * (int64_t{sequence_.header.frameCount} - 1);
    // Setting -1 makes the restart turn decode frame 0.
    currentFrame_ = -1;
    requestState_ = kPlaying;
    active_ = true;
  }
  wake_.notify_all();
}

void ImageLoader::RequestFile(TiledTexture& texture, const utility::String& path) {
  {
    auto lock = PauseAndLock();
    sourceFile_.reset();
    ready_ = false;
    singleRequest_ = true;
    active_ = true;
    requestPath_ = path;
    packEntry_ = {};
    target_ = &texture;
  }
  wake_.notify_all();
}

void ImageLoader::RequestPackEntry(TiledTexture& texture, std::shared_ptr<const platform::File> packFile,
                                   const platform::PictureEntry& entry) {
  {
    auto lock = PauseAndLock();
    sourceFile_ = std::move(packFile);
    ready_ = false;
    singleRequest_ = true;
    active_ = true;
    // An empty path selects the pack entry in DecodeSingleRequest.
    requestPath_ = "";
    packEntry_ = entry;
    target_ = &texture;
  }
  wake_.notify_all();
}

void ImageLoader::SetCompletionCallback(void* userData, CompletionCallback callback) {
  std::lock_guard lock(mutex_);
  callbackData_ = userData;
  callback_ = callback;
}

void ImageLoader::Detach(const TiledTexture& texture) {
  if (target_ != &texture) return;  // only the main thread writes the target
  auto lock = PauseAndLock();
  target_ = nullptr;
  requestState_ = kIdle;
  active_ = false;
  ready_ = false;
  singleRequest_ = false;
  sourceFile_.reset();
  pixels_.clear();
}

int ImageLoader::GetCurrentFrame() const {
  std::lock_guard lock(mutex_);
  return currentFrame_;
}

void ImageLoader::ThreadProc() {
  while (running_) {
    int sleepMs = RunTurn();
    std::unique_lock lock(mutex_);
    // Requests and Stop notify: the worker answers them without waiting out its pause.
    wake_.wait_for(lock, std::chrono::milliseconds(sleepMs), [&] {
      // While playing (sleepMs 1), the wait ends early only on stop or pause. After an idle 100 ms
      // turn, a newly active request also ends it.
      return !running_ || (active_ && sleepMs > kPlayingSleepMs) || requestState_ == kPauseRequested;
    });
  }
}

int ImageLoader::RunTurn() {
  std::lock_guard lock(mutex_);
  int sleepMs = kIdleSleepMs;
  if (active_) {
    if (requestState_ == kPlaying) {
      const platform::PictureHeader& header = sequence_.header;
      const int lastFrame = static_cast<int>(sequence_.frames.size()) - 1;
      if (restart_) {
        restart_ = false;
        if (header.width > 0 && header.height > 0) pixels_.assign(size_t(header.width) * header.height * 4, 0);
        if (currentFrame_ != 0) {
          currentFrame_ = 0;
          DecodeFrame(0);
        }
        last_ = platform::TimeGetTime();
      } else {
        uint32_t now = platform::TimeGetTime();
        // Unsigned subtraction stays correct when the millisecond counter wraps.
        elapsed_ += now - last_;
        last_ = now;
        if (elapsed_ < total_) {
          // An elapsed time of 350 ms at interval 100 gives frame 3; an interval of 0 keeps frame
          // 0.
          int64_t i = header.frameInterval > 0 ? elapsed_ / header.frameInterval : 0;
          if (i <= lastFrame && i != currentFrame_) {
            currentFrame_ = static_cast<int>(i);
            DecodeFrame(currentFrame_);
          }
        } else {
          // The movie ends on its last frame; it does not loop.
          if (lastFrame >= 0 && currentFrame_ != lastFrame) {
            currentFrame_ = lastFrame;
            DecodeFrame(lastFrame);
          }
          requestState_ = kIdle;
          active_ = false;
        }
      }
      sleepMs = kPlayingSleepMs;
    } else if (singleRequest_) {
      DecodeSingleRequest();
      singleRequest_ = false;
      active_ = false;
      ready_ = true;  // also after a failure: the main thread learns that the request ended
    }
  }
  if (requestState_ == kPauseRequested) {
    requestState_ = kPaused;
    active_ = false;
  }
  return sleepMs;
}

bool ImageLoader::DecodeFrame(int index) {
  if (!sourceFile_ || index < 0 || index >= static_cast<int>(sequence_.frames.size())) return false;
  ready_ = false;
  const platform::PictureHeader& header = sequence_.header;
  FrameEntry alpha;
  if (header.kind == kAlphaMaskKind) {
    // A kind-12 frame without its alpha entry is not decoded.
    if (index >= static_cast<int>(sequence_.alphaFrames.size())) return false;
    alpha = sequence_.alphaFrames[size_t(index)];
  }
  if (!DecodePackImage(*sourceFile_, header.kind, sequence_.frames[size_t(index)], alpha, pixels_.data(),
                       pixels_.size(), header.width, header.height)) {
    return false;  // the texture keeps its previous frame
  }
  ready_ = true;
  return true;
}

void ImageLoader::DecodeSingleRequest() {
  pixels_.clear();
  requestWidth_ = requestHeight_ = 0;
  int width = 0, height = 0;
  bool ok = false;
  if (requestPath_.IsEmpty()) {
    width = packEntry_.header.width;
    height = packEntry_.header.height;
    ok = sourceFile_ && AllocatePicture(pixels_, width, height) &&
         platform::ReadPackImage(*sourceFile_, packEntry_.dataOffset, packEntry_.storedSize, pixels_.data(),
                                 pixels_.size(), 4);
  } else {
    auto data = platform::ReadWholeFile(requestPath_.View());
    // The size comes from the picture's header, so it can be checked before allocating.
    ok = data && platform::ReadImageSize(data->data(), data->size(), width, height) &&
         AllocatePicture(pixels_, width, height) &&
         platform::DecodeImageFromMemory(data->data(), data->size(), pixels_.data(), pixels_.size(), 4);
  }
  if (!ok) {
    pixels_.clear();
    return;
  }
  requestWidth_ = width;
  requestHeight_ = height;
}

int ImageLoader::UploadSequenceFrame() {
  // An unlocked early exit; ready_ is checked again under the lock. Returns 0 only when the copy
  // into tiles fails.
  if (!ready_) return 1;
  std::lock_guard lock(mutex_);
  if (!ready_) return 1;
  ready_ = false;
  if (target_ == nullptr || pixels_.empty()) return 1;
  return CopyPixelsToTiles(target_->GetGrid(0), pixels_.data(), pixels_.size(), sequence_.header.width) ? 1 : 0;
}

int ImageLoader::UploadImage() {
  if (!ready_) return 0;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  TiledTexture* target = nullptr;
  CompletionCallback callback = nullptr;
  void* callbackData = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (!ready_) return 0;
    ready_ = false;
    // The buffer and target are taken under the lock and target_ is cleared. The result therefore
    // goes to one texture once, and the tile copy runs unlocked.
    pixels.swap(pixels_);
    width = requestWidth_;
    height = requestHeight_;
    target = target_;
    target_ = nullptr;
    callback = callback_;
    callbackData = callbackData_;
  }
  if (target != nullptr && !pixels.empty()) {
    TileGrid& grid = target->GetGrid(0);
    // If the copy fails, the grid is released.
    if (CreateTileGrid(grid, width, height) == 0) {
      target->GetGridWidth(0) = width;
      target->GetGridHeight(0) = height;
      if (!CopyPixelsToTiles(grid, pixels.data(), pixels.size(), width)) ReleaseTileGrid(grid);
    }
  }
  // Called without the lock: the callback may make the next request.
  if (callback != nullptr) callback(callbackData);
  // Returns 1 once a result is consumed, even an empty one from a failed decode.
  return 1;
}

void CreateImageLoaders() {
  for (auto& loader : loaders) {
    // The old loader is destroyed, stopping its thread, before the new one starts.
    loader.reset();
    loader = std::make_unique<ImageLoader>();
    loader->Start();
  }
}

void DestroyImageLoaders() {
  for (auto& loader : loaders) {
    if (loader) loader->Stop(10);
    loader.reset();
  }
}

ImageLoader* GetImageLoader(int i) { return i >= 0 && i < 2 ? loaders[i].get() : nullptr; }

}  // namespace graphics
