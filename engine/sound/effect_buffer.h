#pragma once
// Effects held whole in device buffers: one buffer per copy, and the effect
// slot that plays its copies in turn so that repeated plays overlap.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/audio_device.h"
#include "engine/platform/files.h"
#include "engine/sound/sound_device.h"
#include "engine/sound/wave_reader.h"
#include "engine/util/string.h"

namespace audio {

class CC3DSoundBufferSE : public CC3DSound::CC3DSoundBuffer {
public:
  CC3DSoundBufferSE() = default;
  ~CC3DSoundBufferSE() override { Release(); }
  CC3DSoundBufferSE(const CC3DSoundBufferSE&) = delete;
  CC3DSoundBufferSE& operator=(const CC3DSoundBufferSE&) = delete;

  // Reads `size` bytes at `offset` of the pack file and parses them as a packed WAV.
  bool LoadFromPack(const utility::String& name, CC3DSound* device, std::shared_ptr<const platform::File> packFile,
                    int64_t offset, int32_t size, int category);
  bool LoadFromFile(const utility::String& path, CC3DSound* device, int category);
  // A copy sharing the source's samples; it keeps no name and no source to reload from.
  bool Duplicate(const CC3DSoundBufferSE& source);
  // Plays once from the start at `volume` (hundredths of a decibel) and `pan`;
  // a lost buffer is restored and reloaded first.
  bool Play(int volume, int pan) override;
  bool Reload();
  bool FillFromMemory(const uint8_t* bytes, uint32_t length);
  bool FillFromWave(WaveFileReader& reader);
  void Release() override;

  platform::SoundBuffer* Buffer() const { return buffer_.get(); }
  const utility::String& GetName() const { return name_; }

private:
  bool CreateDeviceBuffer(CC3DSound* device, const WaveFormat& format, uint32_t bytes);
  // Locks the first `length` bytes, restoring a lost buffer once.
  bool LockFromStart(uint32_t length, platform::LockedRegions& r);

  std::shared_ptr<platform::SoundBuffer> buffer_;
  CC3DSound* device_ = nullptr;
  utility::String name_;
  int category_ = 0;
  bool fromPack_ = false;
  std::shared_ptr<const platform::File> packFile_;
  int64_t packOffset_ = 0;
  int32_t packSize_ = 0;
  size_t samplePosition_ = 0;
  size_t sampleLength_ = 0;
  WaveFormat format_;
};

// An effect slot: N copies of one effect.
class CC3DSoundSE : public CC3DSound::CC3DSoundBuffer {
public:
  CC3DSoundSE() = default;
  ~CC3DSoundSE() override { Release(); }

  // Loads copy 0 and duplicates it N - 1 times. On failure the slot is empty
  // and the message box ("ファイルが存在しません。" or "バッファの確保に失敗。"
  // followed by the name) is shown, or, when `deferredBox` is given, its text
  // is stored there for the caller to show once it holds no lock.
  bool LoadFromPack(CC3DSound* device, const utility::String& name, int copies,
                    std::shared_ptr<const platform::File> packFile, int64_t offset, int32_t size,
                    std::optional<utility::String>* deferredBox = nullptr);
  bool LoadFromFile(CC3DSound* device, const utility::String& path, int copies,
                    std::optional<utility::String>* deferredBox = nullptr);
  // Plays the next copy; false for an empty slot or a failed play.
  bool Play(int volume, int pan) override;
  void Release() override;

  int Count() const { return static_cast<int>(copies_.size()); }
  int Next() const { return next_; }
  CC3DSoundBufferSE* Copy(int i) const { return copies_[static_cast<size_t>(i)].get(); }

private:
  template <typename LoadFirst>
  bool Load(int copies, const utility::String& shownName, std::optional<utility::String>* deferredBox,
            LoadFirst loadFirst);

  std::vector<std::unique_ptr<CC3DSoundBufferSE>> copies_;
  int next_ = 0;
};

// The caption of the sound error boxes, and the box itself.
void ShowSoundError(const utility::String& text);

}  // namespace audio
