#pragma once
// The audio device: sound buffers mixed in software onto one output.
// Buffers behave like the hardware-style buffers the sound code was written
// for: a ring of PCM bytes written through a two-region lock, played once or
// looping, with a volume in hundredths of a decibel, a pan, a play cursor,
// duplicates that share samples, and notification positions that wake a
// streaming thread. The output is either an SDL audio device (OpenAudioDevice)
// or a ManualAudioDevice that renders only when told to, for exact tests.
// Every call is thread-safe.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

struct SoundInfo;

// PCM of 1 or 2 channels: 16-bit signed little-endian, or 8-bit unsigned.
struct AudioFormat {
  int channels = 2;
  int sampleRate = 44100;
  int bitsPerSample = 16;
  int BlockAlign() const { return channels * (bitsPerSample / 8); }
  uint8_t SilenceByte() const { return bitsPerSample == 8 ? 0x80 : 0; }
  int BytesPerSecond() const { return BlockAlign() * sampleRate; }
};

enum class AudioResult { Ok, Lost, Invalid };

// The one or two regions a lock hands out (two when the range wraps past the
// end of the buffer). The bytes are a private copy: they reach the buffer at Unlock.
struct LockedRegions {
  uint8_t* first = nullptr;
  uint32_t firstBytes = 0;
  uint8_t* second = nullptr;
  uint32_t secondBytes = 0;
};

// The wait list of a streaming thread: a notify event that counts (each
// notification wakes one Wait) and a stop event that wins over notifications.
class AudioWakeup {
public:
  enum class Wake { Notify, Stop };
  void Notify();
  void Stop();
  // Blocks until a notification or the stop. Calling Wait again marks the
  // previous notification served.
  Wake Wait();
  // Blocks until every notification given so far has been served (or the
  // stop was given); for tests.
  void WaitUntilIdle();

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t pending_ = 0;
  bool busy_ = false;
  bool stopped_ = false;
};

struct AudioDeviceCore;

class SoundBuffer {
public:
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  const AudioFormat& Format() const { return format_; }
  uint32_t Size() const { return size_; }

  // Locks `bytes` bytes from `offset` (both within the buffer; bytes 0 locks
  // the whole buffer). One lock at a time per buffer. Lost: call Restore first.
  AudioResult Lock(uint32_t offset, uint32_t bytes, LockedRegions& regions);
  // Writes the locked regions into the buffer and ends the lock.
  void Unlock(const LockedRegions& regions);

  // Starts playing from the play cursor; false when the buffer is lost.
  bool Play(bool looping);
  void Stop();
  uint32_t GetCurrentPosition() const;  // play cursor, bytes
  void SetCurrentPosition(uint32_t bytes);
  void SetVolume(int hundredthsDb);  // clamped to -10000..0
  int GetVolume() const;
  void SetPan(int pan);  // clamped to -10000..10000
  int GetPan() const;

  struct Status {
    bool playing = false;
    bool looping = false;
    bool lost = false;
  };
  Status GetStatus() const;
  // Makes a lost buffer usable again; its samples are then silence.
  bool Restore();
  // Marks the buffer lost, as a device may when it is taken away; for tests.
  void SimulateLoss();

  // The play cursor passing the last byte at each position wakes `wakeup`
  // once. An empty list (or a null wakeup) removes the notifications.
  // False while playing or for a position outside the buffer.
  bool SetNotificationPositions(std::vector<uint32_t> positions, std::shared_ptr<AudioWakeup> wakeup);

  // A new buffer that shares this one's samples, stopped, cursor 0, full volume.
  std::shared_ptr<SoundBuffer> Duplicate() const;

private:
  friend class AudioDevice;
  friend struct AudioDeviceCore;
  SoundBuffer(std::shared_ptr<AudioDeviceCore> core, const AudioFormat& format, uint32_t size,
              std::shared_ptr<std::vector<uint8_t>> samples);

  std::shared_ptr<AudioDeviceCore> core_;
  AudioFormat format_;
  uint32_t size_;
  // Guarded by the core's lock:
  std::shared_ptr<std::vector<uint8_t>> samples_;
  uint64_t position_ = 0;  // frames << 16
  bool playing_ = false;
  bool looping_ = false;
  bool lost_ = false;
  int volume_ = 0;
  int pan_ = 0;
  std::vector<uint32_t> notifyPositions_;
  std::shared_ptr<AudioWakeup> wakeup_;
  // The lock's private copy (owned by the one locking thread).
  std::vector<uint8_t> lockCopy_;
  uint32_t lockOffset_ = 0;
};

class AudioDevice {
public:
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // A silent, stopped buffer of `bytes` bytes (rounded down to whole frames);
  // null for a format other than 1 or 2 channels of 8 or 16 bits at
  // 1000..192000 Hz, or a size of 0 or above 64 MiB.
  std::shared_ptr<SoundBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes);

  int OutputRate() const;
  // Mixes every playing buffer into `out` (interleaved stereo at OutputRate)
  // and wakes the notifications passed.
  void Render(std::span<int16_t> out);
  // The mixer's figures for the system survey.
  size_t BufferCount() const;

protected:
  explicit AudioDevice(int outputRate);

private:
  std::shared_ptr<AudioDeviceCore> core_;
};

// A device with no hardware: time moves only through Advance.
class ManualAudioDevice final : public AudioDevice {
public:
  explicit ManualAudioDevice(int outputRate = 44100) : AudioDevice(outputRate) {}
  // Renders `frames` output frames and returns them (interleaved stereo).
  std::vector<int16_t> Advance(uint32_t frames);
};

// Opens the default output through SDL (44100 Hz stereo); null when no
// audio device opens, so the game can go on silently.
std::shared_ptr<AudioDevice> OpenAudioDevice();

// What the mixer supports, for the system survey: 16-bit stereo output,
// buffers of 8 or 16 bits, mono or stereo, at 1000 to 192000 Hz.
SoundInfo DescribeMixer();

}  // namespace platform
