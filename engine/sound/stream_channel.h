#pragma once
// A stream channel: one Ogg Vorbis file (music or voice) played through a
// ring buffer of a few seconds in blocks, refilled block by block by the
// channel's streaming thread as the play cursor leaves each block.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/audio_device.h"
#include "engine/platform/files.h"
#include "engine/sound/ogg_decoder.h"
#include "engine/sound/sound_device.h"
#include "engine/util/string.h"

namespace audio {

// The fade record of a channel. Steps are volume units per block.
struct FadeState {
  static constexpr int kVolume = 1;
  static constexpr int kPan = 2;
  static constexpr int kStopAtEnd = 4;
  int flags = 0;
  int volumeStep = 0;
  int volumeTarget = 0;
  int panStep = 0;
  int panTarget = 0;
  // Moves the volume and pan one step towards their targets; true when anything moved.
  bool Step(int& volume, int& pan);
};

class CC3DSoundBGM : public CC3DSound::CC3DSoundBuffer {
public:
  // Called on the streaming thread, with the channel lock held, when a
  // fade-out has stopped the channel.
  using EndCallback = bool (*)(void*);

  CC3DSoundBGM() = default;
  ~CC3DSoundBGM() override { Release(); }
  CC3DSoundBGM(const CC3DSoundBGM&) = delete;
  CC3DSoundBGM& operator=(const CC3DSoundBGM&) = delete;

  // Opens the channel on `size` bytes at `offset` of `packFile`, or, with no
  // pack file, on the file at `path`. `name` becomes the channel's name.
  bool Open(CC3DSound* device, const utility::String& name, const utility::String& path, int category,
            std::shared_ptr<const platform::File> packFile, int64_t offset, int64_t size, int blocks, int seconds);
  // Starts from the start time; volume and pan in hundredths of a decibel.
  bool Play(int volume, int pan, bool loop);
  using CC3DSound::CC3DSoundBuffer::Play;
  void Release() override;
  int Stop() override;
  int SetPan(int pan) override;

  // step >= 0 stops at once (answers 0); step < 0 fades towards silence and
  // stops at -5000 or lower with the end callback (answers 1). Closed: 0.
  int FadeOut(int step);
  void StartFade(int target, int step);
  bool SetVolume(int volume);
  void ApplyVolume(int volume);
  void ApplyPan(int pan);
  void SetLoopPoints(double startSeconds, double endSeconds);
  void SetLoopFlags(int flags);

  bool IsOpen() const { return buffer_ != nullptr; }
  bool IsPlaying() const { return !stopped_.load(); }
  int GetVolume() const { return storedVolume_.load(); }
  int GetPlayVolume() const { return playVolume_; }
  void SetPlayVolume(int volume) { playVolume_ = volume; }
  const utility::String& GetName() const { return name_; }
  bool IsFadingOut() const { return fadingOut_.load(); }
  void SetFadingOut(bool on) { fadingOut_.store(on); }
  int GetState() const { return changeState_.load(); }
  void SetState(int state) { changeState_.store(state); }
  // Sets the change state to `desired` when it is `expected`; true when it did.
  bool ExchangeState(int expected, int desired) { return changeState_.compare_exchange_strong(expected, desired); }
  const utility::String& GetPendingName() const { return pendingName_; }
  void SetPendingName(const utility::String& name) { pendingName_ = name; }
  void SetStartTime(double seconds) { startTime_ = seconds; }
  void SetLoopStart(double seconds) { loopStart_ = seconds; }
  void SetLoopEnd(double seconds) { loopEnd_ = seconds; }
  void SetFadeInStep(int step) { fadeInStep_ = step; }
  void SetEndCallback(EndCallback callback, void* argument);

  // For tests and the survey.
  int GetCurrentVolume() const { return currentVolume_.load(); }
  int GetBlockSize() const { return blockSize_; }
  platform::SoundBuffer* Buffer() const { return buffer_.get(); }
  // Waits until the streaming thread has served every notification given so far.
  void WaitUntilIdle();

private:
  bool CreateBuffer();
  // Decodes `count` blocks at the write position. At the end of the stream
  // the rest of the range becomes silence and only blocks holding samples count.
  bool FillBlocks(int count);
  void SilenceBlock();
  bool StartNotify();
  void StreamThreadProc();
  bool StepFade();
  bool StopThread();
  void ReleaseNotify();

  utility::String name_;
  COggDecoderMemory decoder_;
  CC3DSound* device_ = nullptr;
  std::shared_ptr<platform::SoundBuffer> buffer_;
  platform::AudioFormat format_;
  std::shared_ptr<platform::AudioWakeup> wakeup_;  // written by the main thread only
  std::thread thread_;
  bool notifying_ = false;  // guarded by mutex_
  uint32_t writePosition_ = 0;
  std::vector<uint32_t> notifyPositions_;
  int blockSize_ = 0;
  int pendingBlocks_ = 0;
  std::atomic<bool> stopped_{true};
  std::mutex mutex_;  // the channel lock
  int blocks_ = 16;
  int seconds_ = 5;
  int category_ = 1;
  std::atomic<int> currentVolume_{0};
  int currentPan_ = 0;
  FadeState fade_;
  std::atomic<int> storedVolume_{0};  // read by the effect thread for channel 2
  int playVolume_ = 0;
  bool endOfData_ = false;
  std::atomic<bool> fadingOut_{false};
  std::atomic<int> changeState_{0};  // 0 idle, 1 change requested, 2 ready
  utility::String pendingName_;
  double startTime_ = 0;
  double loopStart_ = 0;
  double loopEnd_ = 0;
  int fadeInStep_ = 600;
  EndCallback endCallback_ = nullptr;
  void* endArgument_ = nullptr;
};

}  // namespace audio
