/*
 * Mixes sound buffers in software onto one stereo output, and gives a streaming thread a counting
 * wakeup. Each SoundBuffer registers itself in the shared AudioDeviceCore and takes that core's
 * one mutex for every call, so Render on the output thread sees a consistent list and state.
 * Writers fill a buffer through Lock and Unlock on a private copy, while Play and the cursor calls
 * set its state. Render hands each playing buffer to the mixer functions and stores back its
 * cursor and playing flag. It then notifies the buffer's AudioWakeup once for each notification
 * position the cursor passed.
 */
#include "engine/platform/audio_device.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/audio_mixer.h"
#include "engine/platform/system_survey.h"

namespace platform {

// The mixer state shared by a device and its buffers; buffers may outlive
// the device and still find the lock here.
struct AudioDeviceCore {
  explicit AudioDeviceCore(int rate) : outputRate(rate) {}
  mutable std::mutex mutex;
  const int outputRate;
  std::vector<SoundBuffer*> buffers;  // every live buffer, guarded by mutex
  // Render's assign() reuses this vector's capacity, so a steady output size allocates only on the
  // first call that needs it.
  std::vector<float> mix;             // Render's accumulator, kept between calls; guarded by mutex
};

namespace {

// That is 64 MiB. The sample rate limits also feed DescribeMixer, so the survey reports the same
// range CreateBuffer accepts.
constexpr uint32_t kMaxBufferBytes = 64u << 20;
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 192000;

}  // namespace

// --- AudioWakeup -----------------------------------------------------------

void AudioWakeup::Notify() {
  std::lock_guard lock(mutex_);
  ++pending_;
  changed_.notify_all();
}

void AudioWakeup::Stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  changed_.notify_all();
}

AudioWakeup::Wake AudioWakeup::Wait() {
  std::unique_lock lock(mutex_);
  // Returning to Wait marks the previous notification served, and notify_all lets WaitUntilIdle
  // see that.
  busy_ = false;
  changed_.notify_all();
  changed_.wait(lock, [&] { return stopped_ || pending_ > 0; });
  // Stop is tested first, so it wins even while notifications are still pending, and pending_ is
  // left as it is.
  if (stopped_) return Wake::Stop;
  --pending_;
  busy_ = true;
  return Wake::Notify;
}

void AudioWakeup::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  // Idle means no notification is queued and the waiting thread has come back to Wait after
  // handling its last one.
  changed_.wait(lock, [&] { return stopped_ || (pending_ == 0 && !busy_); });
}

// --- SoundBuffer -------------------------------------------------------------

SoundBuffer::SoundBuffer(std::shared_ptr<AudioDeviceCore> core, const AudioFormat& format, uint32_t size,
                         std::shared_ptr<std::vector<uint8_t>> samples)
    : core_(std::move(core)), format_(format), size_(size), samples_(std::move(samples)) {
  // The buffer stays listed for Render and BufferCount until its destructor removes it. The core
  // is held by shared_ptr, so this still works after the device is gone.
  std::lock_guard lock(core_->mutex);
  core_->buffers.push_back(this);
}

SoundBuffer::~SoundBuffer() {
  std::lock_guard lock(core_->mutex);
  std::erase(core_->buffers, this);
}

AudioResult SoundBuffer::Lock(uint32_t offset, uint32_t bytes, LockedRegions& regions) {
  regions = {};
  // The range is checked before the mutex is taken. Because bytes is at most size_, a locked range
  // wraps past the end at most once.
  if (bytes == 0) bytes = size_;
  if (offset >= size_ || bytes > size_) return AudioResult::Invalid;
  std::lock_guard lock(core_->mutex);
  if (lost_) return AudioResult::Lost;
  lockCopy_.resize(bytes);
  // With size 100, offset 90 and bytes 20, the first region is 10 bytes from 90 and the second is
  // 10 bytes from 0.
  const uint32_t firstBytes = std::min(bytes, size_ - offset);
  std::memcpy(lockCopy_.data(), samples_->data() + offset, firstBytes);
  std::memcpy(lockCopy_.data() + firstBytes, samples_->data(), bytes - firstBytes);
  lockOffset_ = offset;
  regions.first = lockCopy_.data();
  regions.firstBytes = firstBytes;
  if (bytes > firstBytes) {
    regions.second = lockCopy_.data() + firstBytes;
    regions.secondBytes = bytes - firstBytes;
  }
  return AudioResult::Ok;
}

