#pragma once
// The two background picture decoders. Loader 0 plays frame-sequence movies:
// its worker decodes the frame that is due into its pixel buffer and the main
// thread copies it into the movie's texture once per frame. Loader 1 decodes
// single pictures requested without waiting. Workers never touch textures;
// only the main thread calls the public functions.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/graphics/frame_sequence.h"
#include "engine/platform/files.h"
#include "engine/platform/resource_pack.h"
#include "engine/util/string.h"

namespace graphics {

class TiledTexture;

class ImageLoader {
public:
  // Called on the main thread when a single picture request has ended (loaded
  // or not: the target then has no picture).
  using CompletionCallback = void (*)(void* userData);

  // Request states.
  static constexpr int kIdle = 0;
  static constexpr int kPauseRequested = 1;
  static constexpr int kPaused = 2;
  static constexpr int kPlaying = 4;

  ImageLoader() = default;
  ~ImageLoader();
  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;

  // Starts the worker thread; 1.
  int Start();
  // Stops the worker and joins it. The poll count is kept for callers; true.
  bool Stop(int polls = 10);
  // Makes the worker stop acting on the current request; true once it has
  // acknowledged (at once when nothing is active), false after about 200 ms.
  bool Pause();

  // Prepares loader 0 to play the movie loaded into `texture`.
  void SetSequence(TiledTexture& texture);
  // Plays the prepared movie from its first frame, once.
  void Play();
  // Decodes "path" (CP932) into a new picture of `texture`, away from the main thread.
  void RequestFile(TiledTexture& texture, const utility::String& path);
  // The same for a picture-pack entry read from `packFile`.
  void RequestPackEntry(TiledTexture& texture, std::shared_ptr<const platform::File> packFile,
                        const platform::PictureEntry& entry);
  void SetCompletionCallback(void* userData, CompletionCallback callback);
  // Forgets `texture` when it is the target (before it is reloaded or destroyed).
  void Detach(const TiledTexture& texture);

  // Main thread, loader 0, once per frame: copies a decoded frame into the
  // movie's tiles. 0 when a tile cannot be locked, else 1.
  int UploadSequenceFrame();
  // Main thread, loader 1: builds the requested picture once it is decoded and
  // calls the completion callback. 0 while nothing has ended, else 1.
  int UploadImage();

  // One turn of the worker: acts on the request state and returns the pause
  // before the next turn in milliseconds. The thread runs it in a loop; tests
  // call it directly on a loader that was never started.
  int RunTurn();

  int GetRequestState() const { return requestState_.load(); }
  bool IsReady() const { return ready_.load(); }
  bool IsActive() const { return active_.load(); }
  int GetCurrentFrame() const;

private:
  void ThreadProc();
  void Wake();
  bool DecodeFrame(int index);
  void DecodeSingleRequest();
  // Pauses, then locks: every request changes the loader under the lock after a pause.
  std::unique_lock<std::mutex> PauseAndLock();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> active_{false};
  std::atomic<bool> ready_{false};
  std::atomic<int> requestState_{kIdle};

  // Guarded by mutex_.
  std::shared_ptr<const platform::File> sourceFile_;
  FrameSequenceInfo sequence_;
  bool restart_ = false;
  int64_t elapsed_ = 0;  // ms since the movie started
  int64_t total_ = 0;    // interval x (frame count - 1)
  int currentFrame_ = -1;
  uint32_t last_ = 0;
  TiledTexture* target_ = nullptr;  // not owned; detached before it goes away
  std::vector<uint8_t> pixels_;     // BGRA frame or picture
  bool singleRequest_ = false;
  utility::String requestPath_;     // "" for a pack request
  platform::PictureEntry packEntry_;
  int requestWidth_ = 0;            // size of the decoded single picture
  int requestHeight_ = 0;
  CompletionCallback callback_ = nullptr;
  void* callbackData_ = nullptr;
};

// Creates and starts loaders 0 and 1 (replacing existing ones).
void CreateImageLoaders();
// Stops and deletes both loaders.
void DestroyImageLoaders();
// Loader 0 or 1; null before CreateImageLoaders and after DestroyImageLoaders.
ImageLoader* GetImageLoader(int i);

}  // namespace graphics
