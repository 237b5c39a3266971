#pragma once
// The sound device wrapper: the one audio device of the game, the list of
// buffers made on it, and the volume scale of the volume groups.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/audio_device.h"

namespace audio {

class CC3DSound {
public:
  // The base of every sound object that holds a device buffer.
  class CC3DSoundBuffer {
  public:
    virtual ~CC3DSoundBuffer() = default;
    // Frees the device buffer and leaves the device's live list.
    virtual void Release() {}
    // Volume in hundredths of a decibel (-9600 silence .. 0), pan on the same scale.
    virtual bool Play(int /*volume*/, int /*pan*/) { return true; }
    virtual int Stop() { return 1; }
    virtual int SetPan(int /*pan*/) { return 1; }
  };

  CC3DSound() = default;
  ~CC3DSound();  // ReleaseAll
  CC3DSound(const CC3DSound&) = delete;
  CC3DSound& operator=(const CC3DSound&) = delete;

  // Takes `device`, or opens the default output when it is null. False when
  // no device opens; every later buffer creation then fails and nothing sounds.
  bool Initialize(std::shared_ptr<platform::AudioDevice> device = nullptr);
  // The device; null until Initialize succeeds.
  platform::AudioDevice* GetDirectSound() const { return device_.get(); }

  // The live list (thread-safe): every buffer object that holds a device buffer.
  void AddBuffer(CC3DSoundBuffer* buffer);
  bool RemoveBuffer(CC3DSoundBuffer* buffer);  // false when it was not listed
  size_t LiveBufferCount() const;

  float GetCategoryGain(int category) const;  // 1.0 for a group without an entry
  // (int)((volume + 9600) * group gain * master gain) - 9600.
  int ScaleVolume(int category, int volume) const;

  // Releases every listed buffer, then the device.
  void ReleaseAll();

private:
  std::shared_ptr<platform::AudioDevice> device_;
  std::map<int, float> categoryGains_;
  float masterGain_ = 1.0f;
  mutable std::mutex liveMutex_;
  std::vector<CC3DSoundBuffer*> live_;
};

}  // namespace audio