void SoundBuffer::Unlock(const LockedRegions& regions) {
  // Only regions from this buffer's latest Lock are written, and a default LockedRegions is
  // ignored. A loss between Lock and Unlock drops the writes.
  if (regions.first != lockCopy_.data()) return;
  std::lock_guard lock(core_->mutex);
  if (lost_) return;
  std::memcpy(samples_->data() + lockOffset_, regions.first, regions.firstBytes);
  if (regions.second) std::memcpy(samples_->data(), regions.second, regions.secondBytes);
}

bool SoundBuffer::Play(bool looping) {
  std::lock_guard lock(core_->mutex);
  if (lost_) return false;
  playing_ = true;
  looping_ = looping;
  return true;
}

void SoundBuffer::Stop() {
  std::lock_guard lock(core_->mutex);
  playing_ = false;
}

uint32_t SoundBuffer::GetCurrentPosition() const {
  std::lock_guard lock(core_->mutex);
  // The fraction bits are dropped. For 16-bit stereo (BlockAlign 4), position (3 << 16) | 0x8000
  // reports byte 12.
  return static_cast<uint32_t>((position_ >> 16) * static_cast<uint64_t>(format_.BlockAlign()));
}

void SoundBuffer::SetCurrentPosition(uint32_t bytes) {
  std::lock_guard lock(core_->mutex);
  // The value is clamped to size_ and rounded down to a frame, and the fraction is cleared. For
  // example, 14 bytes at BlockAlign 4 gives frame 3.
  const uint32_t frame = std::min(bytes, size_) / static_cast<uint32_t>(format_.BlockAlign());
  position_ = static_cast<uint64_t>(frame) << 16;
}

void SoundBuffer::SetVolume(int hundredthsDb) {
  std::lock_guard lock(core_->mutex);
  volume_ = std::clamp(hundredthsDb, -10000, 0);
}

int SoundBuffer::GetVolume() const {
  std::lock_guard lock(core_->mutex);
  return volume_;
}

void SoundBuffer::SetPan(int pan) {
  std::lock_guard lock(core_->mutex);
  pan_ = std::clamp(pan, -10000, 10000);
}

int SoundBuffer::GetPan() const {
  std::lock_guard lock(core_->mutex);
  return pan_;
}

SoundBuffer::Status SoundBuffer::GetStatus() const {
  std::lock_guard lock(core_->mutex);
  return Status{playing_, looping_, lost_};
}

bool SoundBuffer::Restore() {
  std::lock_guard lock(core_->mutex);
  if (lost_) {
    // samples_ may be shared with duplicates, so the duplicates become silence too.
    std::fill(samples_->begin(), samples_->end(), format_.SilenceByte());
    lost_ = false;
  }
  return true;
}

void SoundBuffer::SimulateLoss() {
  std::lock_guard lock(core_->mutex);
  lost_ = true;
  playing_ = false;
}

bool SoundBuffer::SetNotificationPositions(std::vector<uint32_t> positions, std::shared_ptr<AudioWakeup> wakeup) {
  std::lock_guard lock(core_->mutex);
  if (playing_) return false;
  for (uint32_t p : positions) {
    if (p >= size_) return false;
  }
  // A null wakeup empties the list, and an empty list drops the wakeup. Render can therefore test
  // wakeup_ alone to decide whether positions are checked.
  if (!wakeup) positions.clear();
  notifyPositions_ = std::move(positions);
  wakeup_ = notifyPositions_.empty() ? nullptr : std::move(wakeup);
  return true;
}

std::shared_ptr<SoundBuffer> SoundBuffer::Duplicate() const {
  std::shared_ptr<std::vector<uint8_t>> samples;
  {
    std::lock_guard lock(core_->mutex);
    // Only the pointer is copied under the lock. The constructor takes the same non-recursive
    // mutex, so the lock must be released before it runs.
    samples = samples_;
  }
  // The new buffer has the default state: stopped, cursor 0, volume 0, pan 0 and no notifications.
  return std::shared_ptr<SoundBuffer>(new SoundBuffer(core_, format_, size_, std::move(samples)));
}

// --- AudioDevice -------------------------------------------------------------

AudioDevice::AudioDevice(int outputRate) : core_(std::make_shared<AudioDeviceCore>(outputRate)) {}

AudioDevice::~AudioDevice() = default;

std::shared_ptr<SoundBuffer> AudioDevice::CreateBuffer(const AudioFormat& format, uint32_t bytes) {
  // The format is checked first so that BlockAlign below is 1, 2 or 4 and never zero.
  if (format.channels < 1 || format.channels > 2 || format.sampleRate < kMinSampleRate || format.sampleRate > kMaxSampleRate ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16)) {
    return nullptr;
  }
  // The size is rounded down to whole frames, so 1003 bytes of 16-bit stereo becomes 1000.
  bytes -= bytes % static_cast<uint32_t>(format.BlockAlign());
  if (bytes == 0 || bytes > kMaxBufferBytes) return nullptr;
  auto samples = std::make_shared<std::vector<uint8_t>>(bytes, format.SilenceByte());
  return std::shared_ptr<SoundBuffer>(new SoundBuffer(core_, format, bytes, std::move(samples)));
}

int AudioDevice::OutputRate() const { return core_->outputRate; }

size_t AudioDevice::BufferCount() const {
  std::lock_guard lock(core_->mutex);
  return core_->buffers.size();
}

void AudioDevice::Render(std::span<int16_t> out) {
  std::lock_guard lock(core_->mutex);
  // Silence costs nothing to mix (the output keeps asking while nothing plays).
  if (std::none_of(core_->buffers.begin(), core_->buffers.end(), [](const SoundBuffer* b) { return b->playing_; })) {
    std::fill(out.begin(), out.end(), int16_t{0});
    return;
  }
  std::vector<float>& mix = core_->mix;
  mix.assign(out.size(), 0.0f);
  for (SoundBuffer* b : core_->buffers) {
    if (!b->playing_) continue;
    MixVoice voice;
    voice.pcm = std::span<const uint8_t>(b->samples_->data(), b->size_);
    voice.channels = b->format_.channels;
    voice.bitsPerSample = b->format_.bitsPerSample;
    voice.sampleRate = b->format_.sampleRate;
    voice.position = b->position_;
    voice.looping = b->looping_;
    voice.playing = true;
    // Volume and pan gains multiply. Volume -2000 gives 0.1 and pan 2000 gives a left gain of 0.1,
    // so left ends at 0.01 and right at 0.1.
    const float gain = VolumeToGain(b->volume_);
    PanToGains(b->pan_, voice.gainLeft, voice.gainRight);
    voice.gainLeft *= gain;
    voice.gainRight *= gain;
    // This is the cursor's byte offset before mixing, which is the point CrossedPositions measures
    // from.
    const uint64_t from = (b->position_ >> 16) * static_cast<uint64_t>(b->format_.BlockAlign());
    const uint64_t moved = MixVoiceInto(voice, mix, core_->outputRate);
    // A non-looping buffer that reached its end comes back stopped with its cursor at 0.
    b->position_ = voice.position;
    b->playing_ = voice.playing;
    if (b->wakeup_) {
      // Each crossed position notifies once. AudioWakeup counts notifications, so several
      // crossings in one render wake Wait that many times.
      const size_t crossed = CrossedPositions(b->notifyPositions_, from, moved, b->size_).size();
      for (size_t i = 0; i < crossed; ++i) b->wakeup_->Notify();
    }
  }
  FinishMix(mix, out);
}

std::vector<int16_t> ManualAudioDevice::Advance(uint32_t frames) {
  // Two samples per frame, because the output is interleaved stereo.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  Render(out);
  return out;
}

SoundInfo DescribeMixer() {
  SoundInfo info;
  // These output flags describe Render's 16-bit stereo output. The rate range is the one
  // CreateBuffer accepts.
  info.primary16Bit = true;
  info.primary8Bit = false;
  info.secondary16Bit = true;
  info.secondaryStereo = true;
  info.primaryMono = false;
  info.primaryStereo = true;
  info.secondaryMono = true;
  info.minSampleRate = kMinSampleRate;
  info.maxSampleRate = kMaxSampleRate;
  return info;
}

}  // namespace platform
